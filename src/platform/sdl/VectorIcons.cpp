/*
 * Looks a sprite name up as an icon and paints that icon from filled shapes, lines and arcs. Has
 * and Draw share the lookup in Find, so they agree on which names exist. Draw sets up a unit space
 * with its origin at the box's centre and the shorter side as 1, and nearly all shapes are given
 * as fractions of it with y pointing down. Shapes are emitted back to front, and Shade derives the
 * darker details from the one colour passed in. Nothing is kept between calls.
 */
#include "platform/sdl/VectorIcons.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace Engine {

namespace {

std::string Lower(std::string_view s)
{
    std::string out(s);
    // The cast matters: tolower is undefined for a negative char, which bytes above 127 can be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A new icon needs an enumerator here, a name in Find and a case in Draw; with just the first two,
// Draw would report success and paint nothing.
enum class Icon { None, Lock, Coin, Star, Advertisement, Arrow, Check, Gear, Ship, Cross, Pencil, SwitchOn, SwitchOff, Knob, Raft, Crew, Heart, Sword, Skull, Shield, Help };

// Compares whole names after lower-casing, so "Coin" matches and "coin2" does not. Some icons
// answer to two names, and an unmatched name gives None.
Icon Find(std::string_view sprite)
{
    const std::string s = Lower(sprite);
    if (s == "lock") return Icon::Lock;
    if (s == "coin") return Icon::Coin;
    if (s == "star") return Icon::Star;
    if (s == "advertisement" || s == "ad") return Icon::Advertisement;
    if (s == "arrow") return Icon::Arrow;
    if (s == "check") return Icon::Check;
    if (s == "gear") return Icon::Gear;
    if (s == "ship") return Icon::Ship;
    if (s == "cross" || s == "close") return Icon::Cross;
    if (s == "pencil") return Icon::Pencil;
    if (s == "switchon") return Icon::SwitchOn;
    if (s == "switchoff") return Icon::SwitchOff;
    if (s == "knob") return Icon::Knob;
    if (s == "raft") return Icon::Raft;
    if (s == "crew") return Icon::Crew;
    if (s == "heart" || s == "health") return Icon::Heart;
    if (s == "sword" || s == "damage") return Icon::Sword;
    if (s == "skull" || s == "foe") return Icon::Skull;
    if (s == "shield" || s == "friend") return Icon::Shield;
    if (s == "help") return Icon::Help;
    return Icon::None;
}

// Scales the colour channels and keeps alpha, so details fade along with the rest of the icon. A
// channel of 200 at a factor of 0.35 becomes 70.
ImU32 Shade(ImU32 color, float factor)
{
    ImVec4 c = ImGui::ColorConvertU32ToFloat4(color);
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x * factor, c.y * factor, c.z * factor, c.w));
}

} // namespace

bool VectorIcons::Has(std::string_view sprite) { return Find(sprite) != Icon::None; }

