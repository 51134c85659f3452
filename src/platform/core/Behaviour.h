#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

class Collider;

// Per-frame callback masks: a behaviour is put on a callback list only when its class overrides
// that callback, so that dispatch walks just the behaviours that do something.
enum HookBits : std::uint8_t {
    HookUpdate = 1,
    HookFixedUpdate = 2,
    HookLateUpdate = 4,
    HookStart = 8,
    HookTrigger = 16,
    HookPausedUpdate = 32,
    HookCollision = 64,
};

// A component with `enabled` and the per-frame callbacks. Game components derive from it.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy: the condition for every callback.
    bool isActiveAndEnabled() const { return activeAndEnabled_; }

    // Runs each time the behaviour becomes enabled and active (right after Awake the first time).
    virtual void OnEnable() {}
    // Runs once, at the start of the first frame in which the behaviour is active and enabled.
    virtual void Start() {}
    // Runs every fixed step before the physics step. Must not wait or block.
    virtual void FixedUpdate() {}
    // Runs every frame after the fixed steps.
    virtual void Update() {}
    // Runs every frame after every Update.
    virtual void LateUpdate() {}
    // Runs instead of everything else in frames the game is held by GamePause (the pause menu,
    // a window without focus), for the UI that must still answer keys then; also for behaviours
    // shown during the pause that have not started yet.
    virtual void PausedUpdate() {}
    // Runs when the behaviour stops being enabled and active, and before OnDestroy.
    virtual void OnDisable() {}
    // Runs after the physics step in which an overlap with a trigger began (on both objects).
    // May parent, activate or destroy objects; body changes take effect before the next step.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    // Runs after the physics step in which two solid colliders began to touch (on both objects),
    // with the same freedom as OnTriggerEnter.
    virtual void OnCollisionEnter(Collider& other) { (void)other; }

    // Runs the routine body at once up to its first wait; it then resumes in the frame phases
    // of its waits. It dies with this behaviour's object and stops when the object deactivates.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& handle);
    void StopAllCoroutines();
    // Calls fn after delaySeconds of scaled time, unless this behaviour is gone by then.
    void Invoke(std::function<void()> fn, float delaySeconds);
    void CancelInvoke();

    std::uint8_t hooks() const { return hooks_; }

protected:
    Behaviour() = default;

private:
    friend class GameObject;
    friend class Scene;
    void RefreshActiveAndEnabled();
    bool enabled_ = true;
    bool activeAndEnabled_ = false;
    bool started_ = false;
    bool onLists_ = false;
    std::uint8_t hooks_ = 0;
    // The scene's routines started by this behaviour that it still lists, in order of start,
    // and how many of its delayed calls it holds: stopping and cancelling touch only these.
    std::vector<RoutineState*> routines_;
    std::uint32_t pendingInvokes_ = 0;
};

namespace detail {
// Which callbacks T overrides, worked out at compile time from the member pointers' classes.
template <class T>
constexpr std::uint8_t HooksOf()
{
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        std::uint8_t h = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) h |= HookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) h |= HookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) h |= HookLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::PausedUpdate), void (Behaviour::*)()>) h |= HookPausedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::Start), void (Behaviour::*)()>) h |= HookStart;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Behaviour::*)(Collider&)>) h |= HookTrigger;
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Behaviour::*)(Collider&)>) h |= HookCollision;
        return h;
    } else {
        return 0;
    }
}
} // namespace detail

} // namespace Engine
