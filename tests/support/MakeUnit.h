#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"

namespace Engine::Testing {

// A crew unit as the soldier template builds it (unit layer, animator, boarding trigger), made in
// code so a test can pick the unit class; woken once whole.
template <class T>
T* MakeUnit(Scene& scene, const Vector3& position, GameObject* parent = nullptr)
{
    GameObject* go = scene.CreateObject("Soldier", true);
    if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetPosition(position);
    go->SetLayer(LayerMask::NameToLayer("Unit"));
    go->AddComponent<Animator>();
    auto* trigger = go->AddComponent<SphereCollider>();
    trigger->SetRadius(0.5f);
    trigger->SetIsTrigger(true);
    T* unit = go->AddComponent<T>();
    scene.FinishBuilding(go);
    return unit;
}

} // namespace Engine::Testing
