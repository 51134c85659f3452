/*
 * Turns a press and drag into a direction vector. The pointer methods record only the planted
 * centre and the current position; Direction derives the result from them on each call, so a
 * change to radius or deadZone takes effect at once.
 */
#include "platform/input/OnScreenStick.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/input/Input.h"

namespace Engine {

FLOTSAM_COMPONENT(OnScreenStick, "OnScreenStick", [](auto& f) {
    f.Field("radius", &OnScreenStick::radius)
        .Field("deadZone", &OnScreenStick::deadZone)
        .Field("followPointer", &OnScreenStick::followPointer);
});

Vector2 OnScreenStick::Direction() const
{
    if (injected_) return *injected_;
    // The radius test also keeps the division below from dividing by zero.
    if (!held_ || radius <= 0.0f) return Vector2::zero();
    const Vector2 deflection = (current_ - origin_) / radius;
    if (deflection.magnitude() < deadZone) return Vector2::zero();
    return Vector2::ClampMagnitude(deflection, 1.0f);
}

bool OnScreenStick::IsHeld() const { return injected_ ? injected_->sqrMagnitude() > 0.0f : held_; }

Vector2 OnScreenStick::KnobPosition() const { return origin_ + Direction() * radius; }

void OnScreenStick::PointerDown(const Vector2& screenPosition)
{
    held_ = true;
    origin_ = screenPosition;
    current_ = screenPosition;
}

void OnScreenStick::PointerMove(const Vector2& screenPosition)
{
    if (held_) current_ = screenPosition;
}

void OnScreenStick::PointerUp()
{
    held_ = false;
    current_ = origin_;
}

void OnScreenStick::SetDirection(const Vector2& direction) { injected_ = Vector2::ClampMagnitude(direction, 1.0f); }

void OnScreenStick::Update()
{
    if (!followPointer) return;
    const Vector2 pointer(Input::mousePosition());
    // Planting comes before the held test, so a press and release within one frame plants the
    // stick and then lets go in the same Update.
    if (Input::GetMouseButtonDown(0)) PointerDown(pointer);
    if (Input::GetMouseButton(0)) PointerMove(pointer);
    else if (held_) PointerUp();
}

void OnScreenStick::OnDisable()
{
    // A stick hidden mid-drag must not keep steering when it comes back.
    PointerUp();
}

} // namespace Engine
