#pragma once

#include "localization/LocalizationItem.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
template <class T>
class RecordFields;
}

namespace Lamrik::Localization {

// The root of one language file: {"items": [{"key": ..., "value": ...}, ...]}.
struct LocalizationData {
    std::vector<LocalizationItem> items;

    static const Engine::RecordFields<LocalizationData>& Fields();

    // Reads a language file's text; throws Engine::ContentError naming `fileName` and the field.
    // Members other than items, key and value are ignored, so translators may leave notes in
    // the files; everything the table needs is checked (a missing items array, an entry without
    // a key or value, a value that is not a string).
    static LocalizationData Parse(std::string_view text, const std::string& fileName);
};

} // namespace Lamrik::Localization
