#pragma once

#include <string_view>

struct ImDrawList;
struct ImVec2;

namespace Engine {

// The few pictures the game's UI names by sprite, drawn as shapes so the build needs no image
// files: "lock", "coin", "star", "advertisement", "arrow", "check", "gear", "ship", "cross",
// "pencil", the switch's two states, a slider's "knob", and the HUD's "raft", "crew", "heart",
// "sword", "skull" (a foe), "shield" (a friend) and "help" (any case).
class VectorIcons {
public:
    static bool Has(std::string_view sprite);
    // Draws the icon centred in the box, as large as fits; false (and nothing drawn) for other names.
    static bool Draw(ImDrawList& draw, std::string_view sprite, const ImVec2& min, const ImVec2& max, unsigned int color);
};

} // namespace Engine
