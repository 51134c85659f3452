#pragma once

#include "platform/sdl/Screenshot.h"

namespace Engine {

// The game's icon, drawn in code so that the window's icon and the PNG sizes installed for the
// desktop come from one picture (dist/flotsam.svg is the same drawing for scalable use): a raft
// ship of five squares with two of its crew, on a rounded patch of sea.
class AppIcon {
public:
    static constexpr int kInstalledSizes[] = {16, 24, 32, 48, 64, 128, 256};

    // An RGBA picture `size` pixels square, transparent outside the rounded tile.
    static RgbaImage Draw(int size);
};

} // namespace Engine
