#include "platform/sdl/FrameView.h"

namespace Engine {

FrameView FrameView::From(const Matrix4x4& view, const Matrix4x4& projection, int width, int height, float time)
{
    FrameView f;
    f.view = view;
    f.projection = projection;
    f.viewProjection = projection * view;
    f.cameraPosition = view.inverse().GetPosition();
    // The rows of the view's rotation are the camera's axes in world space.
    f.cameraRight = Vector3{view(0, 0), view(0, 1), view(0, 2)};
    f.cameraUp = Vector3{view(1, 0), view(1, 1), view(1, 2)};
    f.width = width;
    f.height = height;
    f.time = time;
    return f;
}

} // namespace Engine
