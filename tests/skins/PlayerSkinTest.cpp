/*
 * Checks that the player's ship wears the skin saved in the settings, on its raft borders and on
 * its crew, and that the ship's systems must be listed in a working order. The choice has to be
 * stored before the ship is spawned, since the skin is expected after a single step.
 */
#include "SkinFixture.h"

#include "platform/core/GameException.h"
#include "skins/ShipSkin.h"

#include <optional>
#include <string>

namespace Velk::Skins {
namespace {

class PlayerSkinTest : public Testing::SkinFixture {};

TEST_F(PlayerSkinTest, ThePlayersShipWearsTheStoredSkinFromTheStart)
{
    struct Case {
        std::optional<int> stored;
        int worn;
    };
    float x = 0.0f;
    for (const Case& c : {Case{std::nullopt, 0}, Case{3, 3}, Case{7, 7}}) {
        // A new store for each case drops the previous choice; the case without a value leaves the
        // key unset and expects skin 0.
        Engine::Services::SetSettings(std::make_shared<Engine::MemorySettingsStore>());
        if (c.stored) UI::SavedProgress::SetActiveSkin(*c.stored);
        // Earlier ships stay in the scene, so each new one is placed 30 units further on, at 30,
        // 60 and 90.
        Core::Ship* player = SpawnShip("Ships/PlayerShip", {x += 30.0f, 0, 0});
        Step();

        EXPECT_EQ(ShipSkin::GetSkin(*player)->SkinMaterialID, c.worn);
        EXPECT_EQ(Borders(*player->Rafts[0]), AllBorders(RaftSkin(c.worn))) << c.worn;
        ASSERT_FALSE(Crew(*player).empty());
        for (const Units::Unit* unit : Crew(*player)) EXPECT_EQ(Figure(*unit), UnitSkin(c.worn)) << c.worn;
    }
}

TEST_F(PlayerSkinTest, NeedsTheSkinSystemListedBeforeIt)
{
    // PlayerSkin comes before the SkinSystem it depends on, so spawning has to fail with the
    // missing-system error.
    Engine::Resources::AddTemplate("Tests/PlayerSkinFirst", R"({
      "components": [{
        "type": "Velk.Core.Ship",
        "SavedSystems": [
          {"Name": "PlayerSkin", "FullName": "Velk.Skins.PlayerSkin", "Module": "Velk.Skins"},
          {"Name": "SkinSystem", "FullName": "Velk.Skins.SkinSystem", "Module": "Velk.Skins"}
        ]
      }]
    })");
    try {
        SpawnShip("Tests/PlayerSkinFirst");
        ADD_FAILURE() << "no error";
    } catch (const GameException& e) {
        EXPECT_STREQ(e.what(), "No such system in ship");
    }
}

} // namespace
} // namespace Velk::Skins
