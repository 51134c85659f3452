#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"

#include <optional>

namespace Engine {

// The floating on-screen stick: a press anywhere plants its centre there, dragging away from the
// centre gives a direction whose length is the drag distance over `radius`, capped at 1, and
// releasing returns it to rest. Deflections shorter than `deadZone` (a fraction of the radius) read
// as zero so a resting thumb does not creep; beyond it the value is not rescaled, so half the
// radius reads as 0.5.
//
// While `followPointer` is set, Update drives it from the primary pointer of Input; the UI layer
// may instead call PointerDown / PointerMove / PointerUp itself. SetDirection injects a value (the
// bot, tests) that wins over the pointer until ClearDirection.
class OnScreenStick : public Behaviour {
public:
    // Screen pixels from the centre to full deflection.
    float radius = 150.0f;
    float deadZone = 0.1f;
    bool followPointer = true;

    Vector2 Direction() const;
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    bool IsHeld() const;

    void PointerDown(const Vector2& screenPosition);
    void PointerMove(const Vector2& screenPosition);
    void PointerUp();

    // Clamped to length 1; the dead zone does not apply to injected values.
    void SetDirection(const Vector2& direction);
    void ClearDirection() { injected_.reset(); }

    // Where the stick was planted and where the knob is drawn, in screen pixels (for drawing).
    Vector2 Origin() const { return origin_; }
    Vector2 KnobPosition() const;

    void Update() override;
    void OnDisable() override;

private:
    std::optional<Vector2> injected_;
    bool held_ = false;
    Vector2 origin_;
    Vector2 current_;
};

} // namespace Engine
