#include "platform/sdl/UiFonts.h"

#include "platform/core/Debug.h"

#include <imgui.h>

#include <filesystem>

namespace Engine {

namespace {
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
// Latin with its accents (French, and the Latin Extended-A letters of names typed in other
// languages), punctuation such as typographic quotes and dashes, and Cyrillic.
constexpr ImWchar kRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x0400, 0x052F, 0x2000, 0x206F, 0x20A0, 0x20BF, 0x2DE0, 0x2DFF, 0xA640, 0xA69F, 0};
constexpr const char* kFaces[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
} // namespace

void UiFonts::Load()
{
    ImGuiIO& io = ImGui::GetIO();
    const ImWchar* ranges = kRanges;
    const std::string regular = std::string(kFontDir) + kFaces[0];
    if (!std::filesystem::exists(regular)) {
        Debug::LogWarning("The DejaVu Sans font is missing (" + regular +
                          "); labels use a built-in Latin-only face. Install the fonts-dejavu-core package.");
        console_ = io.Fonts->AddFontDefault();
        for (auto& f : faces_) f = console_;
        return;
    }
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    console_ = io.Fonts->AddFontFromFileTTF(regular.c_str(), 16.0f, &config, ranges);
    for (int i = 0; i < 4; ++i) {
        const std::string path = std::string(kFontDir) + kFaces[i];
        ImFontConfig face;
        face.OversampleH = 1;
        face.OversampleV = 1;
        faces_[i] = std::filesystem::exists(path) ? io.Fonts->AddFontFromFileTTF(path.c_str(), kLabelPixels, &face, ranges) : nullptr;
        if (!faces_[i]) faces_[i] = i == 0 ? console_ : faces_[0];
    }
    io.FontDefault = console_;
}

ImFont* UiFonts::label(bool bold, bool italic) const { return faces_[(bold ? 1 : 0) + (italic ? 2 : 0)]; }

} // namespace Engine
