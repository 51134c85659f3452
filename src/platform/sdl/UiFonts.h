#pragma once

struct ImFont;

namespace Engine {

// The faces the window draws text with, loaded into Dear ImGui's font atlas: DejaVu Sans in
// regular, bold, oblique and bold oblique for game labels (rasterised large and scaled down,
// so one atlas serves every label size), and a small regular face for the console. Each face
// covers Latin and Cyrillic. Without the font files the labels fall back to ImGui's built-in
// face (Latin only) and a warning names the package to install.
class UiFonts {
public:
    // Call once after ImGui::CreateContext and before the first frame.
    void Load();

    ImFont* console() const { return console_; }
    ImFont* label(bool bold, bool italic) const;
    // The pixel size the label faces were rasterised at.
    static constexpr float kLabelPixels = 40.0f;

private:
    ImFont* console_ = nullptr;
    ImFont* faces_[4] = {};
};

} // namespace Engine
