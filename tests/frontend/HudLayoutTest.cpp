// The readouts that stay on screen during play never wrap and never leave the screen, at every
// window size the game is played at and every text size a player may choose: the money, the
// level and stage, the boss warning, a ship's label and the gain floaters, each filled with the
// longest text play gives it and laid out with the window's own font, shrinking and line
// breaking.
#include "frontend/SceneLabelsFixture.h"

#include "localization/LocalizationManager.h"
#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/sdl/TextLayout.h"
#include "platform/sdl/UiFonts.h"
#include "platform/sdl/UiPainter.h"
#include "platform/sdl/WindowSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/Floaters.h"

#include <imgui.h>

#include <cfloat>
#include <filesystem>

namespace Velk::Testing {
namespace {

constexpr float kLineHeight = Engine::TextLayout::kLineHeight;

constexpr float kTextScales[] = {1.0f, 2.0f, static_cast<float>(Engine::WindowSettings::kMaxTextScale) / 100.0f};

class HudLayoutTest : public SceneLabelsFixture {
protected:
    // Empty when the label shows on one line inside its box and the box inside the screen;
    // otherwise what goes wrong.
    std::string Misfit(const Engine::Text& text, float textScale, const WindowSize* window) const
    {
        if (!text.singleLine()) return "may wrap (not single-line)";
        const Engine::Rect box = text.rectTransform()->ScreenRect();
        if (window != nullptr && (box.x < -0.5f || box.y < -0.5f || box.x + box.width > window->width + 0.5f || box.y + box.height > window->height + 0.5f))
            return "its box leaves the " + std::to_string(window->width) + " x " + std::to_string(window->height) + " screen";
        float size = Engine::UiPainter::LabelPixels(text) * textScale;
        auto measure = [&](std::string_view s, bool bold, bool italic) {
            return fonts.label(bold, italic)->CalcTextSizeA(size, FLT_MAX, 0.0f, s.data(), s.data() + s.size()).x;
        };
        const auto runs = text.Runs();
        size *= Engine::TextLayout::ShrinkToFit(runs, box.width, box.height, size * kLineHeight, measure);
        const float line = size * kLineHeight;
        const auto placed = Engine::TextLayout::Place(runs, box.width, box.height, line, text.alignment(), measure);
        if (placed.empty()) return "nothing placed";
        for (const auto& run : placed) {
            if (run.y != placed.front().y) return "\"" + text.text() + "\" wraps";
            const float right = run.x + measure(run.text, run.bold, run.italic);
            if (run.x < -0.5f || right > box.width + 0.5f)
                return "\"" + run.text + "\" spans " + std::to_string(right - run.x) + " of " + std::to_string(box.width);
            if (run.y < -0.5f || run.y + line > box.height + 0.5f) return "\"" + text.text() + "\" is higher than its box";
        }
        // Shrunk below legibility would be wrapping by other means.
        if (size < 0.4f * Engine::UiPainter::LabelPixels(text))
            return "\"" + text.text() + "\" only fits at " + std::to_string(size) + " px";
        return {};
    }
};

TEST_F(HudLayoutTest, EveryReadoutStaysOnOneLineInsideTheScreenAtEverySupportedSize)
{
    if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
        GTEST_SKIP() << "the DejaVu fonts the window draws with are not installed (fonts-dejavu-core)";
    for (Engine::SystemLanguage language : {Engine::SystemLanguage::English, Engine::SystemLanguage::Russian, Engine::SystemLanguage::French}) {
        const std::string name(Engine::SystemLanguageName(language));
        SCOPED_TRACE(name);
        Engine::Application::SetSystemLanguage(language);
        Engine::SceneManager::LoadNow(*scene, 1);
        Frames(2);
        const auto* localization = Lamrik::Localization::LocalizationManager::SceneLocalization.get();
        ASSERT_NE(localization, nullptr);

        // A floater of each kind at its longest, over the player's ship.
        auto* floaters = Engine::GameObject::Find("Floaters")->GetComponent<UI::Floaters>();
        ASSERT_NE(floaters, nullptr);
        for (const char* key : {"FLOATRAFT", "FLOATCREW", "FLOATMONEY"})
            for (long long count : {1LL, 3LL, 5LL, 21LL, 99999LL}) floaters->Show(localization->GetLocalizetedPlural(key, count), {});

        struct Filled {
            std::string path;
            std::string text;
        };
        std::vector<Filled> filled = {
            {"Canvas/HUD/LevelCaption", localization->GetLocalizetedValue("LEVEL") + " 999"},
            {"Canvas/HUD/StageText", "5/5"},
            {"Canvas/TopBar/Money/Amount", "9999999"},
            {"Canvas/BossText", localization->GetLocalizetedValue("BOSSINCOMING")},
        };
        std::string labelPath;
        for (auto& object : Engine::Scene::Active().objects())
            if (!object->IsDestroying() && object->name == "Label" && object->transform()->parent() != nullptr &&
                object->transform()->parent()->gameObject()->name == "ShipLabels")
                labelPath = PathOf(*object);
        ASSERT_FALSE(labelPath.empty()) << "no ship label under the labels' holder";
        filled.push_back({labelPath + "/Name", "Player8888"});
        filled.push_back({labelPath + "/Stats/Healty", "99999"});
        filled.push_back({labelPath + "/Stats/Damage", "99999"});
        filled.push_back({labelPath + "/Distance/Meters", Lamrik::Localization::LocalizationManager::Fill(localization->GetLocalizetedValue("DISTANCE"), {"9999"})});
        for (const Filled& f : filled)
            if (Engine::Text* text = Label(f.path)) text->SetText(f.text);

        for (const WindowSize& window : kSizes) {
            Engine::Screen::SetSize(window.width, window.height);
            for (float textScale : kTextScales) {
                SCOPED_TRACE(std::to_string(window.width) + " x " + std::to_string(window.height) + ", text at " +
                             std::to_string(textScale));
                for (const Filled& f : filled)
                    if (const Engine::Text* text = Label(f.path)) {
                        const std::string misfit = Misfit(*text, textScale, &window);
                        EXPECT_TRUE(misfit.empty()) << f.path << ": " << misfit;
                    }
                ASSERT_EQ(floaters->Shown().size(), 15u);
                for (const auto& floater : floaters->Shown()) {
                    // A floater follows the point it names, which may be near an edge: only its
                    // text must fit its box.
                    const std::string misfit = Misfit(*floater.label->GetComponent<Engine::Text>(), textScale, nullptr);
                    EXPECT_TRUE(misfit.empty()) << "floater: " << misfit;
                }
            }
        }
    }
}

} // namespace
} // namespace Velk::Testing
