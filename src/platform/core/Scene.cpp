#include "platform/core/Scene.h"

#include "platform/core/Assert.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <unordered_set>

namespace Engine {

namespace detail {
std::uint64_t CurrentSuspendSeq();
}

namespace {
// Runs one callback; a throw is logged against its component and the frame goes on.
template <class Fn>
void Guarded(const char* hook, const Component& c, Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        Scene::ReportCallbackError(hook, c, e);
    }
}

// The part of destruction every component goes through: its routines and delayed calls end,
// OnDestroy runs if it ever woke, and its Refs turn false.
void Retire(Scene& scene, Component& c)
{
    if (auto* b = ComponentCast<Behaviour>(&c)) {
        scene.RetireRoutinesOf(*b);
    }
    if (c.awoken()) Guarded("OnDestroy", c, [&] { c.OnDestroy(); });
    c.Life()->alive = false;
}
} // namespace

Scene::Scene() : previous_(active_), physics_(std::make_unique<PhysicsWorld>(*this))
{
    active_ = this;
}

Scene::~Scene()
{
    // Tear down like a scene unload so every OnDestroy runs while the scene still exists.
    Scene* keep = active_;
    active_ = this;
    for (auto& o : objects_) o->dontDestroyOnLoad_ = false;
    UnloadAll();
    routines_.clear();
    physics_.reset();
    active_ = (keep == this) ? previous_ : keep;
}

Scene& Scene::Active()
{
    FLOTSAM_ASSERT(active_ != nullptr, "no active scene: create an Engine::Scene (the frame loop owns one)");
    return *active_;
}

GameObject* Scene::CreateObject(const std::string& name, bool building)
{
    auto go = std::make_shared<GameObject>(GameObject::Key{}, *this, name);
    go->building_ = building;
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    RootsChanged();
    return raw;
}

void Scene::FinishBuilding(GameObject* root)
{
    std::vector<GameObject*> tree;
    CollectSubtree(root, tree);
    for (GameObject* go : tree) go->building_ = false;
    // Activity is recomputed from the root's parent so that an inactive branch stays asleep.
    Transform* parent = root->transform()->parent();
    bool parentActive = parent == nullptr || parent->gameObject()->activeInHierarchy();
    root->activeInHierarchy_ = false;
    for (GameObject* go : tree) go->activeInHierarchy_ = false;
    root->RefreshActivity(parentActive);
}

const std::vector<GameObject*>* Scene::Tagged(std::string_view tag) const
{
    const auto it = tagged_.find(tag);
    return it == tagged_.end() ? nullptr : &it->second;
}

void Scene::Tag(GameObject& go)
{
    // Instance ids grow with creation, so this is the order of the scene's own list.
    auto& list = tagged_[go.tag()];
    const auto at = std::upper_bound(list.begin(), list.end(), go.GetInstanceID(),
                                     [](std::int64_t id, const GameObject* o) { return id < o->GetInstanceID(); });
    list.insert(at, &go);
}

void Scene::Untag(GameObject& go)
{
    const auto it = tagged_.find(go.tag());
    if (it != tagged_.end()) std::erase(it->second, &go);
}

std::vector<GameObject*> Scene::RootObjects() const
{
    if (!rootsKnown_) {
        roots_.clear();
        for (auto& o : objects_)
            if (o->transform()->parent() == nullptr && !o->IsDestroying()) roots_.push_back(o.get());
        rootsKnown_ = true;
    }
    return roots_;
}

void Scene::ReportCallbackError(const char* hook, const Component& c, const std::exception& e)
{
    std::string who = c.gameObject() ? c.gameObject()->name : std::string("?");
    Debug::LogError(std::string(hook) + " of " + c.TypeName() + " on '" + who + "' failed: " + e.what());
}

void Scene::AddToLists(Behaviour& b)
{
    if (b.onLists_) return;
    b.onLists_ = true;
    if (b.hooks_ & HookUpdate) updateList_.push_back(&b);
    if (b.hooks_ & HookFixedUpdate) fixedList_.push_back(&b);
    if (b.hooks_ & HookLateUpdate) lateList_.push_back(&b);
    if (b.hooks_ & HookPausedUpdate) pausedList_.push_back(&b);
}

void Scene::RunStart()
{
    if (pendingStart_.empty()) return;
    std::vector<Behaviour*> batch;
    batch.swap(pendingStart_);
    for (Behaviour* b : batch) {
        if (b->started_ || !b->IsAlive()) continue;
        if (!b->activeAndEnabled_) continue; // it comes back on the list when it is enabled again
        b->started_ = true;
        if (b->hooks_ & HookStart) Guarded("Start", *b, [b] { b->Start(); });
    }
}

