#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Scene;

// A scene object: name, tag, layer, activity, a Transform and a list of components.
// The scene owns every object; hold one across frames through Ref<GameObject>.
class GameObject final : public Object {
public:
    std::string name;

    // Creates an empty, active object at the origin of the active scene.
    static GameObject* Create(const std::string& name = "GameObject");
    // The first active object with that name or tag in the active scene, or null.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    Transform* transform() const { return transform_; }
    const std::string& tag() const { return tag_; }
    void SetTag(const std::string& tag);
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating calls OnDisable on the enabled behaviours of this object and its active
    // children, stops their routines and takes their colliders out of physics; activating
    // reverses it (Awake first for components that never woke).
    void SetActive(bool value);

    template <class T>
    T* AddComponent()
    {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto c = std::make_unique<T>();
        T* raw = c.get();
        Attach(std::move(c), detail::HooksOf<T>(), nullptr);
        return raw;
    }
    // Adds an already made component (used by the template loader); wakes it as AddComponent does.
    Component* AddComponent(std::unique_ptr<Component> c, std::uint8_t hooks, const char* typeName);

    template <class T>
    T* GetComponent() const
    {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const
    {
        for (const Transform* t = transform_; t != nullptr; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Scene& scene() const { return *scene_; }
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

    // Only the scene constructs objects.
    struct Key {
    private:
        friend class Scene;
        Key() = default;
    };
    GameObject(Key, Scene& scene, std::string name);
    ~GameObject() override;

private:
    friend class Scene;
    friend class Transform;
    friend class Behaviour;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> c, std::uint8_t hooks, const char* typeName);
    // Recomputes activeInHierarchy for this subtree and fires the enable/disable callbacks.
    void RefreshActivity(bool parentActive);
    void CollectActivityChanges(bool parentActive, std::vector<GameObject*>& changed);
    void WakeComponent(Component& c);
    // This object's components or activity changed: its parent's children read differently now.
    void ChildStateChanged()
    {
        if (Transform* p = transform_->parent()) p->ChildrenChanged();
    }

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    static constexpr std::string_view kUntagged = "Untagged";
    std::string tag_ = std::string(kUntagged);
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dontDestroyOnLoad_ = false;
    // While a template is being built its objects are not woken until the whole tree exists.
    bool building_ = false;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const { return gameObject_->GetComponentsInChildren<T>(inc); }

} // namespace Engine