bool VectorIcons::Draw(ImDrawList& d, std::string_view sprite, const ImVec2& min, const ImVec2& max, unsigned int color)
{
    const Icon icon = Find(sprite);
    // Returning before anything is emitted lets the caller paint its own fallback, as UiPainter
    // does with a panel.
    if (icon == Icon::None) return false;
    const float s = std::min(max.x - min.x, max.y - min.y);
    const ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
    // In a box of 200 by 100, s is 100, so P(0.36, 0.45) lies 36 right of the centre and 45 below
    // it.
    auto P = [&](float x, float y) { return ImVec2(c.x + x * s, c.y + y * s); };
    // At s = 100 strokes are 9 wide; under about 17 the floor of 1.5 takes over so that small
    // icons keep visible lines.
    const float line = std::max(1.5f, s * 0.09f);

    switch (icon) {
    case Icon::Lock:
        d.AddRectFilled(P(-0.36f, -0.05f), P(0.36f, 0.45f), color, s * 0.08f);
        // From pi to two pi with y pointing down is the upper half of the circle, which makes the
        // shackle's bow.
        d.PathArcTo(P(0.0f, -0.05f), s * 0.22f, 3.14159f, 2.0f * 3.14159f, 16);
        d.PathStroke(color, 0, line * 1.2f);
        d.AddLine(P(-0.22f, -0.05f), P(-0.22f, -0.12f), color, line * 1.2f);
        d.AddLine(P(0.22f, -0.05f), P(0.22f, -0.12f), color, line * 1.2f);
        d.AddCircleFilled(P(0.0f, 0.16f), s * 0.07f, Shade(color, 0.35f), 12);
        d.AddRectFilled(P(-0.025f, 0.18f), P(0.025f, 0.32f), Shade(color, 0.35f));
        break;
    case Icon::Coin:
        d.AddCircleFilled(c, s * 0.46f, Shade(color, 0.75f), 32);
        d.AddCircleFilled(c, s * 0.38f, color, 32);
        d.AddCircle(c, s * 0.30f, Shade(color, 0.75f), 32, line * 0.6f);
        d.AddRectFilled(P(-0.05f, -0.18f), P(0.05f, 0.18f), Shade(color, 0.75f), s * 0.03f);
        break;
    case Icon::Star: {
        ImVec2 pts[10];
        for (int i = 0; i < 10; ++i) {
            // Points are 36 degrees apart starting straight up, even ones on the outer radius and
            // odd ones on the inner.
            float a = -3.14159f / 2.0f + static_cast<float>(i) * 3.14159f / 5.0f;
            float r = (i % 2 == 0 ? 0.48f : 0.2f) * s;
            // The top tip reaches 0.48 above the centre but the lower tips about 0.39 below it, so
            // a shift of 0.03 down evens out the margins.
            pts[i] = ImVec2(c.x + std::cos(a) * r, c.y + std::sin(a) * r + s * 0.03f);
        }
        // A concave star is drawn as a fan of triangles from its centre.
        for (int i = 0; i < 10; ++i) d.AddTriangleFilled(c, pts[i], pts[(i + 1) % 10], color);
        break;
    }
    case Icon::Advertisement:
        // A play button on a screen: what "watch an ad" looks like.
        d.AddRectFilled(P(-0.46f, -0.32f), P(0.46f, 0.32f), color, s * 0.1f);
        d.AddTriangleFilled(P(-0.12f, -0.17f), P(-0.12f, 0.17f), P(0.2f, 0.0f), Shade(color, 0.3f));
        break;
    case Icon::Arrow:
        // The shaft runs to 0.08 and the head starts at 0.05; the overlap keeps a gap from showing
        // between them.
        d.AddRectFilled(P(-0.4f, -0.1f), P(0.08f, 0.1f), color);
        d.AddTriangleFilled(P(0.05f, -0.3f), P(0.05f, 0.3f), P(0.45f, 0.0f), color);
        break;
    case Icon::Check: {
        ImVec2 pts[3] = {P(-0.36f, 0.02f), P(-0.1f, 0.28f), P(0.38f, -0.26f)};
        d.AddPolyline(pts, 3, color, 0, line * 1.6f);
        break;
    }
    case Icon::Gear: {
        // Eight teeth round a ring with a hole.
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 3.14159f / 4.0f;
            const float ca = std::cos(a), sa = std::sin(a);
            // Rotates a tooth's corner into place: the first argument runs outwards along the
            // radius, the second sideways.
            auto R = [&](float along, float across) { return ImVec2(c.x + (ca * along - sa * across) * s, c.y + (sa * along + ca * across) * s); };
            d.AddQuadFilled(R(0.28f, -0.08f), R(0.47f, -0.06f), R(0.47f, 0.06f), R(0.28f, 0.08f), color);
        }
        // Drawn after the teeth and reaching 0.34, it covers their inner ends at 0.28 and joins
        // them into one body.
        d.AddCircleFilled(c, s * 0.34f, color, 32);
        // The hole is a dark disc painted on top, so what lies behind the icon does not show
        // through it.
        d.AddCircleFilled(c, s * 0.14f, Shade(color, 0.25f), 24);
        break;
    }
    case Icon::Ship: {
        // A ship of six rafts seen from above, with a darker border and a small flag.
        const float cell = 0.26f;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 2; ++col) {
                // Two columns and three rows of 0.26 fill x from -0.26 to 0.26 and y from -0.39 to
                // 0.39, the same limits the border below uses. The last cell starts at (0, 0.13).
                const float x0 = -cell + static_cast<float>(col) * cell, y0 = -0.39f + static_cast<float>(row) * cell;
                d.AddRectFilled(P(x0, y0), P(x0 + cell, y0 + cell), Shade(color, 0.55f), s * 0.03f);
                // The inset of 0.035 leaves the darker cell visible as a seam. The deck has a
                // fixed colour and does not follow the tint.
                d.AddRectFilled(P(x0 + 0.035f, y0 + 0.035f), P(x0 + cell - 0.035f, y0 + cell - 0.035f), IM_COL32(200, 160, 110, 255), s * 0.02f);
            }
        d.AddRect(P(-cell, -0.39f), P(cell, 0.39f), color, s * 0.04f, 0, line * 1.4f);
        d.AddLine(P(0.0f, -0.1f), P(0.0f, -0.47f), IM_COL32(60, 40, 25, 255), line * 0.6f);
        d.AddTriangleFilled(P(0.0f, -0.47f), P(0.0f, -0.3f), P(0.2f, -0.385f), color);
        break;
    }
    case Icon::Cross:
        d.AddLine(P(-0.3f, -0.3f), P(0.3f, 0.3f), color, line * 1.6f);
        d.AddLine(P(-0.3f, 0.3f), P(0.3f, -0.3f), color, line * 1.6f);
        break;
    case Icon::Pencil:
        d.AddQuadFilled(P(0.22f, -0.38f), P(0.38f, -0.22f), P(-0.2f, 0.36f), P(-0.36f, 0.2f), color);
        // Shares the edge from (-0.36, 0.2) to (-0.2, 0.36) with the body, so the tip continues it
        // without a step.
        d.AddTriangleFilled(P(-0.36f, 0.2f), P(-0.2f, 0.36f), P(-0.42f, 0.42f), Shade(color, 0.5f));
        break;
    case Icon::SwitchOn:
    case Icon::SwitchOff: {
        // A pill the width of the box with a white knob at the end the switch is set to.
        const float h = max.y - min.y, r = h * 0.5f;
        d.AddRectFilled(min, max, color, r);
        // Works on the real box and not the unit space, so the pill can be wide. For a box 120 by
        // 40 starting at x 0, r is 20 and the knob sits at 100 when on, at 20 when off.
        const float knobX = icon == Icon::SwitchOn ? max.x - r : min.x + r;
        d.AddCircleFilled(ImVec2(knobX, c.y), r * 0.78f, IM_COL32(255, 255, 255, 255), 32);
        break;
    }
    case Icon::Knob:
        d.AddCircleFilled(c, s * 0.5f, Shade(color, 0.7f), 32);
        d.AddCircleFilled(c, s * 0.42f, color, 32);
        break;
    case Icon::Raft:
        // Three planks lashed by two cross beams, seen from above.
        for (int i = 0; i < 3; ++i) {
            // Planks start at -0.42, -0.13 and 0.16 and are 0.25 wide, which leaves gaps of 0.04.
            const float x0 = -0.42f + static_cast<float>(i) * 0.29f;
            d.AddRectFilled(P(x0, -0.4f), P(x0 + 0.25f, 0.4f), color, s * 0.04f);
        }
        d.AddRectFilled(P(-0.46f, -0.24f), P(0.46f, -0.14f), Shade(color, 0.55f));
        d.AddRectFilled(P(-0.46f, 0.14f), P(0.46f, 0.24f), Shade(color, 0.55f));
        break;
    case Icon::Crew:
        // A head over shoulders.
        d.AddCircleFilled(P(0.0f, -0.2f), s * 0.2f, color, 24);
        // The upper half of a circle about y 0.46 with radius 0.4: its top is at 0.06, just under
        // the head's lower edge at 0, and the fill closes it along a flat base.
        d.PathArcTo(P(0.0f, 0.46f), s * 0.4f, 3.14159f, 2.0f * 3.14159f, 24);
        d.PathFillConvex(color);
        break;
    case Icon::Heart:
        d.AddCircleFilled(P(-0.2f, -0.12f), s * 0.24f, color, 24);
        d.AddCircleFilled(P(0.2f, -0.12f), s * 0.24f, color, 24);
        // The upper corners at 0.43 nearly meet the lobes' outer edges at 0.44, so circles and
        // triangle merge into one outline.
        d.AddTriangleFilled(P(-0.43f, -0.04f), P(0.43f, -0.04f), P(0.0f, 0.44f), color);
        break;
    case Icon::Sword:
        // A blade from the lower left to the upper right, with a cross guard and a grip.
        d.AddLine(P(-0.2f, 0.2f), P(0.42f, -0.42f), color, line * 1.6f);
        // The guard's midpoint is (-0.2, 0.2), where blade and grip meet, and it crosses them at a
        // right angle.
        d.AddLine(P(-0.34f, 0.06f), P(-0.06f, 0.34f), color, line * 1.4f);
        d.AddLine(P(-0.2f, 0.2f), P(-0.4f, 0.4f), Shade(color, 0.6f), line * 1.8f);
        break;
    case Icon::Skull: {
        // A round skull with dark eyes over a jaw: the enemy's mark.
        d.AddCircleFilled(P(0.0f, -0.08f), s * 0.38f, color, 28);
        d.AddRectFilled(P(-0.2f, 0.14f), P(0.2f, 0.42f), color, s * 0.06f);
        const ImU32 dark = Shade(color, 0.2f);
        d.AddCircleFilled(P(-0.15f, -0.06f), s * 0.1f, dark, 16);
        d.AddCircleFilled(P(0.15f, -0.06f), s * 0.1f, dark, 16);
        d.AddTriangleFilled(P(0.0f, 0.08f), P(-0.05f, 0.18f), P(0.05f, 0.18f), dark);
        break;
    }
    case Icon::Shield: {
        // A shield with a darker centre stripe: the player's mark.
        ImVec2 pts[5] = {P(-0.38f, -0.42f), P(0.38f, -0.42f), P(0.38f, 0.02f), P(0.0f, 0.46f), P(-0.38f, 0.02f)};
        // The fill expects a convex outline, and these points run clockwise on screen; keep both
        // when reshaping the shield.
        d.AddConvexPolyFilled(pts, 5, color);
        d.AddRectFilled(P(-0.07f, -0.36f), P(0.07f, 0.3f), Shade(color, 0.55f));
        break;
    }
    case Icon::Help:
        // A life ring: someone in the water waits to be picked up.
        d.AddCircle(c, s * 0.33f, color, 32, s * 0.2f);
        for (int i = 0; i < 4; ++i) {
            // Four bands on the diagonals. The ring covers radii 0.23 to 0.43, so stripes from
            // 0.22 to 0.44 cross it completely.
            const float a = 3.14159f / 4.0f + static_cast<float>(i) * 3.14159f / 2.0f;
            d.AddLine(ImVec2(c.x + std::cos(a) * s * 0.22f, c.y + std::sin(a) * s * 0.22f),
                      ImVec2(c.x + std::cos(a) * s * 0.44f, c.y + std::sin(a) * s * 0.44f), IM_COL32(255, 255, 255, 255), line * 1.4f);
        }
        break;
    // Already handled by the early return; listed so that the switch names each enumerator.
    case Icon::None: break;
    }
    return true;
}

} // namespace Engine