namespace {
template <class Fn>
void Dispatch(std::vector<Behaviour*>& list, const char* hook, Fn fn)
{
    // Objects added during the pass land after `n` and get their first call next time.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (b->isActiveAndEnabled()) Guarded(hook, *b, [&] { fn(b); });
    }
}
} // namespace

// Behaviours join the callback lists when they wake, but are only called once started.
void Scene::RunFixedUpdate()
{
    Dispatch(fixedList_, "FixedUpdate", [](Behaviour* b) {
        if (b->started_) b->FixedUpdate();
    });
}

void Scene::RunUpdate()
{
    Dispatch(updateList_, "Update", [](Behaviour* b) {
        if (b->started_) b->Update();
    });
}

void Scene::RunPausedUpdate()
{
    // Not only started ones: a menu opened while paused must answer at once, and Start waits
    // for the game to run again.
    Dispatch(pausedList_, "PausedUpdate", [](Behaviour* b) { b->PausedUpdate(); });
}

void Scene::RunLateUpdate()
{
    Dispatch(lateList_, "LateUpdate", [](Behaviour* b) {
        if (b->started_) b->LateUpdate();
    });
}

// ---- routines ----

Coroutine Scene::StartRoutine(Behaviour& owner, Routine routine)
{
    if (!routine.valid()) return {};
    if (!owner.gameObject()->activeInHierarchy() || !owner.IsAlive()) {
        Debug::LogError(std::string("Coroutine couldn't be started because the game object '") +
                        owner.gameObject()->name + "' is inactive");
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    s->root = routine.Release();
    s->root.promise().state = s.get();
    s->current = s->root;
    s->owner = &owner;
    s->ownerLife = owner.Life();
    routines_.push_back(s);
    owner.routines_.push_back(s.get());
    ResumeOne(*s, true);
    return Coroutine(s);
}

void Scene::Forget(RoutineState& s)
{
    if (s.ownerLife && s.ownerLife->alive) std::erase(s.owner->routines_, &s);
}

void Scene::ForgetInvoke(const Invocation& inv)
{
    // A call moved out to run has no life token left here: it was counted off as it left.
    if (inv.life && inv.life->alive) --inv.owner->pendingInvokes_;
}

void Scene::ResumeOne(RoutineState& state, bool rethrow)
{
    RoutineState* s = &state;
    s->wait = WaitKind::None;
    s->running = true;
    s->current.resume();
    s->running = false;
    std::exception_ptr error;
    if (s->root.done()) {
        s->finished = true;
        error = s->root.promise().error;
    }
    if (s->stopRequested) s->finished = true;
    if (s->finished) s->DestroyFrames();
    if (error) {
        if (rethrow) std::rethrow_exception(error);
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            if (s->ownerLife && s->ownerLife->alive) ReportCallbackError("Routine", *s->owner, e);
            else Debug::LogError(std::string("Routine failed: ") + e.what());
        }
    }
}

void Scene::StopRoutine(const Coroutine& handle)
{
    auto s = handle.state();
    if (!s || s->finished) return;
    if (s->running) {
        s->stopRequested = true;
        return;
    }
    s->finished = true;
    s->DestroyFrames();
}

void Scene::StopRoutinesOf(const Behaviour* owner)
{
    // Indexed: a routine's frames may start another routine of this owner as they are destroyed.
    const auto& mine = owner->routines_;
    for (std::size_t i = 0; i < mine.size(); ++i) {
        RoutineState* s = mine[i];
        if (s->finished) continue;
        if (s->running) {
            s->stopRequested = true;
        } else {
            s->finished = true;
            s->DestroyFrames();
        }
    }
}

void Scene::RetireRoutinesOf(Behaviour& owner)
{
    StopRoutinesOf(&owner);
    CancelInvokes(&owner);
    // Its routines are finished and leave the scene's list at the next clean-up; from now on
    // nobody reads this behaviour's own list.
    owner.routines_.clear();
}

