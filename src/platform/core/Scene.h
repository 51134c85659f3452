#pragma once

#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Behaviour;
class Component;
class GameObject;
class PhysicsWorld;

// The world of live objects: it owns every GameObject, keeps the callback lists, the routines,
// the delayed calls and the destruction queue, and holds the physics world. One scene is
// active at a time (the frame loop's); tests make their own.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene& Active();
    static bool HasActive() { return active_ != nullptr; }
    static void SetActive(Scene* scene) { active_ = scene; }

    // A new active object at the origin. With building set, it is not woken until FinishBuilding
    // (the template loader builds a whole tree, sets its fields, then wakes it).
    GameObject* CreateObject(const std::string& name, bool building = false);
    // Wakes a built tree: Awake and OnEnable for each active object, depth first.
    void FinishBuilding(GameObject* root);

    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
    // The live top-level objects in order of creation. Kept between changes of which objects are
    // at the top (a creation, a parent change to or from none, a destruction), so asking every
    // frame does not walk every object.
    std::vector<GameObject*> RootObjects() const;
    std::size_t ObjectCount() const { return objects_.size(); }
    // The objects with this tag in order of creation, or null when none ever had it; objects
    // stay "Untagged" unless given a tag, and those are not listed.
    const std::vector<GameObject*>* Tagged(std::string_view tag) const;

    // Frame passes (called by the frame loop in its order).
    void RunStart();
    void RunFixedUpdate();
    void RunUpdate();
    void RunPausedUpdate();
    void RunLateUpdate();
    void ResumeRoutines(WaitKind phase);
    void RunInvokes();
    void RunDelayedDestroys();
    void Sweep();

    PhysicsWorld& physics() { return *physics_; }

    // Destroys every object not kept with DontDestroyOnLoad, at once (a scene load).
    void UnloadAll();

    // Used by Object, GameObject and Behaviour.
    void RequestDestroy(Object* obj, float delaySeconds);
    void MarkDontDestroyOnLoad(Object* obj);
    void Tag(GameObject& go);
    void Untag(GameObject& go);
    void AddToLists(Behaviour& b);
    void AddPendingStart(Behaviour& b) { pendingStart_.push_back(&b); }
    Coroutine StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(const Coroutine& handle);
    void StopRoutinesOf(const Behaviour* owner);
    // A behaviour being destroyed: its routines stop and its delayed calls are cancelled.
    void RetireRoutinesOf(Behaviour& owner);
    void AddInvoke(Behaviour& owner, std::function<void()> fn, float delaySeconds);
    void CancelInvokes(const Behaviour* owner);
    // Logs an exception thrown by a callback and lets the frame go on.
    static void ReportCallbackError(const char* hook, const Component& c, const std::exception& e);

private:
    struct Invocation {
        Behaviour* owner;
        std::shared_ptr<LifeToken> life;
        std::function<void()> fn;
        double due;
        std::uint64_t seq;
    };
    struct DelayedDestroy {
        Object* obj;
        std::shared_ptr<LifeToken> life;
        double due;
    };

    void ResumeOne(RoutineState& s, bool rethrow);
    // A routine leaves the scene's list: its owner, if it is still alive, stops listing it.
    static void Forget(RoutineState& s);
    static void ForgetInvoke(const Invocation& inv);
    void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
    void ReleaseSwept();

    inline static Scene* active_ = nullptr;
    Scene* previous_ = nullptr;

    std::vector<std::shared_ptr<GameObject>> objects_;
    friend class Transform;
    void RootsChanged() { rootsKnown_ = false; }
    mutable std::vector<GameObject*> roots_;
    mutable bool rootsKnown_ = false;
    std::map<std::string, std::vector<GameObject*>, std::less<>> tagged_;
    std::vector<Behaviour*> updateList_, fixedList_, lateList_, pausedList_;
    std::vector<Behaviour*> pendingStart_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<Invocation> invokes_;
    std::uint64_t invokeSeq_ = 0;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Object*> destroyQueue_;
    std::vector<GameObject*> sweptObjects_;
    std::vector<std::unique_ptr<Component>> sweptComponents_;
    std::unique_ptr<PhysicsWorld> physics_;
    bool sweeping_ = false;
};

} // namespace Engine
