/*
 * Keeps a behaviour's cached active state in step with its own flag and its object's, and passes
 * routines and delayed calls on to the scene. RefreshActiveAndEnabled is the one place here that
 * fires OnEnable and OnDisable, and it acts only on a change, so a repeated call fires nothing
 * twice.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace Engine {

void Behaviour::SetEnabled(bool value)
{
    if (enabled_ == value) return;
    enabled_ = value;
    if (GameObject* go = gameObject()) go->ChildStateChanged();
    RefreshActiveAndEnabled();
}

void Behaviour::RefreshActiveAndEnabled()
{
    GameObject* go = gameObject();
    // The last term lets a behaviour being destroyed go from active to inactive but never back.
    const bool now = enabled_ && go != nullptr && go->activeInHierarchy() && awoken() && !go->building_ &&
                     !(IsDestroying() && !activeAndEnabled_);
    if (now == activeAndEnabled_) return;
    // Stored before the callback, so a SetEnabled(false) inside OnEnable sees the new state and
    // runs OnDisable within it.
    activeAndEnabled_ = now;
    if (now) {
        if (!started_) go->scene().AddPendingStart(*this);
        try {
            OnEnable();
        } catch (const std::exception& e) {
            Scene::ReportCallbackError("OnEnable", *this, e);
        }
    } else {
        try {
            OnDisable();
        } catch (const std::exception& e) {
            Scene::ReportCallbackError("OnDisable", *this, e);
        }
    }
}

Coroutine Behaviour::StartCoroutine(Routine routine) { return gameObject()->scene().StartRoutine(*this, std::move(routine)); }

void Behaviour::StopCoroutine(const Coroutine& handle) { gameObject()->scene().StopRoutine(handle); }

void Behaviour::StopAllCoroutines() { gameObject()->scene().StopRoutinesOf(this); }

void Behaviour::Invoke(std::function<void()> fn, float delaySeconds)
{
    gameObject()->scene().AddInvoke(*this, std::move(fn), delaySeconds);
}

void Behaviour::CancelInvoke() { gameObject()->scene().CancelInvokes(this); }

} // namespace Engine
