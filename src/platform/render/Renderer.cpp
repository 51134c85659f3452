/*
 * Tracks live renderers and decides which material each one draws with. Construction and
 * destruction keep the registry behind All() current, while material() and drawnMaterial() share
 * one test for whether the private copy still belongs to sharedMaterial.
 */
#include "platform/render/Renderer.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/InstanceRegistry.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFields.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace Engine {

Renderer::Renderer() { InstanceRegistry<Renderer>::Add(this, registryIndex_); }
Renderer::~Renderer() { InstanceRegistry<Renderer>::Remove(registryIndex_); }

Material* Renderer::material()
{
    if (instance_ && instanceSource_ == sharedMaterial.get()) return instance_.get();
    // Without a shared material a white default is made and its source is null, so later calls
    // find it again and the renderer counts as having a material.
    instance_ = sharedMaterial ? sharedMaterial->Instance() : std::make_shared<Material>("Default (Instance)", Color::white());
    instanceSource_ = sharedMaterial.get();
    return instance_.get();
}

const Material* Renderer::drawnMaterial() const
{
    // Never clones. A copy whose source was replaced is passed over in favour of the new shared
    // material.
    if (instance_ && instanceSource_ == sharedMaterial.get()) return instance_.get();
    return sharedMaterial.get();
}

bool Renderer::isVisible() const
{
    const GameObject* go = gameObject();
    return enabled_ && go && go->activeInHierarchy() && !go->IsDestroying() && !IsDestroying() && drawnMaterial();
}

const std::vector<Renderer*>& Renderer::All() { return InstanceRegistry<Renderer>::List(); }

FLOTSAM_COMPONENT(MeshFilter, "MeshFilter", [](auto& f) { f.Field("mesh", &MeshFilter::sharedMesh); });
FLOTSAM_COMPONENT(MeshRenderer, "MeshRenderer", [](auto& f) { f.Field("material", &MeshRenderer::sharedMaterial); });
FLOTSAM_COMPONENT(SkinnedMeshRenderer, "SkinnedMeshRenderer", [](auto& f) {
    f.Field("material", &SkinnedMeshRenderer::sharedMaterial);
    f.Field("height", &SkinnedMeshRenderer::height);
});

} // namespace Engine
