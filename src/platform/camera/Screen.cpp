/*
 * Both sides are checked before either is stored, so a refused size leaves the previous one whole
 * and aspect() never divides by zero.
 */
#include "platform/camera/Screen.h"

#include <stdexcept>
#include <string>

namespace Engine {

void Screen::SetSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("screen size must be positive, got " + std::to_string(width) + " x " +
                                    std::to_string(height) + "; keep the previous size while the window is minimised");
    width_ = width;
    height_ = height;
}

} // namespace Engine
