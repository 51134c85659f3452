#include "support/SandboxFixture.h"

#include "platform/ui/Text.h"
#include "sandbox/SandboxHud.h"

namespace Flotsam::Testing {
namespace {

class SandboxHudTest : public SandboxFixture {
protected:
    Engine::Text* Readout() { return Engine::GameObject::Find("Readout")->GetComponent<Engine::Text>(); }
};

TEST_F(SandboxHudTest, CountsThePlayersRaftsAndCrewAndSaysSoWhenTheShipIsGone)
{
    Step();
    EXPECT_EQ(Readout()->text(), "<b>1</b> raft  <b>2</b> crew");

    Engine::Object::Destroy(Engine::GameObject::Find("Player"));
    Step(2);
    EXPECT_EQ(Readout()->text(), "Your ship is lost");
}

TEST_F(SandboxHudTest, WithoutATextThereIsNothingToWrite)
{
    auto* hud = Make("Hud")->AddComponent<SandboxHud>();
    hud->Ship = Engine::Ref<Velk::Core::Ship>(ShipNamed("Player"));
    Step();
    EXPECT_EQ(hud->GetComponent<Engine::Text>(), nullptr);
}

} // namespace
} // namespace Flotsam::Testing
