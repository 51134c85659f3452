#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Transform;
template <class T>
class ComponentFields;
} // namespace Engine

namespace Velk::Utility {

// A simple follow camera, eased every physics step: behind its target at `lookOffset` with a
// fixed view, or, in battle, gliding slower towards `battleTarget` at the offset it started with
// and keeping whatever rotation it had.
class CameraLook : public Engine::Behaviour {
public:
    static constexpr float kFollow = 0.15f;
    static constexpr float kBattleFollow = 0.05f;

    Engine::Vector3 lookOffset;
    bool isBattle = false;
    Engine::Vector3 battleTarget;
    // The offset of the first frame, kept for battles.
    Engine::Vector3 BaseLookOffset;

    void Start() override;
    void FixedUpdate() override;

    // Template fields: "lookTarget", "cameraTransform", "angle", "lookOffset", "isBattle",
    // "battleTarget".
    static void AuthoredFields(Engine::ComponentFields<CameraLook>& fields);

    Engine::Ref<Engine::Transform> lookTarget;
    Engine::Ref<Engine::Transform> cameraTransform;
    // Euler angles of the follow view, in degrees.
    Engine::Vector3 angle;
};

} // namespace Velk::Utility
