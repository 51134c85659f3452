/*
 * Checks the label that floats over a ship: where it sits on the canvas, what it shows, and when
 * it hides or goes away. A label is created as a child of its ship; on its first frame it moves
 * under the object tagged HolderStats and is placed at its goal, and from then on it glides a
 * share of the way per step. Goal and read-out derive from the ship's viewport point, so tests
 * place ships with Seen() and compare canvas units measured from the centre. Sweeping takes
 * OnClearCheckEvent followed by a Step().
 */
#include "core/CoreFixture.h"

#include "battle/CountStats.h"
#include "platform/camera/Camera.h"
#include "platform/content/Instantiate.h"
#include "platform/content/ProjectSettings.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/core/Debug.h"
#include "platform/core/GameException.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "units/UnitSystem.h"
#include "utility/ShipDisplayer.h"

#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace Velk::Utility {
namespace {

using Engine::Vector3;

// Ships on the sea under a camera looking straight down, and a screen-space canvas with the
// label holder. Ships are placed by the viewport point they should appear at.
class ShipDisplayerTest : public Core::Testing::CoreFixture {
protected:
    // Both the height of the camera over the sea and the depth passed to ViewportToWorldPoint().
    // Since the camera looks straight down, a point at depth 20 lies at y = 0, so the two uses
    // must share this value.
    static constexpr float kHeight = 20.0f;
    // Label positions on the 1080 x 1920 reference canvas.
    static constexpr float kAbove = 0.16f * 1920.0f;
    // Limits on how far from the centre a label may go: x stops at 378 on either side, y at 672
    // above and -864 below.
    static constexpr float kRight = 0.35f * 1080.0f;
    static constexpr float kTop = 0.35f * 1920.0f;
    static constexpr float kBottom = -0.45f * 1920.0f;

    ShipDisplayerTest()
    {
        Engine::ProjectSettings::Current().Apply();
        Engine::GameObject* eye = Make("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform()->SetPosition({0.0f, kHeight, 0.0f});
        eye->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
        camera = eye->AddComponent<Engine::Camera>();
        canvas = Make("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        holder = MakeHolder();
    }

    // Stretches the holder over the whole canvas, so a label's local position under it counts from
    // the canvas centre. Labels search for the tag, which lets a test destroy the holder and make
    // another.
    Engine::GameObject* MakeHolder()
    {
        Engine::GameObject* h = Make("Labels");
        h->transform()->SetParent(canvas->transform(), false);
        auto* rect = h->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        h->SetTag("HolderStats");
        return h;
    }

    // The sea point the camera shows at this viewport position.
    Vector3 Seen(float vx, float vy) const { return camera->ViewportToWorldPoint({vx, vy, kHeight}); }

    Core::Ship* ShipAt(const Vector3& position, const std::vector<Vector3>& rafts = {Vector3::zero()},
                       const std::vector<const Core::ShipSystemType*>& systems = {})
    {
        return MakeShip(systems, rafts, position, false);
    }

    // The authored label under the ship; `farInfo` false is the variant without the arrow.
    static ShipDisplayer* LabelOn(Core::Ship* ship, bool farInfo = true)
    {
        Engine::PrefabRef prefab = Engine::Resources::LoadTemplate("UI/ShipLabel");
        if (!farInfo) {
            // A copy of the JSON is edited, so the loaded template keeps its arrow for other
            // tests. The change has to be in the template before Instantiate(), since the label is
            // built from it.
            nlohmann::ordered_json root = prefab->root();
            for (auto& component : root["components"])
                if (component["type"] == "Velk.Utility.ShipDisplayer") component["_needShowFarInfo"] = false;
            prefab = std::make_shared<const Engine::Template>("UI/ShipLabelNoArrow", prefab->fileName(), root);
        }
        return Engine::Instantiate(prefab, ship->transform())->GetComponent<ShipDisplayer>();
    }

    void OneStep() { Step(1, Engine::Time::fixedDeltaTime()); }

    // The path starts at the label, as in "Stats/Healty", and must exist in the authored template
    // because TextOf() and Shown() use the result straight away.
    static Engine::Transform* Part(const ShipDisplayer* label, const char* path)
    {
        return label->transform()->Find(path);
    }
    static std::string TextOf(const ShipDisplayer* label, const char* path)
    {
        return Part(label, path)->GetComponent<Engine::Text>()->text();
    }
    static bool Shown(const ShipDisplayer* label, const char* path)
    {
        return Part(label, path)->gameObject()->activeSelf();
    }
    static Vector3 At(const ShipDisplayer* label) { return label->transform()->localPosition(); }

    Engine::Camera* camera = nullptr;
    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* holder = nullptr;
};

TEST_F(ShipDisplayerTest, OnItsFirstFrameItJoinsItsShipAndSitsAboveItUnderTheHolder)
{
    Core::Ship* ship = ShipAt(Seen(0.5f, 0.5f));
    ship->transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 30.0f, 0.0f));
    ShipDisplayer* label = LabelOn(ship);
    OneStep();

