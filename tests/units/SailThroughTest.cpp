#include "UnitsFixture.h"

#include "core/Container.h"
#include "core/MovementSystem.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/math/Random.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Velk::Units::Testing {
namespace {

// A crewed ship from the templates wanders for a while through a sea strewn with debris and
// castaways, losing a crewman now and then; whatever the draw, the ship must come out whole.
class SailThroughTest : public UnitsFixture {
protected:
    SailThroughTest()
    {
        Engine::Resources::ClearCache();
        Core::MovementSystem::GlobalLock = false;
        // Past this the movement turns the ship back towards the middle of the strewn sea.
        Core::MovementSystem::AreaSize = 14.0f;
    }
    ~SailThroughTest() override { Engine::Resources::ClearCache(); }

    using Spot = std::pair<int, int>;

    // Debris and castaways on a jittered 4-unit grid around the ship, never on top of each other.
    void StrewTheSea()
    {
        for (int gx = -4; gx <= 4; ++gx) {
            for (int gz = -4; gz <= 4; ++gz) {
                if (std::abs(gx) <= 1 && std::abs(gz) <= 1) continue; // room around the ship
                const float draw = Engine::Random::value();
                if (draw < 0.2f) continue;
                const Engine::Vector3 at(4.0f * static_cast<float>(gx) + Engine::Random::Range(-0.8f, 0.8f), 0.0f,
                                         4.0f * static_cast<float>(gz) + Engine::Random::Range(-0.8f, 0.8f));
                const char* what = draw < 0.6f ? "Rafts/Raft" : "Units/Soldier";
                Engine::Instantiate(Engine::Resources::LoadTemplate(what), at, Engine::Quaternion::identity());
            }
        }
    }

    // Sails for `seconds` at full speed, a new heading each second, and loses a random crewman
    // every fifth.
    void Wander(Core::Ship* ship, int seconds)
    {
        auto* movement = ship->GetSystem<Core::MovementSystem>();
        for (int s = 0; s < seconds; ++s) {
            const Engine::Vector2 heading = Engine::Random::insideUnitCircle();
            movement->SetDirection(Engine::Vector3(heading.x, 0.0f, heading.y).normalized());
            if (s % 5 == 4 && !Crew(ship)->Units.empty()) {
                const auto& units = Crew(ship)->Units;
                units[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(units.size())))]->Die();
            }
            RunSeconds(1.0f);
        }
        movement->SetDirection({0, 0, 0});
        RunSeconds(1.0f); // joins settle (the pop), falls land
    }

    // Every broken rule, one line each.
    static std::vector<std::string> Faults(const Core::Ship* ship)
    {
        std::vector<std::string> faults;
        const auto fault = [&faults](const std::string& what) { faults.push_back(what); };
        const auto describe = [](const Engine::Vector3& v) {
            std::ostringstream out;
            out << v;
            return out.str();
        };

        // Rafts: each on a lattice spot of its own, square to the ship.
        std::map<Spot, const Core::Raft*> spots;
        for (const auto& ref : ship->Rafts) {
            const Core::Raft* raft = ref.get();
            if (raft == nullptr) {
                fault("a raft of the ship is gone");
                continue;
            }
            const Engine::Vector3 p = raft->Position();
            const Spot spot{static_cast<int>(std::lround(p.x / 2.0f)), static_cast<int>(std::lround(p.z / 2.0f))};
            if (raft->transform()->parent() != ship->transform()) fault("raft at " + describe(p) + " is not the ship's child");
            if (std::fabs(p.x - 2.0f * static_cast<float>(spot.first)) > 1e-3f ||
                std::fabs(p.z - 2.0f * static_cast<float>(spot.second)) > 1e-3f || std::fabs(p.y) > 1e-3f)
                fault("raft off the lattice at " + describe(p));
            if (Engine::Quaternion::Angle(raft->transform()->localRotation(), Engine::Quaternion::identity()) > 1e-2f)
                fault("raft at " + describe(p) + " is turned");
            if (raft->transform()->localScale() != Engine::Vector3::one())
                fault("raft at " + describe(p) + " is still popping");
            if (!raft->IsInit()) fault("raft at " + describe(p) + " is not live");
            if (!spots.emplace(spot, raft).second) fault("two rafts on the spot " + describe(p));
        }

        // Sides: a side listens exactly when nothing of the ship lies across it.
        for (const auto& [spot, raft] : spots) {
            for (const auto& sideRef : raft->Sides()) {
                const Core::RaftSide* side = sideRef.get();
                const Spot across{spot.first + static_cast<int>(std::lround(side->LocalPosition.x)),
                                  spot.second + static_cast<int>(std::lround(side->LocalPosition.z))};
                const bool outer = spots.count(across) == 0;
                const bool listens = side->IsInit() && side->gameObject()->activeInHierarchy() &&
                                     side->SideCollider() != nullptr && side->SideCollider()->enabled();
                if (listens != outer)
                    fault("side " + describe(side->LocalPosition) + " of the raft at " + describe(raft->Position()) +
                          (outer ? " is outer but silent" : " is inner but listens"));
            }
        }

        // Crew: each member holds a slot of its own on this ship; no slot holds anybody else.
        std::set<const Core::Container*> shipSlots;
        int taken = 0;
        for (const auto& [spot, raft] : spots) {
            for (const Core::Container& c : raft->Containers) {
                shipSlots.insert(&c);
                taken += c.IsEmpty() ? 0 : 1;
            }
        }
        std::set<const Core::Container*> held;
        const auto& units = Crew(ship)->Units;
        for (const auto& ref : units) {
            const Unit* unit = ref.get();
            if (unit == nullptr) {
                fault("a crew entry is gone");
                continue;
            }
            const Core::Container* slot = unit->CurrentContainer();
            if (slot == nullptr || shipSlots.count(slot) == 0) fault("a crewman holds no slot of the ship");
            else if (slot->Placable != unit) fault("a crewman's slot records somebody else");
            else if (!held.insert(slot).second) fault("two crewmen share a slot");
            if (unit->Healty() <= 0.0f) fault("a dead unit is still in the crew");
            if (unit->transform()->parent() != ship->transform()) fault("a crewman is not aboard");
        }
        if (taken != static_cast<int>(units.size()))
            fault("taken slots " + std::to_string(taken) + " but living crew " + std::to_string(units.size()));
        return faults;
    }
};

TEST_F(SailThroughTest, AfterSailingThroughDebrisAndCastawaysTheShipIsWhole)
{
    // Seed 2 is left out: its wander keeps to a corner it has already swept and the ship grows
    // to three rafts only, which tests nothing.
    for (const std::uint32_t seed : {1u, 3u, 4u, 5u, 6u, 7u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Engine::Random::InitState(seed);
        Core::Ship* ship =
            Engine::Instantiate(Engine::Resources::LoadTemplate("Ships/CrewShip"))->GetComponent<Core::Ship>();
        StrewTheSea();
        Step();
        Wander(ship, 30);

        EXPECT_THAT(Faults(ship), ::testing::IsEmpty()) << ship->Rafts.size() << " rafts, "
                                                        << Crew(ship)->Units.size() << " crew";
        // The draw must have made the ship grow and take people aboard, or nothing was tested.
        EXPECT_GE(ship->Rafts.size(), 6u);
        EXPECT_GE(Crew(ship)->Units.size(), 2u);

        for (Engine::GameObject* root : scene->RootObjects()) Engine::Object::Destroy(root);
        Step();
    }
}

} // namespace
} // namespace Velk::Units::Testing
