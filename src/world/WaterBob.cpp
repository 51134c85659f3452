/*
 * Computes the position afresh each frame from the resting point and the clock, so no error builds
 * up over time.
 */
#include "world/WaterBob.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"

#include <cmath>

namespace Velk::World {

void WaterBob::Awake()
{
    // Maps a random 0 to 1 onto 1 to -1: 0.25 gives 0.5.
    offset = 1.0f - 2.0f * Engine::Random::value();
}

void WaterBob::Start()
{
    initialPosition = transform()->position();
}

void WaterBob::Update()
{
    const float t = Engine::Time::time();
    // The offset is scaled by the period too: 0.5 at period 2 shifts the wave by 1 radian.
    transform()->SetPosition(initialPosition - Engine::Vector3::up() * (height * std::sin(period * (t + offset))));
}

} // namespace Velk::World

FLOTSAM_COMPONENT(Velk::World::WaterBob, "Velk.World.WaterBob", [](auto& f) {
    f.Field("height", &Velk::World::WaterBob::height).Field("period", &Velk::World::WaterBob::period);
});
