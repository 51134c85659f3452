#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace Engine {

// Debug shapes drawn over the scene while a debug view is open (grid overlays, slot markers).
// Drawing code pushes shapes in the current colour; the window draws and clears them every
// frame, and headless runs and tests read them back. Nothing here affects play.
class Gizmos {
public:
    enum class Shape { Cube, WireCube };

    struct Item {
        Shape shape;
        Vector3 center;
        Vector3 size;
        Color color;
    };

    // Colour of the shapes drawn after it is set.
    inline static Color color = Color::white();

    static void DrawCube(const Vector3& center, const Vector3& size);
    static void DrawWireCube(const Vector3& center, const Vector3& size);

    static const std::vector<Item>& Items();
    static void Clear();
};

} // namespace Engine
