/*
 * Adds up the horizontal distance the object covers from frame to frame and, once it reaches the
 * spacing, drops a pair of flashes at the stern. Start must run first, since it supplies the
 * position the first step is measured from.
 */
#include "world/ShipWake.h"

#include "core/Ship.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/FlashEffects.h"

#include <cmath>

namespace Velk::World {

void ShipWake::Start()
{
    last_ = transform()->position();
    started_ = true;
}

void ShipWake::LateUpdate()
{
    const float dt = Engine::Time::deltaTime();
    if (!started_ || dt <= 0.0f) return;
    Engine::Vector3 now = transform()->position();
    Engine::Vector3 moved = now - last_;
    moved.y = 0.0f;
    // Updated before the early return, so a jump counts against one frame only.
    last_ = now;
    const float distance = moved.magnitude();
    // A step over 5 units is taken as a jump, not sailing, and leaves no foam. At the default
    // minSpeed a still ship also stops here, which keeps the division by distance below from
    // meeting zero.
    if (distance / dt < minSpeed || distance > 5.0f) {
        travelled_ = 0.0f;
        return;
    }
    travelled_ += distance;
    if (travelled_ < spacing) return;
    // The excess over the spacing is dropped, so a frame leaves at most one pair.
    travelled_ = 0.0f;

    // The stern: half the ship's reach behind its centre, against the way it goes.
    float reach = 1.5f;
    // Four rafts give a reach of 3 and nine give 4; without a Ship it stays 1.5.
    if (const auto* ship = GetComponent<Core::Ship>()) reach = 1.0f + std::sqrt(static_cast<float>(ship->Rafts.size()));
    const Engine::Vector3 back = moved * (-1.0f / distance);
    const Engine::Vector3 stern = Engine::Vector3(now.x, 0.05f, now.z) + back * reach;
    // The backward direction turned a quarter in the horizontal plane, still of length one.
    const Engine::Vector3 side(-back.z, 0.0f, back.x);
    Engine::FlashEffects::AddFlash(stern + side * 0.6f, puffSize, Engine::Color(0.92f, 0.97f, 1.0f, 0.55f), puffLife);
    Engine::FlashEffects::AddFlash(stern - side * 0.6f, puffSize, Engine::Color(0.92f, 0.97f, 1.0f, 0.55f), puffLife);
}

} // namespace Velk::World

FLOTSAM_COMPONENT(Velk::World::ShipWake, "Velk.World.ShipWake", [](auto& f) {
    f.Field("minSpeed", &Velk::World::ShipWake::minSpeed)
        .Field("spacing", &Velk::World::ShipWake::spacing)
        .Field("puffSize", &Velk::World::ShipWake::puffSize)
        .Field("puffLife", &Velk::World::ShipWake::puffLife);
});
