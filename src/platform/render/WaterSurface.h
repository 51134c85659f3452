#pragma once

#include "platform/content/EnumName.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

#include <span>
#include <vector>

namespace Engine {

// Plain: a flat tinted sheet (cheap). Waves: a moving wave field with crests and foam.
enum class WaterStyle { Plain, Waves };

inline constexpr EnumName<WaterStyle> kWaterStyleNames[] = {{"Plain", WaterStyle::Plain}, {"Waves", WaterStyle::Waves}};
constexpr std::span<const EnumName<WaterStyle>> EnumNames(WaterStyle) { return kWaterStyleNames; }

// A square of sea at the object's height, centred on it, `size` world units across. Scenes
// hold one object per water look and activate the one the water-quality setting asks for;
// every active surface is drawn. Objects under the surface fade out with depth.
class WaterSurface : public Component {
public:
    WaterSurface();
    ~WaterSurface() override;

    WaterStyle style = WaterStyle::Waves;
    float size = 400.0f;
    Color shallowColor{0.16f, 0.55f, 0.72f, 1.0f};
    Color deepColor{0.05f, 0.25f, 0.45f, 1.0f};
    // Wave height in world units (Waves only).
    float waveHeight = 0.15f;

    static const std::vector<WaterSurface*>& All();

private:
    template <class> friend class InstanceRegistry;
    std::size_t registryIndex_ = 0;
};

} // namespace Engine
