/*
 * Lists the kinds of typed haptic feedback and declares the lookup of their names.
 */
#pragma once

#include <string_view>

namespace Engine {

enum class HapticTypes {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

// "Selection", "Success", ...
std::string_view HapticTypesName(HapticTypes type);

} // namespace Engine
