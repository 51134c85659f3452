/*
 * Checks what happens when something touches a pick-up: who may take it, what it pays, which
 * haptic it gives, and when its node is freed and its object destroyed. Most tests build a pick-up
 * on a node and call OnTriggerEnter directly, so the taking has to finish within that call, while
 * the destruction follows after a delay. Pay-outs are seen through the money label's event, as
 * differences between balances. The last test uses the authored templates and lets a moving ship
 * make the contact.
 */
#include "WorldFixture.h"

#include "platform/animation/Animator.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/SphereCollider.h"
#include "progress/Money.h"
#include "world/Deactivator.h"
#include "world/Explosive.h"
#include "world/MoneyDebris.h"
#include "world/Node.h"

#include <functional>

namespace Velk::World {
namespace {

using Strings = std::vector<std::string>;

class DeactivatorTest : public Testing::WorldFixture {
protected:
    // Each pay-out as the balance gained when the money label was told to refresh.
    DeactivatorTest()
    {
        // Must match the initial `lastBalance`, or the first difference is wrong: from 5, a chest
        // of 10 brings the balance to 15 and records 10.
        Engine::Services::Settings().SetInt("Money", 5);
        labelListener = UI::Money::UpdateMoneyLabel.AddListener([this] {
            paid.push_back(UI::Money::SoftCurrency() - lastBalance);
            lastBalance = UI::Money::SoftCurrency();
        });
    }
    // The event is static and outlives the fixture, while the listener captures `this`; left in
    // place, it would be called on a destroyed object.
    ~DeactivatorTest() override { UI::Money::UpdateMoneyLabel.RemoveListener(labelListener); }

    // A pick-up of kind T with a trigger and an animator, placed on a node.
    template <class T>
    T* MakePickUp(int count = 0)
    {
        Engine::GameObject* go = Make("PickUp");
        go->AddComponent<Engine::Animator>();
        auto* trigger = go->AddComponent<Engine::SphereCollider>();
        trigger->SetIsTrigger(true);
        T* pickUp = go->AddComponent<T>();
        // Resolved at compile time, so kinds without SetCount can use this helper too; for them
        // `count` is ignored.
        if constexpr (std::is_same_v<T, MoneyDebris>) pickUp->SetCount(count);
        // Each call replaces the fixture's node, so checks on `node` concern the newest pick-up.
        node = std::make_shared<Node>(Engine::Vector3{4, 0, 6}, 2, 3);
        // Placed last, when the pick-up component already exists and can be given its node.
        node->SetObject(go);
        return pickUp;
    }

    // A collider tagged `tag` on an object named "Raft" under a root named `rootName` (none: no parent).
    Engine::Collider* MakeToucher(const std::string& tag, const std::string& rootName)
    {
        Engine::GameObject* raft = Make("Raft");
        raft->SetTag(tag);
        // Without a parent the raft is its own root, so the root's name is "Raft" and not that of
        // a ship.
        if (!rootName.empty()) raft->transform()->SetParent(Make(rootName)->transform(), false);
        return raft->AddComponent<Engine::BoxCollider>();
    }

    // Searches the animator's recorded calls. The object must have an Animator, since the result
    // of GetComponent is used without a null check.
    static bool EnterFired(const Deactivator* d)
    {
        for (const auto& call : d->GetComponent<Engine::Animator>()->History())
            if (call.kind == Engine::Animator::CallKind::SetTrigger && call.name == "Enter") return true;
        return false;
    }

