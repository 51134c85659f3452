#include "platform/sdl/SceneRenderer.h"

#include "platform/camera/CameraShake.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSettings.h"

namespace Engine {

void SceneRenderer::Render(const FrameView& unshaken)
{
    list_.Collect(unshaken.time);
    // A shake moves the eye, not the camera: the view gains a small eye-space translation.
    const Vector3 shake = CameraShake::Offset(Time::unscaledTime());
    const FrameView frame = shake == Vector3::zero()
                                ? unshaken
                                : FrameView::From(Matrix4x4::Translate(shake * -1.0f) * unshaken.view, unshaken.projection,
                                                  unshaken.width, unshaken.height, unshaken.time);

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
    meshes_.Draw(list_, frame, MeshBatchRenderer::Pass::Submerged);
    water_.Draw(list_, frame);
    // The water writes no depth, so what floats drawn after it covers it wherever it is nearer
    // than the rest of the scene, however high a crest comes up through a deck.
    meshes_.Draw(list_, frame, MeshBatchRenderer::Pass::Afloat);
    meshes_.Draw(list_, frame, MeshBatchRenderer::Pass::Transparent);
    particles_.Draw(list_, frame);

    Gl::Disable(GL_DEPTH_TEST);
}

} // namespace Engine
