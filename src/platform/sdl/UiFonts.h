#pragma once

#include <string>

struct ImFont;

namespace Engine {

// The faces the window draws text with, loaded into Dear ImGui's font atlas: DejaVu Sans in
// regular, bold, oblique and bold oblique for game labels (rasterised large and scaled down,
// so one atlas serves every label size), and a small regular face for the console. Faces are
// found through fontconfig, so they are wherever the distribution keeps them; without DejaVu,
// fontconfig's nearest sans-serif face that covers Latin and Cyrillic stands in, and without any
// font file at all ImGui's built-in face (Latin only) does, with a warning naming the package.
class UiFonts {
public:
    // Call once after ImGui::CreateContext and before the first frame. `textScale` (a player
    // preference, 1 = as designed) enlarges every label and the console.
    void Load(float textScale = 1.0f);

    ImFont* console() const { return console_; }
    ImFont* label(bool bold, bool italic) const;
    float textScale() const { return textScale_; }
    // The pixel size the label faces were rasterised at.
    static constexpr float kLabelPixels = 40.0f;

    // The font file fontconfig offers for the family in that style, preferring faces with
    // Cyrillic; empty when fontconfig knows no font at all.
    static std::string FindFace(const std::string& family, bool bold, bool italic);

private:
    ImFont* console_ = nullptr;
    ImFont* faces_[4] = {};
    float textScale_ = 1.0f;
};

} // namespace Engine
