#pragma once

#include <string>

namespace Engine {
template <class T>
class RecordFields;
}

namespace Lamrik::Localization {

// One translated text. The key doubles as the text a scene label carries before translation.
struct LocalizationItem {
    std::string key;
    std::string value;

    static const Engine::RecordFields<LocalizationItem>& Fields();
};

} // namespace Lamrik::Localization
