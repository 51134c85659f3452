#pragma once

#include "platform/core/Object.h"

#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
class Collider;

// Something attached to one GameObject. Components are owned by their object and die with it.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // The registered type name (set by the component registry or AddComponent); used in logs.
    const char* TypeName() const { return typeName_; }
    // Whether Awake has run (it runs when the object is first active in the hierarchy).
    bool awoken() const { return awoken_; }

    // Runs once, when the object is first active in the hierarchy; before OnEnable and Start.
    // Other components of the same template already exist and have their authored fields.
    virtual void Awake() {}
    // Runs when the hierarchy above this object changed (re-parenting of it or an ancestor).
    virtual void OnTransformParentChanged() {}
    // Runs in the sweep, once, just before the component is released. Must not create objects.
    virtual void OnDestroy() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    const char* typeName_ = "Component";
    bool awoken_ = false;
};

} // namespace Engine
