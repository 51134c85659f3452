/*
 * Checks that enemies wear any skin except the player's, first through the function that picks the
 * skin and then on spawned ships with their rafts and crew.
 */
#include "SkinFixture.h"

#include "skins/RandomSkinToShip.h"
#include "skins/ShipSkin.h"
#include "skins/SkinCollector.h"

#include <set>

namespace Velk::Skins {
namespace {

class RandomSkinToShipTest : public Testing::SkinFixture {};

TEST_F(RandomSkinToShipTest, EveryDrawGivesOneOfTheSkinsThePlayerIsNotWearing)
{
    constexpr int n = SkinCollector::kSkinCount;
    for (int player = 0; player < n; ++player) {
        std::set<int> others;
        // Draws run from 1 to n - 1. With 8 skins these 7 draws must give 7 different results, so
        // no skin is favoured and none is left out.
        for (int draw = 1; draw < n; ++draw) others.insert(RandomSkinToShip::EnemySkin(player, draw));
        EXPECT_EQ(others.size(), static_cast<std::size_t>(n - 1)) << player;
        EXPECT_FALSE(others.contains(player)) << player;
        // The set is sorted, so its first and last elements are the smallest and largest skin and
        // bound all the others.
        EXPECT_TRUE(*others.begin() >= 0 && *others.rbegin() < n) << player;
    }
}

TEST_F(RandomSkinToShipTest, WithTheLastSkinStoredEnemiesWearTheOtherSevenAndTheirCrewToo)
{
    UI::SavedProgress::SetActiveSkin(7);
    std::set<int> seen;
    // With even draws, one given skin out of seven is missed by all 60 spawns only about once in
    // ten thousand runs.
    for (int i = 0; i < 60; ++i) {
        Core::Ship* enemy = SpawnShip("Ships/EnemyShip");
        Step();
        const int id = ShipSkin::GetSkin(*enemy)->SkinMaterialID;
        seen.insert(id);
        ASSERT_TRUE(id >= 0 && id <= 6) << id;
        EXPECT_EQ(Borders(*enemy->Rafts[0]), AllBorders(RaftSkin(id)));
        for (const Units::Unit* unit : Crew(*enemy)) EXPECT_EQ(Figure(*unit), UnitSkin(id));
        Engine::Object::Destroy(enemy->gameObject());
        Step();
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

} // namespace
} // namespace Velk::Skins
