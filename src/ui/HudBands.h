#pragma once

#include "platform/ui/Rect.h"

#include <optional>

namespace Engine {
class GameObject;
}

namespace Velk::UI {

// The fixed HUD along the top and bottom of the screen, and what world-space labels do to stay
// off it. The HUD's pieces are the active objects tagged "HudBand"; those centred in the upper
// half of the screen make the top band, the rest the bottom one. Screen pixels, y up.
class HudBands {
public:
    static constexpr const char* kTag = "HudBand";

    // The screen between the bands: [bottom, top].
    struct Free {
        float bottom = 0.0f;
        float top = 0.0f;
    };
    static Free FreeArea();

    // How far to move `box` up (positive) or down to bring it inside `area`; nothing when it is
    // inside already. A box taller than the area keeps its top clear, where a label's name is.
    static float ShiftInto(const Engine::Rect& box, const Free& area);

    // The screen box around every graphic drawn under `node`, itself included; none when nothing
    // active under it draws.
    static std::optional<Engine::Rect> DrawnBox(const Engine::GameObject& node);
};

} // namespace Velk::UI
