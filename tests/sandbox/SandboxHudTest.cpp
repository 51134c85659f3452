/*
 * Checks what the sandbox HUD writes about the player's ship: separate count labels when the scene
 * has them, one line of words when it does not, and a message once the ship is gone. The first
 * test uses the HUD built into the scene, the others a bare one made by hand.
 */
#include "support/SandboxFixture.h"

#include "platform/ui/Text.h"
#include "sandbox/SandboxHud.h"

namespace Flotsam::Testing {
namespace {

class SandboxHudTest : public SandboxFixture {
protected:
    Engine::Text* Readout() { return Engine::GameObject::Find("Readout")->GetComponent<Engine::Text>(); }
    static Engine::Text* Count(const char* name) { return Engine::GameObject::Find(name)->GetComponent<Engine::Text>(); }
};

TEST_F(SandboxHudTest, CountsThePlayersRaftsAndCrewBesideTheirIconsAndSaysSoWhenTheShipIsGone)
{
    Step();
    EXPECT_EQ(Count("Rafts")->text(), "1");
    EXPECT_EQ(Count("Crew")->text(), "2");
    EXPECT_EQ(Readout()->text(), "");
    // Fetched while still active and kept, because looking an object up by name does not find it
    // once it is inactive.
    Engine::GameObject* counters = Engine::GameObject::Find("Counters");
    ASSERT_NE(counters, nullptr);

    Engine::Object::Destroy(Engine::GameObject::Find("Player"));
    Step(2);
    EXPECT_EQ(Readout()->text(), "Your ship is lost");
    EXPECT_FALSE(counters->activeSelf());
}

TEST_F(SandboxHudTest, WithoutCountLabelsTheCountsGoOnItsOwnLineInWords)
{
    auto* hud = Make("Hud")->AddComponent<SandboxHud>();
    // The Text sits on the HUD's own object and is added before the first step, so the HUD can
    // fall back to it.
    auto* line = hud->gameObject()->AddComponent<Engine::Text>();
    hud->Ship = Engine::Ref<Velk::Core::Ship>(ShipNamed("Player"));
    Step();
    EXPECT_EQ(line->text(), "<b>1</b> raft  <b>2</b> crew");
}

TEST_F(SandboxHudTest, WithoutATextThereIsNothingToWrite)
{
    auto* hud = Make("Hud")->AddComponent<SandboxHud>();
    hud->Ship = Engine::Ref<Velk::Core::Ship>(ShipNamed("Player"));
    Step();
    // The HUD must get through a frame without a Text and must not add one itself.
    EXPECT_EQ(hud->GetComponent<Engine::Text>(), nullptr);
}

} // namespace
} // namespace Flotsam::Testing
