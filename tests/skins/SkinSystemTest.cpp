/*
 * Builds a ship from an inline template that carries the skin system, applies numbered skins to
 * it, and compares the material names drawn on its rafts and crew with the expected ones. A test
 * gets its ship from MakeShip, grows it with Join and Board, and often reads it back through
 * Looks. That list must keep the order Dressed builds: the borders of all rafts first, then one
 * figure per crew member. The skin table spawned by the base fixture has to be in the scene when a
 * skin is looked up.
 */
#include "SkinFixture.h"

#include "platform/core/Debug.h"
#include "platform/core/GameException.h"
#include "platform/math/Random.h"
#include "skins/ShipSkin.h"

#include <string>
#include <vector>

namespace Velk::Skins {
namespace {

using Strings = std::vector<std::string>;

// One starting raft, a crew and a skin, and the scattering that runs at the ship's death.
constexpr const char* kShip = R"({
  "name": "Skinned",
  "components": [
    {
      "type": "Velk.Core.Ship",
      "Rafts": ["Raft"],
      "SavedSystems": [
        {"Name": "ConnectSystem", "FullName": "Velk.Core.ConnectSystem", "Module": "Velk.Core"},
        {"Name": "UnitSystem", "FullName": "Velk.Units.UnitSystem", "Module": "Velk.Units"},
        {"Name": "SkinSystem", "FullName": "Velk.Skins.SkinSystem", "Module": "Velk.Skins"},
        {"Name": "DisablingSystem", "FullName": "Velk.Core.DisablingSystem", "Module": "Velk.Core"}
      ]
    }
  ],
  "children": [{"$prefab": "Rafts/Raft", "name": "Raft"}]
})";

class SkinSystemTest : public Testing::SkinFixture {
protected:
    SkinSystemTest() { Engine::Resources::AddTemplate("Tests/SkinnedShip", kShip); }

    Core::Ship* MakeShip(const Engine::Vector3& at = {})
    {
        Core::Ship* ship = SpawnShip("Tests/SkinnedShip", at);
        // Runs a frame before handing the ship out, so tests work on a ship that has been through
        // its first update.
        Step();
        return ship;
    }
    // A free raft that touches the ship's starting raft and joins.
    Core::Raft* Join(Core::Ship& ship)
    {
        auto* debris = Spawn("Rafts/Raft", ship.WorldPosition() + Engine::Vector3(2.3f, 0, 0))->GetComponent<Core::Raft>();
        // Reports the contact by a direct call, so the join takes effect at once and callers can
        // check the raft without running a frame.
        ship.OnRaftConnect(ship.Rafts[0].get(), debris);
        return debris;
    }
    Units::Unit* Board(Core::Ship& ship, const char* unitTemplate)
    {
        auto* unit = Spawn(unitTemplate, ship.WorldPosition())->GetComponent<Units::Unit>();
        // A refused unit fails the test here but is still returned, so the caller carries on and
        // reports its own mismatches too.
        EXPECT_TRUE(unit->TryConnectTo(ship.GetSystem<Units::UnitSystem>(), ship.Rafts[0].get(), false)) << unitTemplate;
        return unit;
    }
    // Every raft the ship lists, then every crew member, as drawn.
    static Strings Looks(const Core::Ship& ship)
    {
        Strings out;
        for (const auto& raft : ship.Rafts)
            for (const std::string& border : Borders(*raft)) out.push_back(border);
        for (const Units::Unit* unit : Crew(ship)) out.push_back(Figure(*unit));
        return out;
    }
    // With 2 rafts and 1 unit this gives 2 * 4 = 8 border names followed by 1 figure name. Lists
    // are compared whole, so a missing border or an extra crew member fails as surely as a wrong
    // colour.
    static Strings Dressed(const std::string& border, const std::string& figure, int rafts, int units)
    {
        Strings out(static_cast<std::size_t>(rafts) * 4, border);
        out.insert(out.end(), static_cast<std::size_t>(units), figure);
        return out;
    }
    static SkinSystem* Skin(const Core::Ship& ship) { return ShipSkin::GetSkin(ship); }
};

TEST_F(SkinSystemTest, RaftsAndCrewThatJoinLaterWearTheShipsSkin)
{
    Core::Ship* ship = MakeShip();
    Skin(*ship)->ApplySkin(3);
    EXPECT_EQ(Borders(*ship->Rafts[0]), AllBorders(RaftSkin(3)));

    Core::Raft* debris = Join(*ship);
    EXPECT_EQ(Borders(*debris), AllBorders(RaftSkin(3)));
    for (const char* kind : {"Units/Soldier", "Units/StaticGun"})
        EXPECT_EQ(Figure(*Board(*ship, kind)), UnitSkin(3)) << kind;
}

TEST_F(SkinSystemTest, BeforeAnySkinIsAppliedJoinersKeepTheLookTheyCameWith)
{
    Core::Ship* ship = MakeShip();
    Join(*ship);
    Board(*ship, "Units/Soldier");
    EXPECT_EQ(Looks(*ship), Dressed(kFreeBorder, kFreeFigure, 2, 1));
}

