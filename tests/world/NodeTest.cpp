/*
 * Checks that a grid node holds one object at a time: placing moves the object to the node's
 * position and tells its NodeableToObject which node it is on. A second object is refused until
 * the node is cleared, or until the first one is destroyed.
 */
#include "support/EngineFixture.h"

#include "platform/core/Transform.h"
#include "world/Node.h"
#include "world/NodeableToObject.h"

namespace Velk::World {
namespace {

class NodeTest : public Engine::Testing::EngineFixture {};

TEST_F(NodeTest, PlacesOneObjectAndRefusesASecondUntilCleared)
{
    auto node = std::make_shared<Node>(Engine::Vector3{2, 0, 4}, 1, 2);
    Engine::GameObject* first = Make("First");
    auto* nodeable = first->AddComponent<NodeableToObject>();
    Engine::GameObject* second = Make("Second");
    // A position away from the node, so a refused object that was moved anyway would be noticed.
    second->transform()->SetPosition({9, 0, 9});

    node->SetObject(first);
    node->SetObject(second);

    EXPECT_EQ(node->NodeObject(), first);
    EXPECT_EQ(nodeable->MyNode(), node);
    EXPECT_EQ(first->transform()->position(), Engine::Vector3(2, 0, 4));
    EXPECT_EQ(second->transform()->position(), Engine::Vector3(9, 0, 9)) << "stays where it was";

    // Null is the way to clear a node, and the object that was refused before is then accepted.
    node->SetObject(nullptr);
    EXPECT_TRUE(node->IsEmpty());
    node->SetObject(second);
    EXPECT_EQ(node->NodeObject(), second);
}

TEST_F(NodeTest, ANodeWhoseObjectWasDestroyedIsEmpty)
{
    auto node = std::make_shared<Node>(Engine::Vector3{}, 0, 0);
    Engine::GameObject* go = Make("Chest");
    node->SetObject(go);
    Engine::Object::Destroy(go);
    Step();
    EXPECT_TRUE(node->IsEmpty());
}

} // namespace
} // namespace Velk::World
