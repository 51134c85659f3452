#include "platform/sdl/UiFonts.h"

#include "platform/core/Debug.h"

#include <fontconfig/fontconfig.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>

namespace Engine {

namespace {
constexpr const char* kFamily = "DejaVu Sans";
// The labels are written in the languages the game is translated into: Latin and Cyrillic.
constexpr FcChar32 kCyrillicProbe = 0x0416;  // Ж
// Latin with its accents (French, and the Latin Extended-A letters of names typed in other
// languages), punctuation such as typographic quotes and dashes, and Cyrillic.
constexpr ImWchar kRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x0400, 0x052F, 0x2000, 0x206F, 0x20A0, 0x20BF, 0x2DE0, 0x2DFF, 0xA640, 0xA69F, 0};

// A configuration of our own rather than fontconfig's process-wide one: destroying it frees
// everything, where the global one keeps its caches until exit.
struct FontConfig {
    FcConfig* config = FcInitLoadConfigAndFonts();
    ~FontConfig()
    {
        if (config) FcConfigDestroy(config);
    }
    FontConfig() = default;
    FontConfig(const FontConfig&) = delete;
    FontConfig& operator=(const FontConfig&) = delete;
};

std::string Find(FcConfig* config, const std::string& family, bool bold, bool italic)
{
    if (!config) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // The generic family after the wanted one: fontconfig's substitute when that one is missing.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
    FcCharSet* cyrillic = FcCharSetCreate();
    FcCharSetAddChar(cyrillic, kCyrillicProbe);
    FcPatternAddCharSet(pattern, FC_CHARSET, cyrillic);
    // Dear ImGui reads TrueType and OpenType outlines only.
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    std::string path;
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            const std::string candidate = reinterpret_cast<const char*>(file);
            const bool readable = candidate.ends_with(".ttf") || candidate.ends_with(".otf") || candidate.ends_with(".TTF") ||
                                  candidate.ends_with(".OTF");
            if (readable && std::filesystem::exists(candidate)) path = candidate;
        }
        FcPatternDestroy(match);
    }
    FcCharSetDestroy(cyrillic);
    FcPatternDestroy(pattern);
    return path;
}

} // namespace

std::string UiFonts::FindFace(const std::string& family, bool bold, bool italic)
{
    FontConfig fonts;
    return Find(fonts.config, family, bold, italic);
}

void UiFonts::Load(float textScale)
{
    textScale_ = std::clamp(textScale, 0.5f, 3.0f);
    ImGuiIO& io = ImGui::GetIO();
    const ImWchar* ranges = kRanges;
    FontConfig fonts;
    const std::string regular = Find(fonts.config, kFamily, false, false);
    if (regular.empty()) {
        Debug::LogWarning("No TrueType font found through fontconfig; labels use a built-in Latin-only face. "
                          "Install the fonts-dejavu-core package.");
        console_ = io.Fonts->AddFontDefault();
        for (auto& f : faces_) f = console_;
        return;
    }
    if (std::filesystem::path(regular).filename().string().rfind("DejaVuSans", 0) != 0)
        Debug::LogWarning("DejaVu Sans is not installed; labels use " + regular + " (the fonts-dejavu-core package has DejaVu)");
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    console_ = io.Fonts->AddFontFromFileTTF(regular.c_str(), 16.0f * textScale_, &config, ranges);
    if (!console_) {
        Debug::LogWarning("Cannot read the font " + regular + "; text uses a built-in Latin-only face");
        console_ = io.Fonts->AddFontDefault();
        for (auto& f : faces_) f = console_;
        return;
    }
    for (int i = 0; i < 4; ++i) {
        const std::string path = i == 0 ? regular : Find(fonts.config, kFamily, (i & 1) != 0, (i & 2) != 0);
        ImFontConfig face;
        face.OversampleH = 1;
        face.OversampleV = 1;
        faces_[i] = path.empty() ? nullptr : io.Fonts->AddFontFromFileTTF(path.c_str(), kLabelPixels, &face, ranges);
        if (!faces_[i]) faces_[i] = i == 0 ? console_ : faces_[0];
    }
    io.FontDefault = console_;
}

ImFont* UiFonts::label(bool bold, bool italic) const { return faces_[(bold ? 1 : 0) + (italic ? 2 : 0)]; }

} // namespace Engine