void Scene::ResumeRoutines(WaitKind phase)
{
    if (routines_.empty()) return;
    // Only routines that were already waiting when the pass began; those that wait again
    // inside it go on in a later pass.
    const std::uint64_t passSeq = detail::CurrentSuspendSeq();
    const double now = Time::timeAsDouble();
    const double realNow = Time::realtimeSinceStartupAsDouble();
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Not a copy of the shared_ptr: the running routine is never dropped from the list.
        RoutineState* s = routines_[i].get();
        if (s->finished || s->suspendSeq > passSeq) continue;
        bool go = false;
        switch (phase) {
        case WaitKind::NextFrame:
            // The frame phase also serves timed waits and predicates.
            if (s->wait == WaitKind::NextFrame) go = true;
            else if (s->wait == WaitKind::Seconds) go = now >= s->wakeTime;
            else if (s->wait == WaitKind::Realtime) go = realNow >= s->wakeTime;
            else if (s->wait == WaitKind::Until) go = s->until && s->until();
            break;
        case WaitKind::FixedUpdate:
            go = s->wait == WaitKind::FixedUpdate;
            break;
        case WaitKind::EndOfFrame:
            go = s->wait == WaitKind::EndOfFrame;
            break;
        default:
            break;
        }
        if (!go) continue;
        if (!s->ownerLife->alive || !s->owner->gameObject()->activeInHierarchy()) {
            s->finished = true;
            s->DestroyFrames();
            continue;
        }
        ResumeOne(*s, false);
    }
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) {
        if (!s->finished) return false;
        Forget(*s);
        return true;
    });
}

// ---- delayed calls ----

void Scene::AddInvoke(Behaviour& owner, std::function<void()> fn, float delaySeconds)
{
    invokes_.push_back({&owner, owner.Life(), std::move(fn), Time::timeAsDouble() + delaySeconds, ++invokeSeq_});
    ++owner.pendingInvokes_;
}

void Scene::CancelInvokes(const Behaviour* owner)
{
    if (owner->pendingInvokes_ == 0) return;
    for (auto& inv : invokes_)
        if (inv.owner == owner) inv.fn = nullptr;
}

void Scene::RunInvokes()
{
    if (invokes_.empty()) return;
    const double now = Time::timeAsDouble();
    const std::uint64_t lastSeq = invokeSeq_;
    // Due calls run in order of due time, then of scheduling; calls scheduled now wait their turn.
    std::vector<Invocation> due;
    for (auto& inv : invokes_)
        if (inv.fn && inv.seq <= lastSeq && inv.due <= now) {
            ForgetInvoke(inv);
            due.push_back(std::move(inv));
            inv.fn = nullptr;
        }
    std::erase_if(invokes_, [](const Invocation& i) {
        if (i.fn) return false;
        ForgetInvoke(i);
        return true;
    });
    std::stable_sort(due.begin(), due.end(), [](const Invocation& a, const Invocation& b) { return a.due < b.due; });
    for (auto& inv : due) {
        if (!inv.life->alive || inv.owner->IsDestroying()) continue;
        Guarded("Invoke", *inv.owner, inv.fn);
    }
}

// ---- destruction ----

void Scene::RequestDestroy(Object* obj, float delaySeconds)
{
    if (obj->destroying_) return;
    if (dynamic_cast<Transform*>(obj) != nullptr) {
        Debug::LogError("Destroying a Transform is not allowed; destroy its GameObject instead");
        return;
    }
    if (delaySeconds > 0.0f) {
        delayedDestroys_.push_back({obj, obj->Life(), Time::timeAsDouble() + delaySeconds});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        std::vector<GameObject*> tree;
        CollectSubtree(go, tree);
        RootsChanged();
        for (GameObject* g : tree) {
            g->destroying_ = true;
            for (auto& c : g->components_) c->destroying_ = true;
            g->ChildStateChanged();
        }
    } else {
        obj->destroying_ = true;
        if (auto* c = dynamic_cast<Component*>(obj); c != nullptr && c->gameObject() != nullptr) c->gameObject()->ChildStateChanged();
    }
    destroyQueue_.push_back(obj);
}

void Scene::RunDelayedDestroys()
{
    if (delayedDestroys_.empty()) return;
    const double now = Time::timeAsDouble();
    std::vector<DelayedDestroy> due;
    for (auto& d : delayedDestroys_)
        if (d.due <= now) due.push_back(d);
    std::erase_if(delayedDestroys_, [now](const DelayedDestroy& d) { return d.due <= now; });
    for (auto& d : due)
        if (d.life->alive) RequestDestroy(d.obj, 0.0f);
}

