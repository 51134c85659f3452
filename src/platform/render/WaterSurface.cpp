/*
 * Keeps each water surface in the instance registry for its lifetime, so All() can list them
 * without a scene walk, and binds the surface's public settings to the field names used by
 * content.
 */
#include "platform/render/WaterSurface.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/render/InstanceRegistry.h"

namespace Engine {

WaterSurface::WaterSurface() { InstanceRegistry<WaterSurface>::Add(this, registryIndex_); }
WaterSurface::~WaterSurface() { InstanceRegistry<WaterSurface>::Remove(registryIndex_); }

const std::vector<WaterSurface*>& WaterSurface::All() { return InstanceRegistry<WaterSurface>::List(); }

FLOTSAM_COMPONENT(WaterSurface, "WaterSurface", [](auto& f) {
    f.Field("style", &WaterSurface::style);
    f.Field("size", &WaterSurface::size);
    f.Field("shallowColor", &WaterSurface::shallowColor);
    f.Field("deepColor", &WaterSurface::deepColor);
    f.Field("waveHeight", &WaterSurface::waveHeight);
});

} // namespace Engine
