#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

#include <memory>
#include <vector>

namespace Engine {

// Base of everything the scene draws with a material. A renderer is drawn while it is enabled,
// its object is active in the hierarchy and it has a material.
//
// `sharedMaterial` is the material as authored and shared with other renderers; `material()`
// gives this renderer a private copy the first time it is asked (so tinting one unit does not
// tint the fleet) and returns that copy from then on. Assigning sharedMaterial drops the copy.
class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    std::shared_ptr<Material> sharedMaterial;

    Material* material();
    void SetMaterial(std::shared_ptr<Material> value) { sharedMaterial = std::move(value); instance_.reset(); }
    void SetSharedMaterial(std::shared_ptr<Material> value) { SetMaterial(std::move(value)); }
    // What will be drawn: the private copy if there is one, else the shared material (may be null).
    const Material* drawnMaterial() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }
    // Enabled, on a live active object, with a material.
    bool isVisible() const;

    // Every live renderer, in creation order for a stable draw order. The renderer walks this
    // instead of the scene so that a sea of plain objects costs nothing to skip.
    static const std::vector<Renderer*>& All();

private:
    std::shared_ptr<Material> instance_;
    // Set when instance_ was cloned, to notice that sharedMaterial was replaced directly.
    const Material* instanceSource_ = nullptr;
    bool enabled_ = true;
    template <class> friend class InstanceRegistry;
    std::size_t registryIndex_ = 0;
};

} // namespace Engine
