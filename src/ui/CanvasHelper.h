#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/Rect.h"

namespace Velk::UI {

// Fits its own UI rectangle to the screen's safe area (clear of notches and rounded corners),
// and fits it again when the window or the safe area changes.
class CanvasHelper : public Engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

    // The anchors that make a full-stretch rectangle cover `safe` on a screen of that size.
    static Engine::Rect SafeAnchors(const Engine::Rect& safe, float screenWidth, float screenHeight);

private:
    void Fit();
    Engine::Rect fitted_;
    float width_ = 0.0f, height_ = 0.0f;
};

} // namespace Velk::UI
