#pragma once

namespace Engine {

// How Rigidbody::AddForce reads its vector: a force or an acceleration applied over the next step,
// or an impulse or a velocity change applied at once.
enum class ForceMode {
    Force,
    Acceleration,
    Impulse,
    VelocityChange,
};

} // namespace Engine
