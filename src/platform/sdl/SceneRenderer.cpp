#include "platform/sdl/SceneRenderer.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraShake.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"

namespace Engine {

namespace {
void BeginPass(int width, int height)
{
    const Color sky = RenderSettings::current.skyColor;
    Gl::Viewport(0, 0, width, height);
    Gl::ClearColor(sky.r, sky.g, sky.b, 1.0f);
    Gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    Gl::Enable(GL_DEPTH_TEST);
    Gl::DepthFunc(GL_LEQUAL);
    // Authored meshes may be mirrored by negative scales, so nothing is culled.
    Gl::Disable(GL_CULL_FACE);
    Gl::Enable(GL_BLEND);
    Gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}
} // namespace

bool SceneRenderer::FramebufferHasStencil()
{
    GLint bound = 0;
    Gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    const GLenum attachment = bound == 0 ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
    GLint type = GL_NONE;
    Gl::GetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (type == GL_NONE) return false;
    GLint bits = 0;
    Gl::GetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
    return bits > 0;
}

void SceneRenderer::DrawScene(const FrameView& frame, GLuint normals)
{
    BeginPass(frame.width, frame.height);
    meshes_.Draw(list_, frame, MeshBatchRenderer::Pass::Submerged, normals);
    if (FramebufferHasStencil()) {
        // What floats marks its pixels, and the water is laid only where nothing did: it is never
        // shaded under a deck, and no crest comes up through one.
        Gl::Enable(GL_STENCIL_TEST);
        Gl::StencilFunc(GL_ALWAYS, 1, 0xFF);
        Gl::StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        meshes_.Draw(list_, frame, MeshBatchRenderer::Pass::Afloat, normals);
        Gl::Disable(GL_STENCIL_TEST);
        water_.Draw(list_, frame, normals);
    } else {
        // The water writes no depth, so what floats drawn after it covers it wherever it is
        // nearer than the rest of the scene, however high a crest comes up through a deck.
        water_.Draw(list_, frame, normals);
        meshes_.Draw(list_, frame, MeshBatchRenderer::Pass::Afloat, normals);
    }
    meshes_.Draw(list_, frame, MeshBatchRenderer::Pass::Transparent);
    particles_.Draw(list_, frame);
    Gl::Disable(GL_DEPTH_TEST);
}

void SceneRenderer::RenderTargetCameras(float time)
{
    targets_.Prune();
    std::vector<Ref<Camera>> cameras;
    for (Camera* c : Camera::InDrawOrder())
        if (c->targetTexture) cameras.emplace_back(c);
    for (const Ref<Camera>& camera : cameras) {
        if (!camera || !camera->targetTexture) continue;
        // Held here: a post-render handler may release the camera's texture.
        const std::shared_ptr<RenderTexture> texture = camera->targetTexture;
        const auto& replacement = camera->replacementShader();
        const bool normals = replacement && replacement->name == Shader::kNormals;
        const RenderTargets::Target* target = targets_.For(texture, normals);
        if (!target) continue;
        const float aspect = static_cast<float>(target->width) / static_cast<float>(target->height);
        const FrameView view =
            FrameView::From(camera->worldToCameraMatrix(), camera->ProjectionFor(aspect), target->width, target->height, time);
        Gl::BindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
        if (normals) {
            Gl::Viewport(0, 0, target->width, target->height);
            Gl::ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            Gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            Gl::Enable(GL_DEPTH_TEST);
            Gl::DepthFunc(GL_LEQUAL);
            Gl::Disable(GL_CULL_FACE);
            Gl::Disable(GL_BLEND);
            meshes_.DrawNormals(list_, view);
            Gl::Disable(GL_DEPTH_TEST);
            RenderTargets::UpdateMips(*target);
        } else {
            DrawScene(view, NormalsTexture());
        }
        Gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        if (texture->readable) targets_.ReadBack(*texture);
        ++texture->drawCount;
        camera->NotifyPostRender();
    }
}

GLuint SceneRenderer::NormalsTexture() const
{
    const auto published = Shader::GetGlobalTexture("_CameraNormalsTexture");
    return published ? targets_.ColorOf(published.get()) : 0;
}

void SceneRenderer::Render(const FrameView& unshaken)
{
    list_.Collect(unshaken.time);
    meshes_.Upload(list_);
    RenderTargetCameras(unshaken.time);

    // A shake moves the eye, not the camera: the view gains a small eye-space translation.
    const Vector3 shake = CameraShake::Offset(Time::unscaledTime());
    const FrameView frame = shake == Vector3::zero()
                                ? unshaken
                                : FrameView::From(Matrix4x4::Translate(shake * -1.0f) * unshaken.view, unshaken.projection,
                                                  unshaken.width, unshaken.height, unshaken.time);
    // The normals were drawn from the unshaken eye; a jolt of a few pixels is not worth a second pass.
    DrawScene(frame, NormalsTexture());

    // A main camera with a target was told when it drew into it.
    if (Camera* main = Camera::main(); main && !main->targetTexture) main->NotifyPostRender();
}

} // namespace Engine
