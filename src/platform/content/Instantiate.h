#pragma once

#include "platform/content/Template.h"

namespace Engine {

class GameObject;
class Transform;
struct Vector3;
struct Quaternion;

// A new copy of a template in the active scene, woken (Awake, OnEnable) before this returns.
// Under a parent the template's root pose is local to it. A null template logs an error and
// gives null, as a missing resource does.
GameObject* Instantiate(const PrefabRef& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const PrefabRef& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

} // namespace Engine
