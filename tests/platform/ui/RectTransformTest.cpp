/*
 * Checks how RectTransform turns anchors, pivot, size delta and anchored position into a
 * rectangle, first in canvas units and then in screen pixels through the canvas's scaleFactor. The
 * tests build small trees under one canvas, change a layout value, a Transform or the screen size,
 * and read the result back. Literal coordinates rely on the starting screen of 1080 x 1920 at
 * scale 1, where units and pixels coincide. After a Screen::SetSize the expected values are
 * multiplied by the scale read afresh.
 */
#include "UiFixture.h"

#include "platform/math/Quaternion.h"

#include <cmath>

namespace Engine::Testing {
namespace {

class RectTransformTest : public UiFixture {};

struct ScreenCase {
    int width;
    int height;
};

// One layout with its expected result. The expectation is a function of the canvas size because
// that size differs between screens; a plain function pointer is enough since the lambdas capture
// nothing.
struct LayoutCase {
    const char* name;
    UiFixture::Layout layout;
    // The expected rectangle in canvas units, measured from the canvas's bottom-left corner
    // given the canvas size.
    Rect (*expected)(Vector2 canvas);
};

TEST_F(RectTransformTest, ScreenRectFollowsAnchorsAndPivotOnScaledScreens)
{
    // The first screen keeps the 9:16 shape of the default one, the second is taller, so both a
    // pure change of scale and a change of proportions are covered.
    const ScreenCase screens[] = {{540, 960}, {1080, 2400}};
    // A size is the anchor span plus sizeDelta, and the lower-left corner is the anchor plus
    // anchoredPosition minus pivot times size. For the top-right corner, x is c.x - 20 - 1 * 200 =
    // c.x - 220 and y is c.y - 30 - 1 * 100 = c.y - 130.
    const LayoutCase layouts[] = {
        {"stretched", Stretched(), [](Vector2 c) { return Rect(0, 0, c.x, c.y); }},
        {"stretched with a 50 unit margin", Stretched({-100, -100}), [](Vector2 c) { return Rect(50, 50, c.x - 100, c.y - 100); }},
        {"centred", Centred({200, 100}), [](Vector2 c) { return Rect(c.x / 2 - 100, c.y / 2 - 50, 200, 100); }},
        {"centred and moved", Centred({200, 100}, {30, -40}), [](Vector2 c) { return Rect(c.x / 2 - 70, c.y / 2 - 90, 200, 100); }},
        {"top-right corner", {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -30}},
         [](Vector2 c) { return Rect(c.x - 220, c.y - 130, 200, 100); }},
        {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}}, [](Vector2) { return Rect(10, 20, 200, 100); }},
        {"top bar stretched across", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 150}, {0, 0}},
         [](Vector2 c) { return Rect(0, c.y - 150, c.x, 150); }},
        {"pivot off the anchor", {{0.5f, 0}, {0.5f, 0}, {0, 0}, {80, 60}, {0, 0}}, [](Vector2 c) { return Rect(c.x / 2, 0, 80, 60); }},
    };

    Canvas* canvas = MakeCanvas();
    for (const ScreenCase& screen : screens) {
        Screen::SetSize(screen.width, screen.height);
        // Read after SetSize, as the factor depends on the screen; dividing the pixels by it gives
        // the canvas size in units.
        const float s = canvas->scaleFactor();
        const Vector2 canvasSize(screen.width / s, screen.height / s);
        for (const LayoutCase& c : layouts) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(screen.width) + " x " + std::to_string(screen.height));
            RectTransform* r = MakeRect(*canvas, c.name, c.layout);
            const Rect e = c.expected(canvasSize);
            EXPECT_EQ(r->ScreenRect(), Rect(e.x * s, e.y * s, e.width * s, e.height * s));
            EXPECT_EQ(r->rect().size(), e.size());
            // With pivot (1, 1) and size 200 x 100 the local rectangle starts at (-200, -100),
            // whatever the anchors are.
            EXPECT_EQ(r->rect().position(), -Vector2::Scale(c.layout.pivot, e.size())) << "rect() is relative to the pivot";
            Object::Destroy(r->gameObject());
        }
        Step();
    }
}

