#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ColliderSlots.h"

#include <gtest/gtest.h>

namespace PhysicsTests {
namespace {

using Engine::ColliderSlots;

TEST(ColliderSlotsTest, StaleHandlesResolveToNothingEvenAfterTheSlotIsReused)
{
    Engine::Scene scene;
    // Colliders on an inactive object never wake, so the table below is the only one holding them.
    Engine::GameObject* go = Engine::GameObject::Create("Shelf");
    go->SetActive(false);
    auto* a = go->AddComponent<Engine::BoxCollider>();
    auto* b = go->AddComponent<Engine::BoxCollider>();

    ColliderSlots slots;
    const ColliderSlots::Handle ha = slots.Add(*a);
    EXPECT_NE(ha, ColliderSlots::kNone);
    EXPECT_EQ(slots.Resolve(ha), a);
    slots.Remove(ha);
    EXPECT_EQ(slots.Resolve(ha), nullptr);

    const ColliderSlots::Handle hb = slots.Add(*b); // takes the freed slot
    EXPECT_NE(hb, ha);
    EXPECT_EQ(slots.Resolve(hb), b);
    EXPECT_EQ(slots.Resolve(ha), nullptr);
    EXPECT_EQ(slots.Resolve(ColliderSlots::kNone), nullptr);
    EXPECT_EQ(slots.Resolve(hb + 5), nullptr); // an index never handed out
}

} // namespace
} // namespace PhysicsTests