    ASSERT_TRUE(ship->HasSystem<ShipDisplayer>());
    EXPECT_EQ(ship->GetSystem<ShipDisplayer>(), label);
    EXPECT_EQ(label->transform()->parent(), holder->transform());
    EXPECT_NEAR(At(label).x, 0.0f, 1e-3f);
    EXPECT_NEAR(At(label).y, kAbove, 1e-2f);
    EXPECT_EQ(label->transform()->localScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(label->transform()->localRotation(), Engine::Quaternion::identity()) << "the ship's yaw stays behind";
    EXPECT_TRUE(Shown(label, "Stats"));
    EXPECT_FALSE(Shown(label, "Distance"));
}

TEST_F(ShipDisplayerTest, PlacedOnTheReferenceCanvasWithTheArrowAndDistanceWhenOffScreen)
{
    // On screen, y is (vy - 0.5 + 0.16) * 1920: 0.6 gives 0.26, while 0.8 gives 0.46 and is held
    // at 0.35. Off screen the 0.16 is dropped, so "far right" has y = 0. The distance is ten times
    // the way from the centre in viewport units, rounded: 1.5 gives 15m, and (0.75, 0.75) is 1.06
    // long and gives 11m. The arrow uses the same units, so that ship gets an even diagonal
    // although the canvas is not square.
    const struct {
        const char* what;
        float vx, vy;
        float x, y;
        const char* distance; // null while on screen
        Vector3 arrow;
    } cases[] = {
        {"centre", 0.5f, 0.5f, 0.0f, kAbove, nullptr, {}},
        {"a little up", 0.5f, 0.6f, 0.0f, 0.26f * 1920.0f, nullptr, {}},
        {"near the top: pinned", 0.5f, 0.8f, 0.0f, kTop, nullptr, {}},
        {"near the right edge: pinned", 0.95f, 0.5f, kRight, kAbove, nullptr, {}},
        {"far right", 2.0f, 0.5f, kRight, 0.0f, "15m", {1, 0, 0}},
        {"far left", -0.1f, 0.5f, -kRight, 0.0f, "6m", {-1, 0, 0}},
        {"far up", 0.5f, 1.5f, 0.0f, kTop, "10m", {0, 1, 0}},
        {"far down", 0.5f, -0.3f, 0.0f, kBottom, "8m", {0, -1, 0}},
        {"far up and right", 1.25f, 1.25f, kRight, kTop, "11m", Vector3(1, 1, 0).normalized()},
    };
    std::vector<ShipDisplayer*> labels;
    for (const auto& c : cases) labels.push_back(LabelOn(ShipAt(Seen(c.vx, c.vy))));
    OneStep();

    for (std::size_t i = 0; i < labels.size(); ++i) {
        const auto& c = cases[i];
        const ShipDisplayer* label = labels[i];
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(At(label).x, c.x, 1e-2f);
        EXPECT_NEAR(At(label).y, c.y, 1e-2f);
        const bool far = c.distance != nullptr;
        EXPECT_EQ(Shown(label, "Stats"), !far);
        EXPECT_EQ(Shown(label, "Distance"), far);
        if (!far) continue;
        EXPECT_EQ(TextOf(label, "Distance/Meters"), c.distance);
        const Vector3 pointing = Part(label, "Distance/Arrow")->right();
        EXPECT_NEAR(pointing.x, c.arrow.x, 0.01f);
        EXPECT_NEAR(pointing.y, c.arrow.y, 0.01f);
    }
}

TEST_F(ShipDisplayerTest, FollowsItsShipAShareOfTheWayEachStep)
{
    Core::Ship* ship = ShipAt(Seen(0.5f, 0.5f));
    ShipDisplayer* label = LabelOn(ship);
    OneStep();
    ship->transform()->SetPosition(Seen(0.5f, 0.6f));
    OneStep();
    const float goal = 0.26f * 1920.0f;
    // A step covers fixedDeltaTime * 8 of what is left; with a step of 0.02 s that would be 16% of
    // the 192 units between the two heights, about 31.
    const float share = Engine::Time::fixedDeltaTime() * 8.0f;
    EXPECT_NEAR(At(label).y, kAbove + (goal - kAbove) * share, 1e-2f);
    RunSeconds(3.0f);
    EXPECT_NEAR(At(label).y, goal, 1e-2f);
    EXPECT_NEAR(At(label).x, 0.0f, 1e-3f);
}

TEST_F(ShipDisplayerTest, TheReadOutAndArrowOfAShipThatJustLeftTheScreenDescribeWhereItIsNow)
{
    Core::Ship* ship = ShipAt(Seen(0.5f, 0.5f));
    ShipDisplayer* label = LabelOn(ship);
    RunSeconds(0.2f);
    // The label itself is still gliding from the centre, but the distance and arrow are taken from
    // the ship, so they match the "far right" row above at once.
    ship->transform()->SetPosition(Seen(2.0f, 0.5f));
    OneStep();
    EXPECT_EQ(TextOf(label, "Distance/Meters"), "15m");
    EXPECT_NEAR(Part(label, "Distance/Arrow")->right().x, 1.0f, 0.01f);
}

TEST_F(ShipDisplayerTest, TheAnchorAddsTheTouchedRaftsOverTheNumberOfRafts)
{
    // The sum of the touched rafts' offsets is divided by the number of rafts in the ship, not of
    // touched ones: (2 + 4) / 3 = 2, where a plain mean would be 3. The shift of -2 cancels this,
    // so the label should end above the screen centre in each case.
    const struct {
        const char* what;
        std::vector<Vector3> rafts;
        std::vector<int> touched;
        Vector3 shift; // of the ship from the screen centre
    } cases[] = {
        {"single raft: the ship's position", {{0, 0, 0}}, {}, {}},
        {"no rafts listed: the ship's position", {}, {}, {}},
        {"three rafts, two joins: (2 + 4) / 3 ahead", {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, {1, 2}, {-2, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Core::Ship* ship = ShipAt(Seen(0.5f, 0.5f) + c.shift, c.rafts);
        ShipDisplayer* label = LabelOn(ship);
        OneStep();
        for (int index : c.touched)
            ship->OnRaftConnect(ship->Rafts[static_cast<std::size_t>(index)].get(), MakeRaft({50, 0, 50}, false));
        RunSeconds(3.0f);
        EXPECT_NEAR(At(label).x, 0.0f, 0.05f);
        EXPECT_NEAR(At(label).y, kAbove, 0.05f);
    }
}

TEST_F(ShipDisplayerTest, ShowsTheShipsFiguresRoundedToWholeNumbers)
{
    Core::Ship* ship = ShipAt(Seen(0.5f, 0.5f), {Vector3::zero()},
                              {TypeOf<Units::UnitSystem>(), TypeOf<Battle::CountStats>()});
    auto* stats = ship->GetSystem<Battle::CountStats>();
    ShipDisplayer* label = LabelOn(ship);
    OneStep();
    // Halves round away from zero: 12.5 to 13 and 2.5 to 3, where rounding to even would give 12
    // and 2. -0.4 shows as 0 without a minus sign. The last row lies outside the range of int, so
    // the text cannot go through one; -1e20f is stored as -100000002004087734272, and that is what
    // appears.
    const struct {
        float health, damage;
        const char* shownHealth;
        const char* shownDamage;
    } cases[] = {
        {12.4f, 12.5f, "12", "13"},
        {0.5f, 2.5f, "1", "3"},
        {-0.4f, -2.5f, "0", "-3"},
        {1234.0f, 0.0f, "1234", "0"},
        {std::numeric_limits<float>::infinity(), -1e20f, "inf", "-100000002004087734272"},
    };
    for (const auto& c : cases) {
        stats->HealtyRawData = c.health;
        stats->DamageRawData = c.damage;
        Step(2, Engine::Time::fixedDeltaTime());
        EXPECT_EQ(TextOf(label, "Stats/Healty"), c.shownHealth) << c.health;
        EXPECT_EQ(TextOf(label, "Stats/Damage"), c.shownDamage) << c.damage;
    }
}

TEST_F(ShipDisplayerTest, WithoutTheFarInfoAnOffScreenShipShowsNothingButTheLabelStillMoves)
{
    ShipDisplayer* label = LabelOn(ShipAt(Seen(2.0f, 0.5f)), false);
    OneStep();
    EXPECT_FALSE(Shown(label, "Stats"));
    EXPECT_FALSE(Shown(label, "Distance"));
    EXPECT_EQ(TextOf(label, "Distance/Meters"), "0m") << "left as authored";
    EXPECT_NEAR(At(label).x, kRight, 1e-2f);
}

TEST_F(ShipDisplayerTest, NamedPlayerAndFourDigitsUntilTheStartScreenNamesIt)
{
    ShipDisplayer* label = LabelOn(ShipAt(Seen(0.5f, 0.5f)));
    const std::regex form("Player[0-8]{4}");
    // The name is there without a frame having run. Its digits go from 0 to 8; 9 does not occur.
    EXPECT_TRUE(std::regex_match(TextOf(label, "Name"), form)) << TextOf(label, "Name");

    std::string digits;
    for (int i = 0; i < 200; ++i) {
        label->SetRandomName();
        const std::string name = TextOf(label, "Name");
        ASSERT_TRUE(std::regex_match(name, form)) << name;
        digits += name.substr(6);
    }
    // 200 names give 800 digits. If they are drawn evenly, the chance that 0 or 8 is missing is
    // next to nothing, so finding both shows that both ends of the range are reachable.
    EXPECT_NE(digits.find('0'), std::string::npos);
    EXPECT_NE(digits.find('8'), std::string::npos);

    label->SetName("Captain Flint");
    EXPECT_EQ(TextOf(label, "Name"), "Captain Flint");
}

TEST_F(ShipDisplayerTest, HiddenWhenItsShipIsGoneOrSunkAndSweptByTheClearCheckOnceTheShipIsGoneOrInactive)
{
    enum class Fate { Afloat, Destroyed, Deactivated, Sunk };
    // Hiding and sweeping follow different conditions: a deactivated ship leaves its label visible
    // yet has it swept, while a sunk one hides the label but keeps it, as its object still exists
    // and is active.
    const struct {
        const char* what;
        Fate fate;
        bool hidden;
        bool swept;
    } cases[] = {
        {"afloat", Fate::Afloat, false, false},
        {"destroyed", Fate::Destroyed, true, true},
        {"deactivated", Fate::Deactivated, false, true},
        {"sunk, object still there", Fate::Sunk, true, false},
    };
    // A Ref turns false once its object is destroyed, which lets the checks below ask about swept
    // labels; raw pointers would dangle.
    std::vector<Engine::Ref<ShipDisplayer>> labels;
    std::vector<Core::Ship*> ships;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        ships.push_back(ShipAt(Seen(0.3f + 0.1f * static_cast<float>(i), 0.5f)));
        labels.emplace_back(LabelOn(ships.back()));
    }
    OneStep();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        switch (cases[i].fate) {
        case Fate::Afloat: break;
        case Fate::Destroyed: Engine::Object::Destroy(ships[i]->gameObject()); break;
        case Fate::Deactivated: ships[i]->gameObject()->SetActive(false); break;
        case Fate::Sunk: ships[i]->Disable(); break;
        }
    }
    Step(2, Engine::Time::fixedDeltaTime());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_TRUE(labels[i]) << "nothing is swept before a clear-check";
        EXPECT_EQ(labels[i]->gameObject()->activeSelf(), !cases[i].hidden);
    }

    // The event picks the labels to remove, and the Step() after it completes their destruction.
    ShipDisplayer::OnClearCheckEvent.Invoke();
    Step();
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(!labels[i], cases[i].swept) << cases[i].what;
    ShipDisplayer::OnClearCheckEvent.Invoke(); // the swept labels are no longer called
    Step();
    EXPECT_TRUE(labels[0]);
}

TEST_F(ShipDisplayerTest, WithoutAHolderTheLabelRefusesAndANewHolderIsFoundAgain)
{
    ShipDisplayer* first = LabelOn(ShipAt(Seen(0.5f, 0.5f)));
    OneStep();
    ASSERT_EQ(first->transform()->parent(), holder->transform());
    Engine::Object::Destroy(holder);
    Step();

    Core::Ship* ship = ShipAt(Seen(0.5f, 0.5f));
    ShipDisplayer* lost = LabelOn(ship);
    try {
        lost->Init(ship);
        ADD_FAILURE() << "no holder, yet placed";
    } catch (const GameException& e) {
        EXPECT_STREQ(e.what(), "No object that hold ship text. Add object in canvas with tag -HolderStats-");
    }
    // The refusal must leave the label where it was, still under its ship.
    EXPECT_EQ(lost->transform()->parent(), ship->transform());

    Engine::GameObject* fresh = MakeHolder();
    ShipDisplayer* found = LabelOn(ShipAt(Seen(0.5f, 0.5f)));
    Engine::LogCapture log;
    OneStep();
    EXPECT_EQ(found->transform()->parent(), fresh->transform());
}

TEST_F(ShipDisplayerTest, ThePlayerAndEnemyShipsCarryALabelWithTheirCrewsFigures)
{
    for (const char* path : {"Ships/PlayerShip", "Ships/EnemyShip"}) {
        SCOPED_TRACE(path);
        Engine::GameObject* go =
            Engine::Instantiate(Engine::Resources::LoadTemplate(path), Seen(0.5f, 0.5f), Engine::Quaternion::identity());
        auto* ship = go->GetComponent<Core::Ship>();
        Step(3, Engine::Time::fixedDeltaTime());
        ASSERT_TRUE(ship->HasSystem<ShipDisplayer>());
        const ShipDisplayer* label = ship->GetSystem<ShipDisplayer>();
        EXPECT_EQ(label->transform()->parent(), holder->transform());
        const float health = ship->GetSystem<Battle::CountStats>()->Healty();
        EXPECT_GT(health, 0.0f) << "the starting crew is aboard";
        // The cast cuts the fraction off while the label rounds, so the two agree only while the
        // crew's health has a fraction below one half.
        EXPECT_EQ(TextOf(label, "Stats/Healty"), std::to_string(static_cast<int>(health)));
        Engine::Object::Destroy(go);
        Step();
    }
}

} // namespace
} // namespace Velk::Utility