TEST_F(RectTransformTest, ChildrenAreLaidOutInTheirParentRectangle)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(*canvas, "Panel", {{0, 0}, {0, 0}, {0, 0}, {400, 300}, {100, 100}});
    RectTransform* inset = MakeRect(*panel, "Inset", Stretched({-20, -20}));
    RectTransform* badge = MakeRect(*inset, "Badge", {{1, 1}, {1, 1}, {0.5f, 0.5f}, {40, 40}, {0, 0}});

    // The panel covers 100 to 500 by 100 to 400. A size delta of -20 about a centred pivot takes
    // 10 from each side, which gives 110 to 490 by 110 to 390, and the badge is centred on that
    // upper right corner.
    EXPECT_EQ(inset->ScreenRect(), Rect(110, 110, 380, 280));
    EXPECT_EQ(badge->ScreenRect(), Rect(490 - 20, 390 - 20, 40, 40));

    // Growing the parent carries the stretched child and the corner-anchored badge with it.
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600);
    // The panel's anchors coincide, so the span is zero and the size delta is the size itself. Its
    // pivot is at the left edge, so the growth goes to the right: the inset's right edge moves
    // from 490 to 690.
    EXPECT_EQ(panel->sizeDelta(), Vector2(600, 300));
    EXPECT_EQ(inset->ScreenRect(), Rect(110, 110, 580, 280));
    EXPECT_EQ(badge->ScreenRect(), Rect(690 - 20, 390 - 20, 40, 40));

    inset->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
    // For stretched anchors the size delta is the wanted size less the parent's: 100 - 300 = -200.
    // The horizontal delta must stay at -20.
    EXPECT_EQ(inset->sizeDelta(), Vector2(-20, 100 - 300));
    EXPECT_EQ(inset->rect().height, 100.0f);
}

TEST_F(RectTransformTest, AnchoredPositionSurvivesAScreenChange)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* corner = MakeRect(*canvas, "Corner", {{1, 1}, {1, 1}, {1, 1}, {100, 100}, {-10, -10}});
    EXPECT_TRUE(Near(corner->ScreenRect().max(), Vector2(1070, 1910)));

    Screen::SetSize(1080, 2400);
    const float s = canvas->scaleFactor();
    // The offset is kept in canvas units, so the stored value must not change; on screen it
    // becomes 10 * s pixels from the new corner.
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -10));
    EXPECT_TRUE(Near(corner->ScreenRect().max(), Vector2(1080 - 10 * s, 2400 - 10 * s))) << "still in the top-right corner";
}

TEST_F(RectTransformTest, LocalPositionWrittenToTheTransformMovesTheRectangle)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* marker = MakeRect(*canvas, "Marker", Centred({100, 100}));
    // Markers and ship labels place themselves in canvas units from the centre.
    marker->transform()->SetLocalPosition({378, -864, 0});
    // Anchors and pivot are both central, so local and anchored positions agree. The centre lands
    // at (540 + 378, 960 - 864) = (918, 96).
    EXPECT_EQ(marker->anchoredPosition(), Vector2(378, -864));
    EXPECT_TRUE(Near(marker->ScreenRect().center(), Vector2(540 + 378, 960 - 864)));

    // The link also works the other way: writing the anchored position shows up in the Transform.
    marker->SetAnchoredPosition({10, 20});
    EXPECT_EQ(marker->transform()->localPosition(), Vector3(10, 20, 0));

    // Re-anchoring keeps the anchored position, so the rectangle moves with its new anchor.
    marker->SetAnchorMin({0, 0});
    // Between the two setters the anchors are apart and the rectangle is stretched, so it is
    // checked after both. The anchor is then the canvas's lower-left corner and the centre sits at
    // (10, 20).
    marker->SetAnchorMax({0, 0});
    EXPECT_EQ(marker->anchoredPosition(), Vector2(10, 20));
    EXPECT_TRUE(Near(marker->ScreenRect().center(), Vector2(10, 20)));
}

TEST_F(RectTransformTest, ScaleAndRotationOfTheTransformApply)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* label = MakeRect(*canvas, "Label", Centred({100, 40}, {100, 0}));
    label->transform()->SetLocalScale({2, 2, 2});
    // The pivot is at (640, 960). Doubling 100 x 40 about it gives 540 to 740 across and 920 to
    // 1000 up.
    EXPECT_EQ(label->ScreenRect(), Rect(540 + 100 - 100, 960 - 40, 200, 80)) << "scaled about the pivot";

    label->transform()->SetLocalScale({1, 1, 1});
    label->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(label->ScreenRect(), Rect(640 - 20, 960 - 50, 40, 100)) << "bounds of the turned rectangle";
    // Hit testing uses the turned shape: a point beyond the unturned width but inside the turned height.
    EXPECT_TRUE(label->ContainsScreenPoint({640, 1005}));
    // 685 is 45 from the pivot: inside the unturned half width of 50, outside the turned half
    // width of 20.
    EXPECT_FALSE(label->ContainsScreenPoint({685, 960}));

    label->transform()->SetLocalScale({0, 0, 0});
    // The point is the pivot itself, the one spot a zero-scaled rectangle still collapses onto,
    // and even that must miss.
    EXPECT_FALSE(label->ContainsScreenPoint({640, 960})) << "a collapsed rectangle takes no presses";
}

