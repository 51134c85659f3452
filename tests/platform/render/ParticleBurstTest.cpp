/*
 * Runs particle bursts over time and checks that they spread outward, end after their lifetime,
 * and then either remove their object or stay ready to play again. Particles are read through
 * CollectParticles.
 */
#include "platform/render/ParticleBurst.h"

#include "support/EngineFixture.h"

namespace Engine {
namespace {

class ParticleBurstTest : public Testing::EngineFixture {};

// Returns 0 when there are no particles, which avoids dividing by zero and lets a distance above 0
// prove that some exist.
float MeanDistance(const ParticleBurst& burst, const Vector3& from)
{
    std::vector<ParticleBurst::Particle> ps;
    burst.CollectParticles(ps);
    if (ps.empty()) return 0.0f;
    float sum = 0.0f;
    for (const auto& p : ps) sum += (p.position - from).magnitude();
    return sum / static_cast<float>(ps.size());
}

TEST_F(ParticleBurstTest, FliesOutFromTheObjectAndCleansUp)
{
    GameObject* fx = Make("Explosion");
    fx->transform()->SetPosition({5.0f, 1.0f, 0.0f});
    auto* burst = fx->AddComponent<ParticleBurst>();
    // Without gravity, growing distance can come only from the particles' own flight.
    burst->gravity = 0.0f;
    // The handle turns false once the object is destroyed, when the raw pointers may no longer be
    // used.
    Ref<GameObject> handle(fx);
    ASSERT_TRUE(burst->isPlaying()) << "plays when it wakes";

    Step(6);
    const float early = MeanDistance(*burst, {5.0f, 1.0f, 0.0f});
    Step(6);
    const float later = MeanDistance(*burst, {5.0f, 1.0f, 0.0f});
    EXPECT_GT(early, 0.0f);
    EXPECT_GT(later, early);

    RunSeconds(burst->lifetime + 0.1f);
    EXPECT_FALSE(handle) << "the effect object is gone once every particle died";
}

TEST_F(ParticleBurstTest, KeptBurstsStopAndCanPlayAgain)
{
    GameObject* fx = Make("Splash");
    auto* burst = fx->AddComponent<ParticleBurst>();
    // Must be set before the lifetime runs out, or the object would be removed.
    burst->destroyWhenDone = false;
    RunSeconds(burst->lifetime + 0.1f);
    Ref<GameObject> handle(fx);
    EXPECT_TRUE(handle);
    EXPECT_FALSE(burst->isPlaying());
    std::vector<ParticleBurst::Particle> none;
    burst->CollectParticles(none);
    EXPECT_TRUE(none.empty());

    burst->Play();
    Step(1);
    std::vector<ParticleBurst::Particle> again;
    burst->CollectParticles(again);
    EXPECT_EQ(again.size(), static_cast<std::size_t>(burst->count));
}

} // namespace
} // namespace Engine
