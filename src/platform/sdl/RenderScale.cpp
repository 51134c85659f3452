/*
 * Works out the scene's size from the preference and the window, using one scale for both sides so
 * the proportions hold up to rounding.
 */
#include "platform/sdl/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace Engine {

RenderScale::Size RenderScale::For(int preferencePercent, int width, int height)
{
    Size size;
    width = std::max(1, width);
    height = std::max(1, height);
    float scale = 1.0f;
    if (preferencePercent == kAuto) {
        const double pixels = static_cast<double>(width) * static_cast<double>(height);
        // The square root spreads the reduction over two sides: 1080 x 1920 has four times the
        // budget, so the scale is 0.5 and the scene 540 x 960.
        if (pixels > static_cast<double>(kAutoPixelBudget)) scale = static_cast<float>(std::sqrt(static_cast<double>(kAutoPixelBudget) / pixels));
    } else {
        scale = static_cast<float>(std::clamp(preferencePercent, kMinPercent, kMaxPercent)) / 100.0f;
    }
    size.scale = scale;
    size.width = std::clamp(static_cast<int>(std::lround(static_cast<float>(width) * scale)), 1, width);
    size.height = std::clamp(static_cast<int>(std::lround(static_cast<float>(height) * scale)), 1, height);
    // A scale that rounds back to the window's own size draws straight into the window.
    if (size.width == width && size.height == height) size.scale = 1.0f;
    return size;
}

} // namespace Engine
