/*
 * Loads the authored special rafts, joins them to the authored player ship and checks that their
 * components are connected to the right parts. The constructor prepares the ship; JoinTemplate
 * spawns a raft, gives it a frame and then reports the contact, so the raft is initialised before
 * the ship takes it in.
 */
#include "SpecFixture.h"

#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/math/Quaternion.h"
#include "specialization/HarpSpec.h"
#include "specialization/SpecWithStaticUnit.h"
#include "specialization/TowerSpec.h"
#include "specialization/VentSpec.h"

#include <algorithm>

namespace Velk::TileSpecialization::Testing {
namespace {

// The authored special rafts, joined to the authored player ship the way debris joins.
class SpecialRaftTemplateTest : public SpecFixture {
protected:
    SpecialRaftTemplateTest()
    {
        // Cleared before and after each test, so templates are loaded afresh here and none stay
        // cached for later tests.
        Engine::Resources::ClearCache();
        player = Spawn("Ships/PlayerShip", {})->GetComponent<Core::Ship>();
        Step();
    }
    ~SpecialRaftTemplateTest() override { Engine::Resources::ClearCache(); }

    static Engine::GameObject* Spawn(const char* path, const Engine::Vector3& at)
    {
        return Engine::Instantiate(Engine::Resources::LoadTemplate(path), at, Engine::Quaternion::identity());
    }
    Core::Raft* JoinTemplate(const char* path, const Engine::Vector3& at)
    {
        auto* raft = Spawn(path, at)->GetComponent<Core::Raft>();
        Step(); // first frames of what the raft carries
        Join(player, raft);
        return raft;
    }

    Core::Ship* player = nullptr;
};

TEST_F(SpecialRaftTemplateTest, GunRaftBringsItsGunIntoTheCrewAndNothingElseBoards)
{
    // The authored ship may already have a crew, so only the difference is checked: exactly one
    // more member means the gun boarded alone.
    const std::size_t crewBefore = player->GetSystem<Units::UnitSystem>()->Units.size();
    Core::Raft* raft = JoinTemplate("Rafts/GunRaft", {2.3f, 0, 0});
    Units::StaticUnit* gun = raft->GetComponent<SpecWithStaticUnit>()->StaticInf();
    ASSERT_NE(gun, nullptr);
    const auto& units = player->GetSystem<Units::UnitSystem>()->Units;
    EXPECT_EQ(units.size(), crewBefore + 1);
    EXPECT_TRUE(std::any_of(units.begin(), units.end(), [gun](const auto& u) { return u.get() == gun; }));
    EXPECT_NE(gun->RotationObject(), nullptr) << "the gun turns its turret";
    EXPECT_FLOAT_EQ(gun->Damage(), 0.0f) << "the ship's stats deal the damage";
}

TEST_F(SpecialRaftTemplateTest, VentTowerAndHarpoonAreWiredToTheirParts)
{
    auto* movement = player->GetSystem<Core::MovementSystem>();
    // Read before the vent joins, as the baseline for its bonus of 1.
    const float speed = movement->Speed();
    Core::Raft* vent = JoinTemplate("Rafts/VentRaft", {2.3f, 0, 0});
    EXPECT_FLOAT_EQ(movement->Speed(), speed + 1.0f);
    EXPECT_NE(vent->GetComponent<VentSpec>()->Rotator(), nullptr);

    Core::Raft* tower = JoinTemplate("Rafts/TowerRaft", {-2.3f, 0, 0});
    Engine::Transform* turret = tower->GetComponent<TowerSpec>()->Turret();
    ASSERT_NE(turret, nullptr);
    EXPECT_FALSE(turret->gameObject()->activeSelf()) << "hidden until a battle starts";
    // The vent and the tower have both joined by now, so a single entry means that only one of
    // them is registered for battles.
    EXPECT_EQ(Specials(player)->Battles.size(), 1u);

    Core::Raft* harpoon = JoinTemplate("Rafts/HarpoonRaft", {0, 0, 2.3f});
    auto* harp = harpoon->GetComponent<HarpSpec>();
    EXPECT_NE(harp->Transf(), harpoon->transform()) << "pulls to its own point";
    // The mask holds a bit, not the layer number: layer 8, for example, would give 1 << 8 = 256.
    EXPECT_EQ(harp->UnitLayerMask().value, 1 << Engine::LayerMask::NameToLayer("Unit"));
}

} // namespace
} // namespace Velk::TileSpecialization::Testing
