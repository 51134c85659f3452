#pragma once

namespace Engine {

// The drawing step of a run without a GPU (the headless runner, tests): every enabled camera
// "draws" in depth order, a camera with a target texture leaving it filled with its background
// colour, and each camera's post-render handlers are told, so captures and other per-draw
// logic behave as in the window.
class NullCameraRenderer {
public:
    static void RenderAll();
};

} // namespace Engine
