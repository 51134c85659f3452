#pragma once

#include "platform/content/EnumName.h"

#include <cstddef>
#include <span>

namespace Engine {

// Gamepad buttons by position on a standard pad (A is the bottom face button). The desktop
// front-end maps its controller buttons onto these; authored content names them as below.
enum class GamepadButton {
    A, B, X, Y,
    Back, Start,
    LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count, // not a button: the size of per-button tables
};

inline constexpr std::size_t kGamepadButtonCount = static_cast<std::size_t>(GamepadButton::Count);

inline constexpr EnumName<GamepadButton> kGamepadButtonNames[] = {
    {"A", GamepadButton::A},
    {"B", GamepadButton::B},
    {"X", GamepadButton::X},
    {"Y", GamepadButton::Y},
    {"Back", GamepadButton::Back},
    {"Start", GamepadButton::Start},
    {"LeftShoulder", GamepadButton::LeftShoulder},
    {"RightShoulder", GamepadButton::RightShoulder},
    {"DPadUp", GamepadButton::DPadUp},
    {"DPadDown", GamepadButton::DPadDown},
    {"DPadLeft", GamepadButton::DPadLeft},
    {"DPadRight", GamepadButton::DPadRight},
};
constexpr std::span<const EnumName<GamepadButton>> EnumNames(GamepadButton) { return kGamepadButtonNames; }

} // namespace Engine
