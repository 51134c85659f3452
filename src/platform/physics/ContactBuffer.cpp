/*
 * Sorts each beginning Box2D contact into solid touches or trigger overlaps, keeping only the
 * handles from the fixtures' user data.
 */
#include "platform/physics/ContactBuffer.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace Engine {

void ContactBuffer::BeginContact(b2Contact* contact)
{
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    const bool aTrigger = a->IsSensor();
    if (!aTrigger && !b->IsSensor()) {
        touched_.push_back({a->GetUserData().pointer, b->GetUserData().pointer});
        return;
    }
    // Swaps the pair when only B is the sensor.
    if (aTrigger) begun_.push_back({a->GetUserData().pointer, b->GetUserData().pointer});
    else begun_.push_back({b->GetUserData().pointer, a->GetUserData().pointer});
}

} // namespace Engine