TEST_F(RectTransformTest, AuthoredLayoutPlacesTheRectangle)
{
    GameObject* root = BuildUi(R"({
        "name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 2}],
        "children": [{"name": "Money", "components": [
            {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
             "sizeDelta": [300, 90], "anchoredPosition": [-40, -60]}]}]})");
    auto* canvas = root->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder(), 2);
    auto* money = root->transform()->Find("Money")->GetComponent<RectTransform>();
    ASSERT_NE(money, nullptr);
    // With pivot (1, 1) the offset places the upper right corner at (1040, 1860); taking off 300 x
    // 90 gives the lower-left corner (740, 1770).
    EXPECT_EQ(money->ScreenRect(), Rect(1080 - 340, 1920 - 150, 300, 90));
}

TEST_F(RectTransformTest, RectangleOutsideACanvasHasNoScreenArea)
{
    GameObject* loose = Make("Loose");
    auto* r = loose->AddComponent<RectTransform>();
    r->SetSizeDelta({50, 60});
    // There is no parent rectangle to span, so the size is the size delta alone. Local geometry
    // works without a canvas; the screen queries answer with an empty Rect and false.
    EXPECT_EQ(r->rect().size(), Vector2(50, 60));
    EXPECT_EQ(r->rootCanvas(), nullptr);
    EXPECT_EQ(r->ScreenRect(), Rect());
    EXPECT_FALSE(r->ContainsScreenPoint({0, 0}));
}

TEST_F(RectTransformTest, ObjectWithoutRectanglePassesItsParentRectangleThrough)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(*canvas, "Panel", {{0, 0}, {0, 0}, {0, 0}, {400, 300}, {0, 0}});
    GameObject* group = Make("Group");
    group->transform()->SetParent(panel->transform(), false);
    group->transform()->SetLocalPosition({50, 0, 0});
    GameObject* childGo = Make("Child");
    childGo->transform()->SetParent(group->transform(), false);
    auto* child = childGo->AddComponent<RectTransform>();
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    child->SetSizeDelta({0, 0});

    // The child's direct parent has no RectTransform, so its anchors span the panel's 400 x 300,
    // shifted by the group's local x of 50.
    EXPECT_EQ(child->ScreenRect(), Rect(50, 0, 400, 300));
}

TEST_F(RectTransformTest, ReadingAChildTakesUpWritesToTheTransformsAboveIt)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(*canvas, "Panel", {{0, 0}, {0, 0}, {0, 0}, {400, 300}, {100, 100}});
    GameObject* group = Make("Group");
    group->transform()->SetParent(panel->transform(), false);
    group->transform()->SetLocalPosition({50, 0, 0});
    RectTransform* badge = MakeRect(*group->transform(), "Badge", {{1, 1}, {1, 1}, {0.5f, 0.5f}, {40, 40}, {0, 0}});
    // The panel's upper right corner is at (500, 400), and the group between them moves it to
    // (550, 400), where the badge is centred.
    EXPECT_EQ(badge->ScreenRect(), Rect(550 - 20, 400 - 20, 40, 40));
    EXPECT_EQ(canvas->GetComponent<RectTransform>()->ScreenRect(), Rect(0, 0, 1080, 1920)) << "the canvas covers the screen";

    // A panel dragged by writing its Transform: the badge follows on its next read, and that
    // read takes the move up into the panel's anchored position, so the panel keeps its place
    // from its corner when the screen changes before anything reads the panel itself.
    panel->transform()->SetLocalPosition(panel->transform()->localPosition() + Vector3(100, 50, 0));
    EXPECT_EQ(badge->ScreenRect(), Rect(650 - 20, 450 - 20, 40, 40));
    Screen::SetSize(1080, 2400);
    EXPECT_EQ(panel->anchoredPosition(), Vector2(200, 150));
    const float s = canvas->scaleFactor();
    // In canvas units the centre is the panel at (200, 150), plus the group's 50 across, plus the
    // 400 x 300 corner: (650, 450), then scaled to pixels.
    EXPECT_TRUE(Near(badge->ScreenRect().center(), Vector2(650 * s, 450 * s)));
}

} // namespace
} // namespace Engine::Testing
