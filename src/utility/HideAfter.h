#pragma once

#include "platform/core/Behaviour.h"

namespace Engine {
template <class T>
class ComponentFields;
}

namespace Velk::Utility {

// Hides its object `seconds` (scaled) after each time it is shown: announcements such as the
// boss warning stay up long enough to read, then get out of the way of play.
class HideAfter : public Engine::Behaviour {
public:
    float seconds = 3.0f;

    void OnEnable() override;

    // Template field: "seconds".
    static void AuthoredFields(Engine::ComponentFields<HideAfter>& fields);
};

} // namespace Velk::Utility
