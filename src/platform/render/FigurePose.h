#pragma once

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"

#include <vector>

namespace Engine {

// What a crew figure is doing, as read from its Animator. Times are seconds since the trigger
// fired, negative when it has not fired (or its clip is over).
struct FigureState {
    bool run = false;
    bool shoot = false;
    bool fall = false;
    float onboatTime = -1.0f;
    float deathTime = -1.0f;
    // Clock that drives the cycles (walk swing, recoil); any running seconds count.
    float time = 0.0f;
};

// One box or capsule of a figure, placed in the figure's own frame (origin between the feet,
// +y up, +z facing).
struct FigurePart {
    PrimitiveType mesh = PrimitiveType::Box;
    Matrix4x4 local;
    // Parts that wear the skin take the material colour; the others keep their own.
    bool wearsMaterial = true;
    Color ownColor;
};

// Builds a low-poly soldier posed for a state: idle stance, a running stride, aiming with
// recoil, the hop of boarding, a tumble while falling and lying flat once dead.
class FigurePose {
public:
    // Seconds the boarding hop and the collapse take.
    static constexpr float kOnboatDuration = 0.5f;
    static constexpr float kDeathDuration = 0.6f;

    static void Build(const FigureState& state, float height, std::vector<FigurePart>& out);
};

} // namespace Engine
