#pragma once

#include "platform/core/Behaviour.h"

namespace Engine {

class GameObject;
template <class T>
class ComponentFields;

// Fades and gates a whole UI subtree. Groups nest: the effective alpha is the product of the
// enabled groups on the object and its ancestors, and one group that is not interactable or
// does not block raycasts switches that off for everything below it. ignoreParentGroups stops
// the walk at that group.
class CanvasGroup final : public Behaviour {
public:
    float alpha() const { return alpha_; }
    // Clamped to [0, 1].
    void SetAlpha(float value);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // What the groups over `object` (its own included) allow.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

    static void DescribeFields(ComponentFields<CanvasGroup>& f);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace Engine
