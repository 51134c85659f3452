#pragma once

#include "platform/services/HapticTypes.h"

namespace Engine {

// The device's vibration motor. Callers ask IsSupported and fall back to Vibrate when typed
// haptics are not available.
class Haptics {
public:
    virtual ~Haptics() = default;

    virtual bool IsSupported() const = 0;
    // A plain vibration.
    virtual void Vibrate() = 0;
    virtual void Haptic(HapticTypes type) = 0;
};

} // namespace Engine
