#pragma once

#include "platform/render/MeshRenderer.h"

namespace Engine {

// A posed crew figure (torso, head, arms, legs, gun) drawn in its material's colour. The pose
// follows the Animator on the object or the nearest ancestor with one (parameters "Run",
// "Shoot", "Onboat", "Fall", "Death"); see FigurePose. The figure stands on its object's origin,
// `height` world units tall, facing the object's forward.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    float height = 0.9f;
};

} // namespace Engine