TEST_F(SkinSystemTest, ANewChoiceRecoloursEveryRaftAndUnitAlreadyAboard)
{
    Core::Ship* ship = MakeShip();
    Skin(*ship)->ApplySkin(2);
    Join(*ship);
    Board(*ship, "Units/Soldier");
    Board(*ship, "Units/StaticGun");

    // Both rafts and both units are aboard by now, so this second call has to repaint 8 borders
    // and 2 figures that were already drawn with skin 2 or joined under it.
    Skin(*ship)->ApplySkin(5);
    EXPECT_EQ(Skin(*ship)->SkinMaterialID, 5);
    EXPECT_EQ(Looks(*ship), Dressed(RaftSkin(5), UnitSkin(5), 2, 2));
}

TEST_F(SkinSystemTest, AtTheShipsDeathItsRaftsTurnNeutralAndEachUnitWhenItDies)
{
    Core::Ship* ship = MakeShip();
    Skin(*ship)->ApplySkin(4);
    Join(*ship);
    Units::Unit* soldier = Board(*ship, "Units/Soldier");
    Units::Unit* gun = Board(*ship, "Units/StaticGun");

    // No frame runs between this call and the checks, so the borders must be neutral by the time
    // it returns.
    ship->Disable();
    for (const auto& raft : ship->Rafts) EXPECT_EQ(Borders(*raft), AllBorders(kFreeBorder)) << raft->gameObject()->name;
    // Living crew keep the colour until they die themselves.
    EXPECT_EQ(Figure(*soldier), UnitSkin(4));

    gun->SetHealty(0.0f);
    EXPECT_EQ(Figure(*gun), kFreeFigure);
    // A soldier is as likely to be hidden as to fall overboard; pick a draw that lets it fall in view.
    std::uint32_t seed = 1;
    // Looks for the first seed whose first draw is above 0.5. Testing a seed uses up that draw, so
    // the generator is set to the same seed again afterwards and the soldier's death meets the
    // same value.
    for (;; ++seed) {
        Engine::Random::InitState(seed);
        if (Engine::Random::value() > 0.5f) break;
    }
    Engine::Random::InitState(seed);
    soldier->SetHealty(0.0f);
    // Stops the test if the soldier was hidden after all, since the material check below is meant
    // for a figure that stays in view.
    ASSERT_TRUE(soldier->gameObject()->activeInHierarchy());
    EXPECT_EQ(Figure(*soldier), kFreeFigure);
}

TEST_F(SkinSystemTest, ASkinThatCannotBeFoundLeavesTheShipAsItIsAndSaysWhy)
{
    struct Case {
        const char* what;
        int index;
        bool dropTable;
        Engine::LogLevel level;
        const char* says;
    };
    // Each message names either the raft or the unit skin, yet borders and figures are both
    // expected to stay neutral in every case.
    const Case cases[] = {
        {"index past the table", 8, false, Engine::LogLevel::Error, "No raft skin 8 in the skin collector"},
        {"negative index", -1, false, Engine::LogLevel::Error, "No unit skin -1 in the skin collector"},
        // Last: the scene loses its table for good.
        {"no table in the scene", 2, true, Engine::LogLevel::Warning, "No skin collector in the scene"},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        if (c.dropTable) {
            Engine::Object::Destroy(table);
            Step();
        }
        // Moves 20 units on before each ship, giving x = 20, 40 and 60, so the ships of earlier
        // cases stay out of reach of the new one.
        Core::Ship* ship = MakeShip({x += 20.0f, 0, 0});
        Engine::LogCapture log;
        Skin(*ship)->ApplySkin(c.index);
        Join(*ship);
        Board(*ship, "Units/Soldier");
        EXPECT_EQ(Looks(*ship), Dressed(kFreeBorder, kFreeFigure, 2, 1)) << c.what;
        EXPECT_TRUE(log.Contains(c.level, c.says)) << c.what;
    }
}

TEST_F(SkinSystemTest, AShipWithoutACrewSystemHasOnlyItsRaftsPainted)
{
    Core::Ship* ship = SpawnShip("Ships/Ship");
    Step();
    // The system is added to a finished ship and used straight away, with no frame in between.
    ship->AddSystem<SkinSystem>()->ApplySkin(1);
    EXPECT_EQ(Borders(*ship->Rafts[0]), AllBorders(RaftSkin(1)));
}

TEST_F(SkinSystemTest, ShipSkinFindsTheSkinSystemOrSaysThereIsNone)
{
    Core::Ship* skinned = MakeShip();
    EXPECT_EQ(ShipSkin::GetSkin(*skinned), skinned->GetSystem<SkinSystem>());

    Core::Ship* plain = SpawnShip("Ships/Ship", {20, 0, 0});
    try {
        ShipSkin::GetSkin(*plain);
        // Reached only if GetSkin returns instead of throwing; without it a missing exception
        // would pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const GameException& e) {
        EXPECT_STREQ(e.what(), "No such system in ship");
    }
}

} // namespace
} // namespace Velk::Skins
