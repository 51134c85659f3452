#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <cstddef>

namespace Engine {

// A directional light shining along its object's forward. The scene's first active light lights
// every lit surface; without one the renderer uses a default sun (RenderSettings).
class Light : public Component {
public:
    Light();
    ~Light() override;

    Color color = Color::white();
    float intensity = 1.0f;

    Vector3 direction() const;
    // The first light whose object is active in the hierarchy, or null.
    static const Light* Main();

private:
    template <class> friend class InstanceRegistry;
    std::size_t registryIndex_ = 0;
};

} // namespace Engine
