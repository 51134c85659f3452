#pragma once

#include "platform/core/Behaviour.h"

namespace Velk::Core {
class MovementSystem;
}

namespace Velk::Core::Utility {

// Keyboard steering for test setups: the "Horizontal" and "Vertical" axes become the heading.
class SimpleMove : public Engine::Behaviour {
public:
    // Finds the movement system of the ship on this object.
    void Start() override;
    void Update() override;

private:
    Velk::Core::MovementSystem* _movement = nullptr;
};

} // namespace Velk::Core::Utility