void Scene::MarkDontDestroyOnLoad(Object* obj)
{
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (go == nullptr) return;
    // Only whole root objects survive a load, as in every engine of this kind.
    while (go->transform()->parent() != nullptr) go = go->transform()->parent()->gameObject();
    std::vector<GameObject*> tree;
    CollectSubtree(go, tree);
    for (GameObject* g : tree) g->dontDestroyOnLoad_ = true;
}

void Scene::CollectSubtree(GameObject* go, std::vector<GameObject*>& out)
{
    out.push_back(go);
    for (Transform* child : go->transform()->children()) CollectSubtree(child->gameObject(), out);
}

void Scene::Sweep()
{
    if (sweeping_) return;
    sweeping_ = true;
    // OnDestroy may destroy more; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<Object*> queue;
        queue.swap(destroyQueue_);
        for (Object* obj : queue) {
            if (!obj->IsAlive()) continue;
            if (auto* go = dynamic_cast<GameObject*>(obj)) {
                std::vector<GameObject*> tree;
                CollectSubtree(go, tree);
                // Disable callbacks first, the whole tree, then OnDestroy.
                if (go->activeInHierarchy_) {
                    go->activeSelf_ = false;
                    go->RefreshActivity(false);
                }
                for (GameObject* g : tree)
                    for (auto& c : g->components_) Retire(*this, *c);
                if (Transform* p = go->transform()->parent()) {
                    std::erase(p->children_, go->transform());
                    p->ChildrenChanged();
                    go->transform()->parent_ = nullptr;
                }
                for (GameObject* g : tree) {
                    g->Life()->alive = false;
                    sweptObjects_.push_back(g);
                }
            } else if (auto* c = dynamic_cast<Component*>(obj)) {
                GameObject* owner = c->gameObject();
                if (auto* b = ComponentCast<Behaviour>(c); b && b->activeAndEnabled_) {
                    b->activeAndEnabled_ = false;
                    Guarded("OnDisable", *b, [&] { b->OnDisable(); });
                }
                Retire(*this, *c);
                auto it = std::find_if(owner->components_.begin(), owner->components_.end(),
                                       [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
                if (it != owner->components_.end()) {
                    sweptComponents_.push_back(std::move(*it));
                    owner->components_.erase(it);
                    owner->ChildStateChanged();
                }
            }
        }
    }
    ReleaseSwept();
    sweeping_ = false;
}

void Scene::ReleaseSwept()
{
    if (sweptObjects_.empty() && sweptComponents_.empty()) return;
    auto dead = [](Behaviour* b) { return !b->IsAlive(); };
    std::erase_if(updateList_, dead);
    std::erase_if(fixedList_, dead);
    std::erase_if(lateList_, dead);
    std::erase_if(pausedList_, dead);
    std::erase_if(pendingStart_, dead);
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) {
        if (!s->ownerLife->alive && !s->running) {
            s->finished = true;
            s->DestroyFrames();
        }
        if (!s->finished || s->running) return false;
        Forget(*s);
        return true;
    });
    std::erase_if(invokes_, [](const Invocation& i) { return !i.life->alive; });
    sweptComponents_.clear();
    if (!sweptObjects_.empty()) {
        std::unordered_set<GameObject*> gone(sweptObjects_.begin(), sweptObjects_.end());
        // One pass over the tag lists for the whole sweep, not one search per tagged object.
        const bool anyTagged = std::any_of(sweptObjects_.begin(), sweptObjects_.end(),
                                           [](const GameObject* g) { return g->tag() != GameObject::kUntagged; });
        if (anyTagged)
            for (auto& entry : tagged_) std::erase_if(entry.second, [&](GameObject* o) { return gone.count(o) != 0; });
        // Release children before parents is not needed: transforms hold raw links only.
        std::vector<std::shared_ptr<GameObject>> keepAlive;
        RootsChanged();
        std::erase_if(objects_, [&](std::shared_ptr<GameObject>& o) {
            if (!gone.count(o.get())) return false;
            keepAlive.push_back(std::move(o));
            return true;
        });
        sweptObjects_.clear();
        for (auto& o : keepAlive) {
            o->transform_->children_.clear();
            o->transform_->ChildrenChanged();
        }
        keepAlive.clear();
    }
}

void Scene::UnloadAll()
{
    for (auto& o : objects_)
        if (!o->dontDestroyOnLoad_ && o->transform()->parent() == nullptr && !o->destroying_) RequestDestroy(o.get(), 0.0f);
    delayedDestroys_.clear();
    Sweep();
    pendingStart_.clear();
}

} // namespace Engine
