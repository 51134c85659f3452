/*
 * Measures the strip of screen the tagged HUD pieces leave free and works out how far a label must
 * move to stay in it. FreeArea starts from the full height and narrows it with the DrawnBox of
 * each active piece; ShiftInto turns such an area and a label's box into a vertical offset.
 * Nothing is cached, so results follow the HUD as it stands at the call.
 */
#include "ui/HudBands.h"

#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Velk::UI {

HudBands::Free HudBands::FreeArea()
{
    const float height = static_cast<float>(Engine::Screen::height());
    Free free{0.0f, height};
    for (const Engine::GameObject* piece : Engine::GameObject::FindGameObjectsWithTag(kTag)) {
        if (piece == nullptr || !piece->activeInHierarchy()) continue;
        const std::optional<Engine::Rect> box = DrawnBox(*piece);
        if (!box) continue;
        if (box->center().y > height * 0.5f)
            free.top = std::min(free.top, box->yMin());
        else
            free.bottom = std::max(free.bottom, box->yMax());
    }
    return free;
}

float HudBands::ShiftInto(const Engine::Rect& box, const Free& area)
{
    if (box.yMax() > area.top) return area.top - box.yMax();
    // The smaller move wins: a box from 50 to 890 in an area from 100 to 900 needs 50 to clear the
    // bottom but moves only 10, which puts its top at 900.
    if (box.yMin() < area.bottom) return std::min(area.bottom - box.yMin(), area.top - box.yMax());
    return 0.0f;
}

std::optional<Engine::Rect> HudBands::DrawnBox(const Engine::GameObject& node)
{
    std::optional<Engine::Rect> drawn;
    for (const Engine::Graphic* graphic : node.GetComponentsInChildren<Engine::Graphic>()) {
        const Engine::RectTransform* rect = graphic->rectTransform();
        if (rect == nullptr || !graphic->enabled()) continue;
        const Engine::Rect box = rect->ScreenRect();
        // An empty box would still stretch the union towards its position, so it is left out.
        if (box.width <= 0.0f || box.height <= 0.0f) continue;
        if (!drawn) {
            drawn = box;
            continue;
        }
        drawn = Engine::Rect::MinMax({std::min(drawn->xMin(), box.xMin()), std::min(drawn->yMin(), box.yMin())},
                                     {std::max(drawn->xMax(), box.xMax()), std::max(drawn->yMax(), box.yMax())});
    }
    return drawn;
}

} // namespace Velk::UI
