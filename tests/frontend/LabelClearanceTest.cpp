// World-space labels drawn around the fixed HUD, at every window size the game is played at: a
// ship's label never sits on the HUD's top or bottom pieces, gain floaters shown together do not
// print over one another, and none sits under the battle banner while it shows.
#include "frontend/SceneLabelsFixture.h"

#include "balance/LevelManager.h"
#include "core/Ship.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraFraming.h"
#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "ui/Floaters.h"
#include "utility/ShipDisplayer.h"

#include <cmath>
#include <iterator>
#include <vector>

namespace Velk::Testing {
namespace {

// The HUD pieces that stay on screen during play.
constexpr const char* kHudPieces[] = {"Canvas/TopBar/Money",    "Canvas/TopBar/SettingsButton", "Canvas/HUD/LevelCaption",
                                      "Canvas/HUD/StageText",   "Canvas/HUD/BossTimer",         "Canvas/BossText",
                                      "Canvas/InputCanvas/TapHint"};

std::string Describe(const Engine::Rect& r)
{
    return "[" + std::to_string(r.xMin()) + ", " + std::to_string(r.yMin()) + " .. " + std::to_string(r.xMax()) + ", " + std::to_string(r.yMax()) + "]";
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b)
{
    // Half a pixel of slack: boxes that only share an edge do not cover each other.
    return a.xMin() + 0.5f < b.xMax() && b.xMin() + 0.5f < a.xMax() && a.yMin() + 0.5f < b.yMax() && b.yMin() + 0.5f < a.yMax();
}

// The screen boxes of everything drawn under an object.
std::vector<Engine::Rect> Drawn(const Engine::GameObject& object)
{
    std::vector<Engine::Rect> boxes;
    if (!object.activeInHierarchy()) return boxes;
    for (const Engine::Graphic* g : object.GetComponentsInChildren<Engine::Graphic>())
        if (const Engine::Rect r = g->rectTransform()->ScreenRect(); g->enabled() && r.width > 0.0f && r.height > 0.0f) boxes.push_back(r);
    return boxes;
}

// A point on the sea seen at this screen pixel.
Engine::Vector3 SeaAt(const Engine::Camera& camera, Engine::Vector2 pixel, float seaLevel)
{
    const Engine::Ray ray = camera.ScreenPointToRay({pixel.x, pixel.y, 0.0f});
    return ray.GetPoint((seaLevel - ray.origin.y) / ray.direction.y);
}

class LabelClearanceTest : public SceneLabelsFixture {
protected:
    LabelClearanceTest()
    {
        if (Engine::PressCommand::CanPress("AcceptButton")) Press("AcceptButton");
        PressWhenReady("PlayButton");
        Frames(2);
        camera = Engine::Camera::main();
        // The test frames the shot itself.
        for (auto* framing : Engine::GameObject::Find("CameraRig")->GetComponentsInChildren<Engine::CameraFraming>()) framing->SetEnabled(false);
        floaters = Engine::GameObject::Find("Floaters")->GetComponent<UI::Floaters>();
    }

    // Moves the camera so that `point` shows at this share of the screen's height, mid-width.
    void Frame(const Engine::Vector3& point, float viewportY)
    {
        const Engine::Vector3 seen = SeaAt(*camera, {Engine::Screen::width() * 0.5f, Engine::Screen::height() * viewportY}, point.y);
        camera->transform()->Translate({point.x - seen.x, 0.0f, point.z - seen.z});
    }

    // Active or not, unlike GameObject::Find.
    static const Engine::GameObject* ByPath(const std::string& path)
    {
        for (auto& object : Engine::Scene::Active().objects())
            if (!object->IsDestroying() && PathOf(*object) == path) return object.get();
        return nullptr;
    }

