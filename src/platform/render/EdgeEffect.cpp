/*
 * Keeps a list of the EdgeEffect instances in existence, which All() returns, and registers the
 * component's fields by name.
 */
#include "platform/render/EdgeEffect.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/render/InstanceRegistry.h"

namespace Engine {

EdgeEffect::EdgeEffect() { InstanceRegistry<EdgeEffect>::Add(this, registryIndex_); }
// The index alone identifies the entry to remove, so it must stay current while the object lives.
EdgeEffect::~EdgeEffect() { InstanceRegistry<EdgeEffect>::Remove(registryIndex_); }

const std::vector<EdgeEffect*>& EdgeEffect::All() { return InstanceRegistry<EdgeEffect>::List(); }

FLOTSAM_COMPONENT(EdgeEffect, "EdgeEffect", [](auto& f) {
    f.Field("color", &EdgeEffect::color);
    f.Field("length", &EdgeEffect::length);
    f.Field("width", &EdgeEffect::width);
    f.Field("pulseSpeed", &EdgeEffect::pulseSpeed);
});

} // namespace Engine
