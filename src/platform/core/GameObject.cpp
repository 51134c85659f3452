/*
 * Builds scene objects, keeps their tag and layer, and carries activity changes down the tree.
 * Adding a component and switching an object on both lead to WakeComponent, which runs Awake once
 * and then puts behaviours on the scene's callback lists. An object's activity combines its own
 * flag with its parent's state, so a change is always worked out from the parent downwards.
 * Objects still being built skip all waking until the scene finishes their tree.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Assert.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"

namespace Engine {

// The Transform is wired by hand because Attach already needs transform_ to reach the parent. It
// is marked awoken, so WakeComponent never calls Awake on it.
GameObject::GameObject(Key, Scene& scene, std::string n) : name(std::move(n)), scene_(&scene)
{
    auto t = std::unique_ptr<Transform>(new Transform());
    transform_ = t.get();
    t->gameObject_ = this;
    t->transform_ = transform_;
    t->typeName_ = "Transform";
    t->awoken_ = true;
    static const TypeId transformId = TypeIdOf(typeid(Transform));
    t->typeId_ = transformId;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name) { return Scene::Active().CreateObject(name); }

GameObject* GameObject::Find(std::string_view n)
{
    for (auto& o : Scene::Active().objects())
        if (o->activeInHierarchy_ && !o->destroying_ && o->name == n) return o.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t)
{
    const Scene& scene = Scene::Active();
    if (const std::vector<GameObject*>* tagged = scene.Tagged(t)) {
        for (GameObject* o : *tagged)
            if (o->activeInHierarchy_ && !o->destroying_) return o;
        return nullptr;
    }
    // Untagged objects are not in the scene's index, so only that tag needs the full scan; for
    // another tag, no list means nothing carries it.
    if (t != kUntagged) return nullptr;
    for (auto& o : scene.objects())
        if (o->activeInHierarchy_ && !o->destroying_ && o->tag_ == t) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t)
{
    std::vector<GameObject*> out;
    const Scene& scene = Scene::Active();
    if (const std::vector<GameObject*>* tagged = scene.Tagged(t)) {
        for (GameObject* o : *tagged)
            if (o->activeInHierarchy_ && !o->destroying_) out.push_back(o);
        return out;
    }
    if (t != kUntagged) return out;
    for (auto& o : scene.objects())
        if (o->activeInHierarchy_ && !o->destroying_ && o->tag_ == t) out.push_back(o.get());
    return out;
}

void GameObject::SetTag(const std::string& tag)
{
    if (tag_ == tag) return;
    // Untag finds the list through the current tag, so it must run before tag_ changes, and Tag
    // after.
    if (tag_ != kUntagged) scene_->Untag(*this);
    tag_ = tag;
    if (tag_ != kUntagged) scene_->Tag(*this);
}

void GameObject::SetLayer(int layer)
{
    FLOTSAM_ASSERT(layer >= 0 && layer < 32, "layers are numbered 0..31");
    if (layer_ == layer) return;
    layer_ = layer;
    // Colliders rebuild their filters through the same path as a re-parenting.
    for (auto& c : components_) c->OnTransformParentChanged();
}

void GameObject::SetActive(bool value)
{
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    ChildStateChanged();
    if (building_) return;
    Transform* p = transform_->parent();
    // Under an inactive parent, SetActive(true) changes only activeSelf_: the result stays false
    // and no callback fires.
    RefreshActivity(p == nullptr || p->gameObject()->activeInHierarchy_);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c, std::uint8_t hooks, const char* typeName)
{
    Component* raw = c.get();
    Attach(std::move(c), hooks, typeName);
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c, std::uint8_t hooks, const char* typeName)
{
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->transform_ = transform_;
    if (typeName != nullptr) raw->typeName_ = typeName;
    raw->typeId_ = TypeIdOf(typeid(*raw));
    // The hooks must be in place before WakeComponent, since joining the scene's lists reads them,
    // and that happens only once.
    if (auto* b = ComponentCast<Behaviour>(raw)) b->hooks_ = hooks;
    components_.push_back(std::move(c));
    ChildStateChanged();
    if (!building_ && activeInHierarchy_) WakeComponent(*raw);
}

void GameObject::WakeComponent(Component& c)
{
    if (!c.awoken_) {
        // Set before the call, so an Awake that switches its own object off and on, or throws, is
        // not run a second time.
        c.awoken_ = true;
        // Awake errors reach whoever created the object (Instantiate, AddComponent).
        c.Awake();
    }
    if (auto* b = ComponentCast<Behaviour>(&c)) {
        scene_->AddToLists(*b);
        b->RefreshActiveAndEnabled();
    }
}

void GameObject::RefreshActivity(bool parentActive)
{
    if (building_) return;
    // First every object of the subtree learns its new activity, then the callbacks run, parents
    // before children: an Awake or OnEnable that looks down the tree sees it as it now is.
    std::vector<GameObject*> changed;
    CollectActivityChanges(parentActive, changed);
    for (GameObject* go : changed) {
        // Snapshot: callbacks may add components.
        std::vector<Component*> comps;
        comps.reserve(go->components_.size());
        for (auto& c : go->components_) comps.push_back(c.get());
        const bool now = go->activeInHierarchy_;
        for (Component* c : comps) {
            if (now) {
                // Activity is read again for each component, because an earlier Awake may have
                // switched this object off; the remaining ones then stay asleep.
                if (!c->destroying_ && go->activeInHierarchy_) go->WakeComponent(*c);
            } else if (auto* b = ComponentCast<Behaviour>(c)) {
                b->RefreshActiveAndEnabled();
                scene_->StopRoutinesOf(b);
            }
        }
    }
}

void GameObject::CollectActivityChanges(bool parentActive, std::vector<GameObject*>& changed)
{
    if (building_) return;
    const bool now = parentActive && activeSelf_;
    // With a parent going from active to inactive, a child whose own flag is already false keeps
    // its state and is not listed, so it gets no second disable. The walk still goes on below it,
    // passing false down.
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(this);
    }
    for (Transform* child : transform_->children()) child->gameObject()->CollectActivityChanges(now, changed);
}

} // namespace Engine