    Engine::Camera* camera = nullptr;
    UI::Floaters* floaters = nullptr;
};

TEST_F(LabelClearanceTest, AShipLabelStaysOffTheHudWhereverItsShipIs)
{
    Core::Ship* player = Balance::LevelManager::Player();
    ASSERT_NE(player, nullptr);
    Engine::Transform* holder = Engine::GameObject::FindWithTag("HolderStats")->transform();
    const float pixels = holder->gameObject()->GetComponent<Engine::RectTransform>()->rootCanvas()->scaleFactor();

    enum class Player { Slides, Stays, Either };
    struct Case {
        const char* where;
        float viewportY;
        Player label;
    };
    // Under the top pieces, by the bottom hint, off the top and bottom edges (the label becomes
    // the distance read-out, held near the edge, on the HUD or not by the window's shape), and
    // mid-screen where the HUD is far.
    const Case cases[] = {{"under the top band", 0.93f, Player::Slides},
                          {"at the bottom edge", 0.01f, Player::Slides},
                          {"past the top edge", 1.3f, Player::Either},
                          {"past the bottom edge", -0.3f, Player::Either},
                          {"mid-screen", 0.5f, Player::Stays}};
    // Whether the player's label had to move, at one window size at least: a tall window leaves
    // more sea between the bands, so not every size puts the label on the HUD.
    bool slidAt[std::size(cases)] = {};
    for (const WindowSize& window : kSizes) {
        Engine::Screen::SetSize(window.width, window.height);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(window.width) + " x " + std::to_string(window.height) + ", ship " + c.where);
            Frame(player->WorldPosition(), c.viewportY);
            // Long enough for a label to settle where its ship puts it.
            Seconds(1.5f);
            std::vector<Engine::Rect> hud;
            for (const char* path : kHudPieces) {
                const Engine::GameObject* piece = ByPath(path);
                ASSERT_NE(piece, nullptr) << "no " << path;
                // A piece bands the screen from its inner edge out: a label beside or beyond it
                // is as much on the HUD as one on it.
                const float w = static_cast<float>(Engine::Screen::width());
                const float h = static_cast<float>(Engine::Screen::height());
                for (const Engine::Rect& r : Drawn(*piece))
                    hud.push_back(r.center().y > h * 0.5f ? Engine::Rect{-w, r.yMin(), 3.0f * w, 2.0f * h - r.yMin()}
                                                          : Engine::Rect{-w, -h, 3.0f * w, h + r.yMax()});
            }
            ASSERT_FALSE(hud.empty());

            bool playerSlid = false;
            bool playerFound = false;
            for (Engine::Transform* child : holder->children()) {
                const auto* displayer = child->gameObject()->GetComponent<Utility::ShipDisplayer>();
                if (displayer == nullptr || !child->gameObject()->activeInHierarchy()) continue;
                const float shift = (child->localPosition().y - displayer->Placed().y) * pixels;
                // Where its ship puts it, measured there.
                const Engine::Vector3 drawnAt = child->localPosition();
                child->SetLocalPosition(displayer->Placed());
                const std::vector<Engine::Rect> placedBoxes = Drawn(*child->gameObject());
                child->SetLocalPosition(drawnAt);
                bool placedOnHud = false;
                for (const Engine::Rect& placed : placedBoxes)
                    for (const Engine::Rect& piece : hud) placedOnHud = placedOnHud || Overlap(placed, piece);
                bool touchesEdge = false;
                for (const Engine::Rect& box : Drawn(*child->gameObject())) {
                    for (const Engine::Rect& piece : hud) {
                        EXPECT_FALSE(Overlap(box, piece)) << child->gameObject()->name << " drawn at " << Describe(box) << " over the HUD at " << Describe(piece);
                        touchesEdge = touchesEdge || std::abs(box.yMax() - piece.yMin()) < 1.0f || std::abs(box.yMin() - piece.yMax()) < 1.0f;
                    }
                }
                if (displayer->ship() == player) {
                    playerFound = true;
                    playerSlid = std::abs(shift) > 0.5f;
                }
                if (std::abs(shift) > 0.5f) {
                    // Moved only off the HUD, and no farther than its edge.
                    EXPECT_TRUE(placedOnHud) << "a label clear of the HUD was moved by " << shift << " px";
                    EXPECT_TRUE(touchesEdge) << "a label moved by " << shift << " px stops short of the HUD's edge";
                }
            }
            ASSERT_TRUE(playerFound) << "no label follows the player's ship";
            if (c.label == Player::Stays) {
                EXPECT_FALSE(playerSlid) << "the player's label moved with the HUD far away";
            }
            slidAt[&c - cases] = slidAt[&c - cases] || playerSlid;
        }
    }
    for (const Case& c : cases) {
        if (c.label == Player::Slides) {
            EXPECT_TRUE(slidAt[&c - cases]) << "the player's label was never on the HUD with its ship " << c.where << ": the case shows nothing";
        }
    }
}

