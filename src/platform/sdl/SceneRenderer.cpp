#include "platform/sdl/SceneRenderer.h"

#include "platform/render/RenderSettings.h"

namespace Engine {

void SceneRenderer::Render(const FrameView& frame)
{
    list_.Collect(frame.time);

    const Color sky = RenderSettings::current.skyColor;
    Gl::Viewport(0, 0, frame.width, frame.height);
    Gl::ClearColor(sky.r, sky.g, sky.b, 1.0f);
    Gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Gl::Enable(GL_DEPTH_TEST);
    Gl::DepthFunc(GL_LEQUAL);
    // Authored meshes may be mirrored by negative scales, so nothing is culled.
    Gl::Disable(GL_CULL_FACE);
    Gl::Enable(GL_BLEND);
    Gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    meshes_.Upload(list_);
    meshes_.Draw(list_, frame, false);
    water_.Draw(list_, frame);
    meshes_.Draw(list_, frame, true);
    particles_.Draw(list_, frame);

    Gl::Disable(GL_DEPTH_TEST);
}

} // namespace Engine
