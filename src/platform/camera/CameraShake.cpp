#include "platform/camera/CameraShake.h"

#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CameraShake::Add(float strength)
{
    if (!(strength > 0.0f)) return;
    const float now = Time::unscaledTime();
    // What is left of a running shake carries over, so two blasts in a row feel stronger.
    const float age = now - since_;
    const float left = since_ >= 0.0f && age >= 0.0f && age < kDuration ? strength_ * (1.0f - age / kDuration) : 0.0f;
    strength_ = std::min(kMaxStrength, left + strength);
    since_ = now;
}

Vector3 CameraShake::Offset(float time)
{
    if (since_ < 0.0f || strength_ <= 0.0f) return Vector3::zero();
    const float age = time - since_;
    if (age < 0.0f || age >= kDuration) return Vector3::zero();
    const float fade = 1.0f - age / kDuration;
    // Each axis stays within a / sqrt(2), so the offset never exceeds the strength.
    const float a = strength_ * fade * fade * 0.7071f;
    return {a * std::sin(age * 71.0f) * 0.8f + a * std::sin(age * 131.0f) * 0.2f,
            a * std::sin(age * 83.0f + 1.3f) * 0.7f + a * std::sin(age * 149.0f) * 0.3f, 0.0f};
}

void CameraShake::Reset()
{
    strength_ = 0.0f;
    since_ = -1.0f;
}

} // namespace Engine
