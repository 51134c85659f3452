#include "platform/ui/Rect.h"

#include <cmath>
#include <ostream>

namespace Engine {

bool operator==(const Rect& a, const Rect& b)
{
    // Relative to the magnitude: layout values run into the thousands of pixels.
    auto close = [](float p, float q) { return std::fabs(p - q) <= 1e-4f * std::fmax(1.0f, std::fmax(std::fabs(p), std::fabs(q))); };
    return close(a.x, b.x) && close(a.y, b.y) && close(a.width, b.width) && close(a.height, b.height);
}

std::ostream& operator<<(std::ostream& os, const Rect& r)
{
    return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height << ")";
}

} // namespace Engine
