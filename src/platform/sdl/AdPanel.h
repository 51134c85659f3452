#pragma once

namespace Engine {

class AdMediation;
class UiFonts;

// The full-screen stand-in for an advertisement while the ad client shows one: a dark panel
// that swallows every press, a countdown of the seconds left, and a close control that works
// once the client allows closing (closing early forfeits a reward, as the client decides).
class AdPanel {
public:
    explicit AdPanel(const UiFonts& fonts) : fonts_(fonts) {}
    // Builds the panel for this ImGui frame when an advertisement is showing; returns whether it did.
    bool Draw(AdMediation& ads);

private:
    const UiFonts& fonts_;
};

} // namespace Engine
