#pragma once

namespace Engine {

// How large the 3D scene is drawn before it is stretched to the window; the UI is always drawn
// at the window's own size, so text stays sharp whatever the scene costs.
//
// The software renderer's time goes almost all into filling pixels, so the choice "auto" keeps
// the scene at no more pixels than the designed 540 x 960 portrait window has: that window
// keeps its full quality, and larger ones draw the same amount of scene and stretch it.
struct RenderScale {
    // The preference: 0 is automatic, otherwise the scene's side in percent of the window's.
    static constexpr int kAuto = 0;
    static constexpr int kMinPercent = 25;
    static constexpr int kMaxPercent = 100;
    // The pixels the automatic choice allows the scene: the designed portrait window.
    static constexpr long long kAutoPixelBudget = 540LL * 960LL;

    // The scene's size for a window of this many drawable pixels; never below one pixel a side
    // and never above the window.
    struct Size {
        int width = 1;
        int height = 1;
        bool scaled() const { return scale < 1.0f; }
        float scale = 1.0f;
    };
    static Size For(int preferencePercent, int width, int height);
};

} // namespace Engine
