/*
 * Answers what the enabled groups on an object and its ancestors allow, walking up the hierarchy
 * afresh for each query. ForEachGroup does the walk and a callback forms the verdict: alpha
 * multiplies through the groups visited, while the two gates stop at the first refusal. Without
 * groups the answers are full alpha and allowed.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

#include <cmath>

namespace Engine {
namespace {

// Visits the enabled groups from `object` upwards until one says to ignore its parents;
// `visit` returns false to stop early.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit)
{
    for (const Transform* t = object.transform(); t != nullptr; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!visit(*g)) return;
            // Only noted here, so that the other groups on the same object still count before the
            // walk ends.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) return;
    }
}

} // namespace

void CanvasGroup::SetAlpha(float value)
{
    // NaN would make every product NaN and the subtree neither visible nor hidden.
    alpha_ = std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object)
{
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Nested groups at 0.5 and 0.5 give 0.25. The clamp is repeated because authored values
        // are bound to the field and skip SetAlpha.
        alpha *= Mathf::Clamp01(g.alpha_);
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object)
{
    bool allowed = true;
    // The assignment doubles as the return value, so the first false is kept and ends the walk.
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable_; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object)
{
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts_; });
    return allowed;
}

void CanvasGroup::DescribeFields(ComponentFields<CanvasGroup>& f)
{
    f.Field("alpha", &CanvasGroup::alpha_)
        .Field("interactable", &CanvasGroup::interactable_)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

FLOTSAM_COMPONENT(CanvasGroup, "CanvasGroup", [](auto& f) { CanvasGroup::DescribeFields(f); });

} // namespace Engine
