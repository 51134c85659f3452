#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

#include <vector>

namespace Engine {

// The glow along an open raft edge that can still take debris: a pulsing translucent strip,
// `length` along the object's right axis and `width` along its forward, lying just above the
// object's origin. Raft templates put one under each side's effect objects; the side shows or
// hides them by activating the objects.
class EdgeEffect : public Component {
public:
    EdgeEffect();
    ~EdgeEffect() override;

    Color color{1.0f, 1.0f, 1.0f, 0.6f};
    float length = 2.0f;
    float width = 0.25f;
    // Pulses per second.
    float pulseSpeed = 1.5f;

    static const std::vector<EdgeEffect*>& All();

private:
    template <class> friend class InstanceRegistry;
    std::size_t registryIndex_ = 0;
};

} // namespace Engine
