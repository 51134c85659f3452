// Every label of the game scene, in every shipped language, laid out with the window's own font
// and line breaking, must fit its rectangle: no line wider than the box, no lines below it.
// Labels the code fills at run time are measured with the longest text they are given in play.
#include "frontend/SceneLabelsFixture.h"

#include "localization/LocalizationManager.h"
#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/sdl/TextLayout.h"
#include "platform/sdl/UiFonts.h"
#include "platform/sdl/UiPainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <imgui.h>

#include <cfloat>
#include <filesystem>

namespace Velk::Testing {
namespace {

// Line height as a multiple of the label's pixel size, so it shrinks together with the text.
constexpr float kLineHeight = Engine::TextLayout::kLineHeight;

// Misfit lays one label out and describes the first run that leaves its box; the test applies it
// to the labels as the scene loads them, then again after filling in the longest run-time texts.
class TextFitTest : public SceneLabelsFixture {
protected:
    // Sets the screen before the test loads the scene, since the boxes are measured in screen
    // pixels and the label size has to belong to the same screen.
    TextFitTest() { Engine::Screen::SetSize(1080, 1920); }

    // Empty when the label fits; otherwise what sticks out.
    std::string Misfit(const Engine::Text& text) const
    {
        const Engine::RectTransform* rect = text.rectTransform();
        if (rect == nullptr || text.text().empty()) return {};
        const Engine::Rect box = rect->ScreenRect();
        float size = Engine::UiPainter::LabelPixels(text);
        // Captures size by reference on purpose. ShrinkToFit measures at the full size, and once
        // size has been multiplied by the share it returns, the same lambda measures at the shrunk
        // size for Place and for the check below. Captured by value, it would go on reporting the
        // unshrunk widths.
        auto measure = [&](std::string_view s, bool bold, bool italic) {
            return fonts.label(bold, italic)->CalcTextSizeA(size, FLT_MAX, 0.0f, s.data(), s.data() + s.size()).x;
        };
        // A single-line label is drawn smaller rather than wrapped, as the window's painter does.
        if (text.singleLine()) size *= Engine::TextLayout::ShrinkToFit(text.Runs(), box.width, box.height, size * kLineHeight, measure);
        // Taken after the shrinking, so a single-line label is placed with the reduced line
        // height.
        const float line = size * kLineHeight;
        const auto placed = Engine::TextLayout::Place(text.Runs(), box.width, box.height, line, text.alignment(), measure);
        for (const auto& run : placed) {
            const float right = run.x + measure(run.text, run.bold, run.italic);
            // Half a pixel of slack on each side absorbs rounding: in a box 100 wide, a run may
            // end at 100.5 but not at 101. The left edge is checked too, because centred or
            // right-aligned text that is too wide can start before 0.
            if (run.x < -0.5f || right > box.width + 0.5f)
                return "\"" + run.text + "\" spans " + std::to_string(right - run.x) + " of " + std::to_string(box.width) + " wide";
            // The run's y is the top of its line, so the full line height is added to find the
            // bottom. The message gives the height of the whole block, from the first line to the
            // last.
            if (run.y < -0.5f || run.y + line > box.height + 0.5f)
                return "\"" + text.text() + "\" needs " + std::to_string(placed.back().y + line - placed.front().y) + " of " +
                       std::to_string(box.height) + " high";
        }
        return {};
    }
};

TEST_F(TextFitTest, EveryLabelFitsItsBoxInEveryShippedLanguage)
{
    // Widths depend on the font, so without it the measurements would say nothing about the real
    // window and the test is skipped.
    if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
        GTEST_SKIP() << "the DejaVu fonts the window draws with are not installed (fonts-dejavu-core)";
    const std::string longestName = "Player8888";
    // The language is set before the scene is loaded, and the scene is loaded anew for each
    // language, which also discards the texts the previous pass wrote into the labels.
    for (Engine::SystemLanguage language : {Engine::SystemLanguage::English, Engine::SystemLanguage::Russian, Engine::SystemLanguage::French}) {
        const std::string name(Engine::SystemLanguageName(language));
        SCOPED_TRACE(name);
        Engine::Application::SetSystemLanguage(language);
        Engine::SceneManager::LoadNow(*scene, 1);
        Frames(2);
        const auto* localization = Lamrik::Localization::LocalizationManager::SceneLocalization.get();
        ASSERT_NE(localization, nullptr);
        // Guards against measuring one language three times: the loaded table has to be the one
        // asked for.
        ASSERT_EQ(localization->Lang()->name, name);

        // What play puts into the labels the code fills, at its longest.
        const std::string level = localization->GetLocalizetedValue("LEVEL") + " 99";
        struct Filled {
            const char* path;
            std::string text;
        };
        // A path may be listed more than once, as the score title is; each text is then set and
        // measured in turn.
        std::vector<Filled> filled = {
            {"Canvas/HUD/LevelCaption", level},
            {"Canvas/StartScreen/Level", level},
            {"Canvas/StartScreen/NameField/Text", longestName},
            {"Canvas/StartScreen/Progress/Clevel/Text", "99"},
            {"Canvas/StartScreen/Progress/Nlevel/Text", "100"},
            {"Canvas/TopBar/Money/Amount", "99999"},
            {"Canvas/HUD/StageText", "5/5"},
            {"Canvas/ScoreMenu/Title", localization->GetLocalizetedValue("STAGECLEAR")},
            {"Canvas/ScoreMenu/NextButton/Caption", localization->GetLocalizetedValue("SURRENDER")},
            {"Canvas/ScoreMenu/Rewards/RewardMoney/Amount", "1000$"},
        };
        // Plural forms differ in length by count. Russian, for instance, uses one form for 1,
        // another for 2 to 4 and a third for 0 and 5, so the range 0 to 5 reaches them all.
        for (int stage = 0; stage <= 5; ++stage)
            filled.push_back({"Canvas/StartScreen/Progress/StageText", localization->GetLocalizetedPlural("STAGESCLEARED", stage)});
        filled.push_back({"Canvas/ScoreMenu/Title", localization->GetLocalizetedValue("DEFEAT")});
        for (const char* key : {"BATTLESTART", "BATTLEWON", "DEFEAT"})
            filled.push_back({"Canvas/BattleBanner/Caption", localization->GetLocalizetedValue(key)});

        int measured = 0;
        for (auto& object : Engine::Scene::Active().objects()) {
            if (object->IsDestroying()) continue;
            for (const Engine::Text* text : object->GetComponents<Engine::Text>()) {
                if (text->canvas() == nullptr) continue;
                ++measured;
                const std::string misfit = Misfit(*text);
                EXPECT_TRUE(misfit.empty()) << PathOf(*object) << ": " << misfit;
            }
        }
        // Without a lower bound, a scene that failed to load its labels would pass with nothing
        // measured.
        EXPECT_GT(measured, 60) << "the scene's labels were not found";
        // Runs after the pass over the loaded texts, because SetText overwrites them.
        for (const Filled& f : filled) {
            Engine::Text* text = Label(f.path);
            // Label has already recorded a failure for a missing path; moving on lets the other
            // labels still be measured.
            if (text == nullptr) continue;
            text->SetText(f.text);
            const std::string misfit = Misfit(*text);
            EXPECT_TRUE(misfit.empty()) << f.path << ": " << misfit;
        }
    }
}

} // namespace
} // namespace Velk::Testing
