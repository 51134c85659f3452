#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Flotsam {

// Follows a ship from above and behind, easing toward the middle of its rafts so the sea slides
// under it, and backing off as the ship grows so all of it stays in view. A target without a
// ship is followed by its position. Authored as "Flotsam.SandboxCamera".
class SandboxCamera : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> target;
    // From the followed point to the camera for a ship of one raft.
    Engine::Vector3 offset{0.0f, 12.0f, -7.5f};
    // Share of the remaining distance covered per second.
    float follow = 4.0f;
    // Extra share of the offset per world unit from the ship's middle to its farthest raft.
    float zoomPerUnit = 0.12f;

    // First frame: in place at once, so the first picture already shows the ship.
    void Start() override;
    void LateUpdate() override;
    // Jumps to the target at once (the first frame, a scene load).
    void Snap();

private:
    // Where the camera wants to be now, or false without a target.
    bool Goal(Engine::Vector3& position, Engine::Vector3& view) const;
};

} // namespace Flotsam