    std::shared_ptr<Node> node;
    std::vector<int> paid;
    int lastBalance = 5;
    int labelListener = 0;
};

TEST_F(DeactivatorTest, OnlyARaftOfThePlayersShipTakesAPickUp)
{
    struct Case {
        const char* what;
        const char* tag;
        const char* root;
        bool taken;
    };
    // Each refused row differs from the first in just one of tag and root, so neither condition
    // can stand in for the other. "Player1" rules out matching by prefix.
    const Case cases[] = {
        {"player raft", "Raft", "Player", true},
        {"enemy raft", "Raft", "Enemy0", false},
        {"raft without a ship", "Raft", "", false},
        {"untagged part of the player", "Untagged", "Player", false},
        {"name that only starts like the player's", "Raft", "Player1", false},
    };
    // Weak references, because the taken chest is destroyed before the final loop; a Ref tests
    // false once its object is gone.
    std::vector<Engine::Ref<MoneyDebris>> chests;
    for (const Case& c : cases) {
        MoneyDebris* chest = MakePickUp<MoneyDebris>(10);
        chests.emplace_back(chest);
        chest->OnTriggerEnter(*MakeToucher(c.tag, c.root));
        EXPECT_EQ(chest->Taken(), c.taken) << c.what;
        EXPECT_EQ(EnterFired(chest), c.taken) << c.what;
        EXPECT_EQ(node->IsEmpty(), c.taken) << c.what;
        EXPECT_EQ(paid, c.taken ? std::vector<int>{10} : std::vector<int>{}) << c.what;
        paid.clear();
    }
    RunSeconds(Deactivator::kDestroyDelay + 0.1f);
    // One wait serves all five chests: the taken one must be gone and the four refused ones must
    // still exist.
    for (std::size_t i = 0; i < chests.size(); ++i) EXPECT_EQ(!chests[i], cases[i].taken) << cases[i].what;
}

TEST_F(DeactivatorTest, AChestPaysOnceGivesALightImpactAndGoesTwoSecondsLater)
{
    // A chest worth 0 still refreshes the label, so the list is {0} and not empty.
    for (int count : {25, 0}) {
        MoneyDebris* chest = MakePickUp<MoneyDebris>(count);
        Engine::Ref<MoneyDebris> ref(chest);
        TakeHaptics();
        Engine::Collider* raft = MakeToucher("Raft", "Player");
        chest->OnTriggerEnter(*raft);
        chest->OnTriggerEnter(*raft);
        EXPECT_EQ(paid, std::vector<int>{count}) << "a second touch does not pay again";
        EXPECT_EQ(TakeHaptics(), Strings{"LightImpact"});

        RunSeconds(1.9f);
        EXPECT_TRUE(ref) << count;
        // 1.9 s and then 2.1 s after the touch: the two checks bracket the two-second delay.
        RunSeconds(0.2f);
        EXPECT_FALSE(ref) << count;
        paid.clear();
    }
}

TEST_F(DeactivatorTest, ABarrelGivesAFailureHapticAndFreesItsNode)
{
    Explosive* barrel = MakePickUp<Explosive>();
    EXPECT_EQ(barrel->MyNode(), node);
    TakeHaptics();
    barrel->OnTriggerEnter(*MakeToucher("Raft", "Player"));
    EXPECT_EQ(TakeHaptics(), Strings{"Failure"});
    EXPECT_TRUE(node->IsEmpty());
    EXPECT_TRUE(paid.empty());
}

TEST_F(DeactivatorTest, APickUpNotPlacedOnTheGridIsStillTaken)
{
    Engine::GameObject* go = Make("Barrel");
    Engine::Ref<Engine::GameObject> ref(go);
    // No node, animator or trigger is added here, and the pick-up must still be taken and
    // destroyed.
    auto* barrel = go->AddComponent<Explosive>();
    barrel->OnTriggerEnter(*MakeToucher("Raft", "Player"));
    EXPECT_TRUE(barrel->Taken());
    RunSeconds(Deactivator::kDestroyDelay + 0.1f);
    EXPECT_FALSE(ref);
}

// The authored pick-ups against the player's authored ship, through real contacts.
TEST_F(DeactivatorTest, ThePlayersShipSailingIntoTheTemplatePickUpsTakesThem)
{
    struct Case {
        const char* path;
        std::vector<int> paid;
        Strings haptics;
    };
    const Case cases[] = {{"World/Chest", {10}, {"LightImpact"}}, {"World/Barrel", {}, {"Failure"}}};
    for (const Case& c : cases) {
        // Both are static and may hold values from elsewhere, so each pass sets them before the
        // ship is built.
        Core::MovementSystem::GlobalLock = false;
        Core::MovementSystem::AreaSize = 100.0f;
        Engine::GameObject* player =
            Engine::Instantiate(Engine::Resources::LoadTemplate("Ships/PlayerShip"), {0, 0, 0}, Engine::Quaternion::identity());
        Engine::GameObject* pickUp =
            Engine::Instantiate(Engine::Resources::LoadTemplate(c.path), {4, 0, 0}, Engine::Quaternion::identity());
        Engine::Ref<Engine::GameObject> pickUpRef(pickUp);
        ASSERT_NE(pickUp->GetComponent<Deactivator>(), nullptr) << c.path;
        Step();
        // Throws away haptics from the first frame, leaving only those caused by the contact.
        TakeHaptics();
        player->GetComponent<Core::Ship>()->GetSystem<Core::MovementSystem>()->SetDirection({1, 0, 0});
        // Long enough to cover the 4 units to the pick-up, yet shorter than the destroy delay, so
        // the raw `pickUp` pointer is still valid on the next lines.
        RunSeconds(1.5f);
        EXPECT_TRUE(pickUp->GetComponent<Deactivator>()->Taken()) << c.path;
        EXPECT_EQ(paid, c.paid) << c.path;
        EXPECT_EQ(TakeHaptics(), c.haptics) << c.path;
        // Longer than the destroy delay, so it is enough whenever the contact happened in the
        // previous 1.5 s.
        RunSeconds(2.1f);
        EXPECT_FALSE(pickUpRef) << c.path;
        // Clears the ship away so that the next pass starts with a single player at the origin.
        Engine::Object::Destroy(player);
        Step();
        paid.clear();
    }
}

} // namespace
} // namespace Velk::World
