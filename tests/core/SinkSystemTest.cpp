/*
 * Drives a ship's death on the simulated clock: DisableShip starts the descent, Explode spawns an
 * effect above a raft, and passing the sink depth ends both. The first fixture puts a probe in
 * place of the explosion, which records time and position in the shared booms list; the second
 * uses the authored effect and watches it in the scene. Both go through the same resource cache,
 * so a fixture must install or clear before it makes a ship, because the sink system loads its
 * explosion during Init.
 */
#include "CoreFixture.h"

#include "core/SinkSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/GameException.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

#include "support/ExplosionProbe.h"

#include <gmock/gmock.h>

namespace Velk::Core::Testing {
namespace {

using Boom = Engine::Testing::ExplosionProbe::Boom;
std::vector<Boom>& booms = Engine::Testing::ExplosionProbe::booms;

class SinkSystemTest : public CoreFixture {
protected:
    SinkSystemTest()
    {
        Engine::Testing::ExplosionProbe::Install(SinkSystem::kExplosionPath);
    }
    // Without this the probe could stay cached under the explosion path and reach a later test.
    ~SinkSystemTest() override { Engine::Resources::ClearCache(); }

    // The three rafts differ in x or z, so a recorded position can be matched to a raft.
    Ship* SinkingShip()
    {
        Ship* ship = MakeShip({TypeOf<MovementSystem>(), TypeOf<SinkSystem>()}, {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}},
                              {4, 0, 6}, true);
        Step();
        return ship;
    }
};

TEST_F(SinkSystemTest, InitNeedsMovementFirstAndLoadsTheExplosion)
{
    Engine::LogCapture log;
    Ship* ship = MakeShip({TypeOf<MovementSystem>(), TypeOf<SinkSystem>()}, {{0, 0, 0}}, {}, true);
    auto* sink = ship->GetSystem<SinkSystem>();
    EXPECT_TRUE(sink->IsInit());
    ASSERT_TRUE(sink->Explosion);
    EXPECT_EQ(sink->Explosion->path(), "Effects/Explosion");
    EXPECT_TRUE(log.Contains("Effects/Explosion"));

    try {
        // With the list reversed, no movement system is held yet when the sink system's Init asks
        // for one, and the exception leaves MakeShip.
        MakeShip({TypeOf<SinkSystem>(), TypeOf<MovementSystem>()}, {{0, 0, 0}}, {}, true);
        FAIL() << "the sink system must come after the movement system";
    } catch (const GameException& e) {
        EXPECT_STREQ(e.what(), "No such system in ship");
    }
}

TEST_F(SinkSystemTest, HullSinksWithExplosionsThenFreezesForGood)
{
    Ship* ship = SinkingShip();
    auto* movement = ship->GetSystem<MovementSystem>();
    auto* sink = ship->GetSystem<SinkSystem>();
    auto* body = ship->GetComponent<Engine::Rigidbody>();
    // Cleared first, so the FreezeRotation seen below can only come from DisableShip.
    body->SetConstraints(Engine::RigidbodyConstraints::None);
    const float deathTime = Engine::Time::time();

    sink->DisableShip();
    EXPECT_EQ(body->constraints(), Engine::RigidbodyConstraints::FreezeRotation);
    EXPECT_LT(ship->WorldPosition().y, 0.0f) << "the first step is in the frame of the death";
    EXPECT_FALSE(movement->Enable());

    // At one unit per second the hull is near -2.6 here and near -2.8 after the next run, so
    // kSinkDepth must lie between the two.
    RunSeconds(2.6f);
    EXPECT_GT(ship->WorldPosition().y, SinkSystem::kSinkDepth);
    EXPECT_NEAR(ship->WorldPosition().y, -2.6f, 0.05f) << "one unit per second";
    EXPECT_TRUE(sink->IsInit());

    RunSeconds(0.2f);
    EXPECT_LT(ship->WorldPosition().y, SinkSystem::kSinkDepth);
    EXPECT_FALSE(sink->IsInit());
    EXPECT_EQ(body->constraints(), Engine::RigidbodyConstraints::FreezeAll);

    // Between half a second and a second and a half apart, each above one of the rafts.
    ASSERT_GE(booms.size(), 2u);
    // The first gap is measured from the death itself, so the first explosion has to wait as well.
    float last = deathTime;
    for (const Boom& boom : booms) {
        EXPECT_GE(boom.time - last, SinkSystem::kMinExplosionGap - 1e-3f);
        // Explosions happen on whole steps, so one may come up to a 1/60 s frame after its gap has
        // run out.
        EXPECT_LE(boom.time - last, SinkSystem::kMaxExplosionGap + 1.0f / 60.0f + 1e-3f);
        last = boom.time;
        const bool aboveARaft = std::any_of(ship->Rafts.begin(), ship->Rafts.end(), [&](const Engine::Ref<Raft>& r) {
            const Engine::Vector3 p = r->WorldPosition();
            return std::abs(p.x - boom.position.x) < 1e-3f && std::abs(p.z - boom.position.z) < 1e-3f;
        });
        EXPECT_TRUE(aboveARaft) << boom.position;
        // An explosion 1.2 s after the death is expected at -1.2 + 1 = -0.2.
        EXPECT_NEAR(boom.position.y, -(boom.time - deathTime) + 1.0f, 0.05f) << "one unit above the sinking hull";
    }

    const std::size_t count = booms.size();
    const float depth = ship->WorldPosition().y;
    RunSeconds(5.0f);
    EXPECT_EQ(booms.size(), count) << "no explosions below the sink depth";
    // Compared exactly: even a tiny drift after the freeze fails.
    EXPECT_EQ(ship->WorldPosition().y, depth) << "no further descent";
    EXPECT_EQ(body->constraints(), Engine::RigidbodyConstraints::FreezeAll);
}

TEST_F(SinkSystemTest, ExplodeNeedsARaft)
{
    Ship* ship = MakeShip({TypeOf<MovementSystem>(), TypeOf<SinkSystem>()}, {}, {}, true);
    auto* sink = ship->GetSystem<SinkSystem>();
    EXPECT_THROW(sink->Explode(), std::out_of_range);
    EXPECT_TRUE(booms.empty());

    Ship* rafted = SinkingShip();
    rafted->GetSystem<SinkSystem>()->Explode();
    ASSERT_EQ(booms.size(), 1u);
}

} // namespace
} // namespace Velk::Core::Testing

