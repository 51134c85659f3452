#pragma once

#include "platform/services/Haptics.h"

#include <functional>
#include <optional>
#include <vector>

namespace Engine {

// Haptics on a computer: no motor, so typed haptics are reported as not supported and every
// call is recorded for tests. A plain vibration is passed to the fallback hook, which the
// desktop front-end points at gamepad rumble.
class HeadlessHaptics : public Haptics {
public:
    struct Call {
        std::optional<HapticTypes> type;  // empty for a plain vibration
        bool operator==(const Call&) const = default;
    };

    bool IsSupported() const override { return supported_; }
    void Vibrate() override;
    void Haptic(HapticTypes type) override;

    void SetVibrateFallback(std::function<void()> fallback) { fallback_ = std::move(fallback); }
    // Lets tests play a device with typed haptics.
    void SetSupported(bool supported) { supported_ = supported; }

    const std::vector<Call>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

private:
    bool supported_ = false;
    std::function<void()> fallback_;
    std::vector<Call> calls_;
};

} // namespace Engine
