#pragma once

#include "platform/core/Object.h"
#include "platform/core/TypeCast.h"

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
    // Kept beside the object (an object's Transform never changes): game code reads it in
    // nearly every loop, and reading it through the object cost a call and a second load.
    Transform* transform() const { return transform_; }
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
    // The id of this component's most-derived class (see TypeCast.h).
    TypeId typeId() const
    {
        if (typeId_ == kNoTypeId) typeId_ = TypeIdOf(typeid(*this));
        return typeId_;
    }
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
    Transform* transform_ = nullptr;
    const char* typeName_ = "Component";
    static constexpr TypeId kNoTypeId = ~TypeId{0};
    // Set when the component is attached, so typed lookups never meet a half-built object.
    mutable TypeId typeId_ = kNoTypeId;
    bool awoken_ = false;
};

// dynamic_cast<T*>(c) for an attached component, answered from the per-class cast cache.
template <class T>
T* ComponentCast(Component* c)
{
    return c != nullptr ? CachedCast<T>(c, c->typeId()) : nullptr;
}

} // namespace Engine