namespace Velk::Core::Testing {
namespace {

class ExplosionTemplateTest : public CoreFixture {
protected:
    // Clears before the ship is made, so Init loads the authored explosion and not a cached probe.
    ExplosionTemplateTest() { Engine::Resources::ClearCache(); }
    ~ExplosionTemplateTest() override { Engine::Resources::ClearCache(); }
};

TEST_F(ExplosionTemplateTest, AuthoredExplosionCleansUpAfterItself)
{
    Ship* ship = MakeShip({TypeOf<MovementSystem>(), TypeOf<SinkSystem>()}, {{0, 0, 0}}, {}, true);
    auto* sink = ship->GetSystem<SinkSystem>();
    ASSERT_TRUE(sink->Explosion);
    const std::size_t before = scene->ObjectCount();
    sink->Explode();
    ASSERT_EQ(scene->ObjectCount(), before + 1);
    // The new object is expected last in the scene's list. The Ref tests false once its object is
    // destroyed, which the final check relies on.
    Engine::Ref<Engine::GameObject> boom(scene->objects().back().get());
    EXPECT_EQ(boom->transform()->position(), Engine::Vector3(0, 1, 0)) << "one unit above the raft";
    RunSeconds(3.0f);
    EXPECT_FALSE(boom) << "the effect destroys itself";
}

} // namespace
} // namespace Velk::Core::Testing