TEST_F(LabelClearanceTest, FloatersShownTogetherStackInsteadOfOverlapping)
{
    struct Case {
        const char* what;
        float later;   // seconds between the two
        float apart;   // screen widths between their points
        bool stacked;  // whether the second is set above the first
    };
    const Case cases[] = {{"in the same frame at one point", 0.0f, 0.0f, true},
                          {"a moment later at one point", 0.15f, 0.0f, true},
                          {"just inside the stacking time", 0.45f, 0.0f, true},
                          {"in the same frame, across the screen", 0.0f, 0.5f, false}};
    for (const WindowSize& window : kSizes) {
        Engine::Screen::SetSize(window.width, window.height);
        Frames(1);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(window.width) + " x " + std::to_string(window.height) + ", two floaters " + c.what);
            Seconds(UI::Floaters::kLifetime + 0.1f);
            ASSERT_TRUE(floaters->Shown().empty());
            const float y = Engine::Screen::height() * 0.5f;
            const float x = Engine::Screen::width() * 0.25f;
            const Engine::Vector3 first = SeaAt(*camera, {x, y}, 0.0f);
            const Engine::Vector3 second = SeaAt(*camera, {x + c.apart * Engine::Screen::width(), y}, 0.0f);
            floaters->Show("+1 crew", first);
            Seconds(c.later);
            floaters->Show("+1 crew", second);
            ASSERT_EQ(floaters->Shown().size(), 2u);
            EXPECT_EQ(floaters->Shown()[1].lift > 0.0f, c.stacked) << "lift " << floaters->Shown()[1].lift;
            // Clear of each other for as long as both show.
            while (floaters->Shown().size() == 2) {
                const Engine::Rect a = floaters->Shown()[0].label->GetComponent<Engine::RectTransform>()->ScreenRect();
                const Engine::Rect b = floaters->Shown()[1].label->GetComponent<Engine::RectTransform>()->ScreenRect();
                ASSERT_FALSE(Overlap(a, b)) << Describe(a) << " and " << Describe(b) << " at age " << floaters->Shown()[1].age;
                Frames(1);
            }
        }
    }
}

TEST_F(LabelClearanceTest, FloatersStayBelowTheBattleBannerWhileItShows)
{
    Engine::GameObject* caption = Engine::GameObject::Find("Canvas")->transform()->Find("BattleBanner/Caption")->gameObject();
    for (const WindowSize& window : kSizes) {
        Engine::Screen::SetSize(window.width, window.height);
        Frames(1);
        SCOPED_TRACE(std::to_string(window.width) + " x " + std::to_string(window.height));
        Seconds(UI::Floaters::kLifetime + 0.1f);
        const Engine::Rect banner = caption->GetComponent<Engine::RectTransform>()->ScreenRect();
        const Engine::Vector3 under = SeaAt(*camera, banner.center(), 0.0f);

        // Without the banner up, a gain at that point is drawn across the banner's place.
        floaters->Show("+1 crew", under);
        ASSERT_EQ(floaters->Shown().size(), 1u);
        const Engine::Rect free = floaters->Shown()[0].label->GetComponent<Engine::RectTransform>()->ScreenRect();
        ASSERT_TRUE(Overlap(free, banner)) << "the floater at " << Describe(free) << " was never under the banner at " << Describe(banner);
        Seconds(UI::Floaters::kLifetime + 0.1f);

        // With it up, two gains there keep below it and apart.
        caption->SetActive(true);
        floaters->Show("+1 crew", under);
        floaters->Show("+1 raft", under);
        ASSERT_EQ(floaters->Shown().size(), 2u);
        while (!floaters->Shown().empty()) {
            std::vector<Engine::Rect> boxes;
            for (const auto& f : floaters->Shown()) boxes.push_back(f.label->GetComponent<Engine::RectTransform>()->ScreenRect());
            for (const Engine::Rect& box : boxes) ASSERT_FALSE(Overlap(box, banner)) << Describe(box) << " under the banner at " << Describe(banner);
            if (boxes.size() == 2) {
                ASSERT_FALSE(Overlap(boxes[0], boxes[1])) << Describe(boxes[0]) << " and " << Describe(boxes[1]);
            }
            Frames(1);
        }
        caption->SetActive(false);
    }
}

} // namespace
} // namespace Velk::Testing
