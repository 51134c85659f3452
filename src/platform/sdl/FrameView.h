#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace Engine {

// The camera as the GPU passes need it for one frame.
struct FrameView {
    Matrix4x4 view;
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
    Vector3 cameraPosition;
    Vector3 cameraRight;
    Vector3 cameraUp;
    int width = 1;
    int height = 1;
    float time = 0.0f;

    // Fills the derived members from view and projection.
    static FrameView From(const Matrix4x4& view, const Matrix4x4& projection, int width, int height, float time);
};

} // namespace Engine
