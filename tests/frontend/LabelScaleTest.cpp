// A label drawn larger by its own scale (every ship label is shown at twice its authored size)
// gets its text larger with its box: the painted glyphs take the same share of the box at every
// scale, so a scaled label reads as the same label, only bigger.
#include "frontend/SceneLabelsFixture.h"

#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/sdl/UiPainter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>

namespace Velk::Testing {
namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// Where the drawn text lies, as shares of its label's box (left, top, width, height).
struct Share {
    float left = 0.0f, top = 0.0f, width = 0.0f, height = 0.0f;
};

class LabelScaleTest : public SceneLabelsFixture {
protected:
    LabelScaleTest() { Engine::Screen::SetSize(kWidth, kHeight); }

    // Paints the label alone, one screen pixel per point, and measures its glyphs against its box.
    Share Paint(const Engine::Text& text) const
    {
        ImDrawList list(ImGui::GetDrawListSharedData());
        list._ResetForNewFrame();
        list.PushClipRect(ImVec2(-FLT_MAX, -FLT_MAX), ImVec2(FLT_MAX, FLT_MAX));
        list.PushTextureID(ImGui::GetIO().Fonts->TexID);
        Engine::UiPainter(fonts).DrawTree(list, *text.transform(), 1.0f, kHeight, 0.0f);
        if (list.VtxBuffer.Size == 0) {
            ADD_FAILURE() << "\"" << text.text() << "\" drew nothing";
            return {};
        }
        ImVec2 lo(FLT_MAX, FLT_MAX), hi(-FLT_MAX, -FLT_MAX);
        for (const ImDrawVert& v : list.VtxBuffer) {
            lo = ImVec2(std::min(lo.x, v.pos.x), std::min(lo.y, v.pos.y));
            hi = ImVec2(std::max(hi.x, v.pos.x), std::max(hi.y, v.pos.y));
        }
        const Engine::Rect box = text.rectTransform()->ScreenRect();
        const float boxTop = static_cast<float>(kHeight) - (box.y + box.height);
        return {(lo.x - box.x) / box.width, (lo.y - boxTop) / box.height, (hi.x - lo.x) / box.width, (hi.y - lo.y) / box.height};
    }
};

TEST_F(LabelScaleTest, AShipLabelsTextScalesWithItsBox)
{
    if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
        GTEST_SKIP() << "the DejaVu fonts the window draws with are not installed (fonts-dejavu-core)";
    Engine::SceneManager::LoadNow(*scene, 1);
    Frames(2);
    Engine::Transform* label = nullptr;
    for (auto& object : Engine::Scene::Active().objects())
        if (!object->IsDestroying() && object->name == "Label" && object->transform()->parent() != nullptr &&
            object->transform()->parent()->gameObject()->name == "ShipLabels")
            label = object->transform();
    ASSERT_NE(label, nullptr) << "no ship label under the labels' holder";
    const std::string path = PathOf(*label->gameObject());

    // A name that fits as it is, one long enough to be drawn smaller, and the health figure.
    const struct {
        const char* part;
        const char* text;
    } cases[] = {{"Name", "Player8"}, {"Name", "Player88888888888888"}, {"Stats/Healty", "999"}};
    for (const auto& c : cases) {
        Engine::Text* text = Label(path + "/" + c.part);
        ASSERT_NE(text, nullptr);
        text->SetText(c.text);
        label->SetLocalScale({1.0f, 1.0f, 1.0f});
        const Share plain = Paint(*text);
        for (float scale : {2.0f, 1.5f, 3.0f}) {
            SCOPED_TRACE(std::string(c.part) + " \"" + c.text + "\" at " + std::to_string(scale) + "x");
            label->SetLocalScale({scale, scale, scale});
            const Share scaled = Paint(*text);
            EXPECT_NEAR(scaled.width, plain.width, 0.02f);
            EXPECT_NEAR(scaled.height, plain.height, 0.04f);
            EXPECT_NEAR(scaled.left, plain.left, 0.02f);
            EXPECT_NEAR(scaled.top, plain.top, 0.04f);
        }
    }
}

} // namespace
} // namespace Velk::Testing
