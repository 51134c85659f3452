/*
 * Puts each active ship label back at the place its displayer gives, measures the box drawn there
 * and, where that box leaves the free area between the HUD bands, moves the label vertically.
 * Every pass starts from the displayer's place, so shifts never add up from frame to frame.
 */
#include "ui/ShipLabelClearance.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/services/Application.h"
#include "ui/HudBands.h"
#include "utility/ShipDisplayer.h"

namespace Velk::UI {

void ShipLabelClearance::LateUpdate()
{
    // Where a label is drawn is read by nothing but the eye.
    if (!Engine::Application::presentsFrames()) return;
    const auto* holder = GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = holder != nullptr ? holder->rootCanvas() : nullptr;
    if (canvas == nullptr) return;
    // Screen pixels per unit of the holder, which is where the labels' positions live.
    const float pixels = canvas->scaleFactor() * holder->CanvasScale().y;
    // Also keeps the division by this factor below from meeting zero.
    if (pixels <= 0.0f) return;
    const HudBands::Free free = HudBands::FreeArea();
    for (Engine::Transform* child : transform()->children()) {
        Engine::GameObject* label = child->gameObject();
        const auto* displayer = label->GetComponent<Utility::ShipDisplayer>();
        if (displayer == nullptr || !label->activeInHierarchy()) continue;
        // Must come before the measurement: the box has to be that of the unshifted label.
        child->SetLocalPosition(displayer->Placed());
        const std::optional<Engine::Rect> box = HudBands::DrawnBox(*label);
        if (!box) continue;
        const float shift = HudBands::ShiftInto(*box, free);
        // Converts pixels to holder units: a shift of 30 at 1.5 pixels per unit moves the label by
        // 20.
        if (shift != 0.0f) child->SetLocalPosition(displayer->Placed() + Engine::Vector3{0.0f, shift / pixels, 0.0f});
    }
}

} // namespace Velk::UI

FLOTSAM_COMPONENT(Velk::UI::ShipLabelClearance, "Velk.UI.ShipLabelClearance", [](auto&) {});
