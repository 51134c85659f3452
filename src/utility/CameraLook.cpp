/*
 * Eases a camera towards a point once per physics step, choosing between following a target and
 * gliding to a battle spot. Start must run before the first battle step, since it records the
 * offset that battles use.
 */
#include "utility/CameraLook.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Transform.h"

namespace Velk::Utility {

void CameraLook::Start()
{
    // A copy, so later changes to lookOffset move the follow view but not the battle view.
    BaseLookOffset = lookOffset;
}

void CameraLook::FixedUpdate()
{
    Engine::Transform* camera = cameraTransform.get();
    if (camera == nullptr) return;
    if (isBattle) {
        camera->SetPosition(Engine::Vector3::Lerp(camera->position(), battleTarget + BaseLookOffset, kBattleFollow));
        return;
    }
    Engine::Transform* target = lookTarget.get();
    if (target == nullptr) return;
    // Each step covers 15% of the remaining gap: 10 units away becomes 8.5, against 9.5 in battle.
    camera->SetPosition(Engine::Vector3::Lerp(camera->position(), target->position() + lookOffset, kFollow));
    camera->SetEulerAngles(angle);
}

void CameraLook::AuthoredFields(Engine::ComponentFields<CameraLook>& fields)
{
    fields.Field("lookTarget", &CameraLook::lookTarget)
        .Field("cameraTransform", &CameraLook::cameraTransform)
        .Field("angle", &CameraLook::angle)
        .Field("lookOffset", &CameraLook::lookOffset)
        .Field("isBattle", &CameraLook::isBattle)
        .Field("battleTarget", &CameraLook::battleTarget);
}

} // namespace Velk::Utility

FLOTSAM_COMPONENT(Velk::Utility::CameraLook, "Velk.Utility.CameraLook",
                  [](auto& f) { Velk::Utility::CameraLook::AuthoredFields(f); });
