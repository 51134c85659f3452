/*
 * Stands in for drawing by counting and filling camera targets, then notifying each camera.
 */
#include "platform/render/NullCameraRenderer.h"

#include "platform/camera/Camera.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderTexture.h"

namespace Engine {

void NullCameraRenderer::RenderAll()
{
    // Collected up front as Refs, so a camera that is gone by its turn is skipped.
    std::vector<Ref<Camera>> cameras;
    for (Camera* c : Camera::InDrawOrder()) cameras.emplace_back(c);
    for (const Ref<Camera>& c : cameras) {
        if (!c) continue;
        if (RenderTexture* target = c->targetTexture.get()) {
            ++target->drawCount;
            if (target->readable) target->Fill(c->backgroundColor);
        }
        c->NotifyPostRender();
    }
}

} // namespace Engine
