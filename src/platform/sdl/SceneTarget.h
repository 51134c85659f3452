#pragma once

namespace Engine {

// An off-screen colour and depth buffer the scene is drawn into when it is drawn smaller than
// the window, then stretched onto the window with linear filtering. Needs a current OpenGL 3.3
// context for its whole life; the buffers are remade only when the size changes.
class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Makes the target the framebuffer drawn into, at this size. False (and the window's own
    // framebuffer still bound) when the driver cannot make one: the caller draws full size.
    bool Bind(int width, int height);
    // Stretches what was drawn onto the window's framebuffer and binds that again.
    void Present(int windowWidth, int windowHeight) const;

private:
    void Release();

    unsigned int framebuffer_ = 0;
    unsigned int color_ = 0;
    unsigned int depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool failed_ = false;
};

} // namespace Engine
