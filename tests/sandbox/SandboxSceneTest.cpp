/*
 * Runs the sandbox scene as a whole: the rules it sets for movement, the steering it gives the
 * player's ship, and its console commands. Some rules are static values that must hold as soon as
 * the scene is built, while steering appears only with the first step, so the order of checks and
 * steps matters. The mapping of scene names is tested separately, without a scene.
 */
#include "support/ExplosionProbe.h"
#include "support/SandboxFixture.h"

#include "core/GenericAI.h"
#include "core/JoystickToShip.h"
#include "core/MovementSystem.h"
#include "core/ShipCensus.h"
#include "platform/input/OnScreenStick.h"
#include "platform/services/DevConsole.h"
#include "platform/services/Services.h"
#include "sandbox/SandboxScene.h"

#include <string>

namespace Flotsam::Testing {
namespace {

using Velk::Core::MovementSystem;

// The whole name is compared, not its beginning, so "sandboxes" passes through unchanged, as does
// an empty name.
TEST(SandboxSceneNameTest, AnyCaseOfTheShortNameIsTheSandboxAndOtherNamesPassThrough)
{
    struct Case {
        const char* asked;
        const char* scene;
    };
    for (const Case& c : {Case{"Sandbox", "Sandbox"}, Case{"sandbox", "Sandbox"}, Case{"SANDBOX", "Sandbox"},
                          Case{"sandboxes", "sandboxes"}, Case{"Game", "Game"}, Case{"", ""}})
        EXPECT_EQ(SandboxScene::SceneName(c.asked), c.scene) << c.asked;
}

class SandboxSceneTest : public SandboxFixture {};

TEST_F(SandboxSceneTest, TheRulesOpenTheSeaAndPutThePlayersShipUnderTheStick)
{
    // Awake ran while the scene was built, before any ship's first step.
    EXPECT_EQ(MovementSystem::AreaSize, 40.0f);
    EXPECT_FALSE(MovementSystem::GlobalLock);
    EXPECT_TRUE(Velk::AI::GenericAI::Move);

    Velk::Core::Ship* player = ShipNamed("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetComponent<Velk::Joystiks::JoystickToShip>(), nullptr) << "the ship template carries no steering";
    // The steering component is absent before this step and present after it, so anything that
    // needs the helm has to wait for the first frame.
    Step();
    const auto* helm = player->GetComponent<Velk::Joystiks::JoystickToShip>();
    ASSERT_NE(helm, nullptr);
    Engine::GameObject* stick = Engine::GameObject::Find("Joystick");
    ASSERT_NE(stick, nullptr);
    // Compares pointers: the helm must hold this very stick, or the direction set below would not
    // reach the ship.
    EXPECT_EQ(helm->Joystick(), stick->GetComponent<Engine::OnScreenStick>());

    // Steered by the stick, the ship sails.
    const Engine::Vector3 start = Velk::Core::ShipCensus::Centre(*player);
    stick->GetComponent<Engine::OnScreenStick>()->SetDirection({1.0f, 0.0f});
    RunSeconds(1.0f);
    // The half unit of margin keeps a slight drift from passing as sailing.
    EXPECT_GT(Velk::Core::ShipCensus::Centre(*player).x, start.x + 0.5f);
}

TEST_F(SandboxSceneTest, TheConsoleCommandsSwapTheWaterAndSetOffAnExplosionByThePlayer)
{
    // Has to be in place before the command runs, so that the explosion is recorded in booms.
    Engine::Testing::ExplosionProbe::Install("Effects/Explosion");
    Engine::DevConsole& console = Engine::Services::Console();
    console.CollectStatic();
    Step();
    // The inactive look cannot be found by name; both are the sea's children.
    const auto looks = Engine::GameObject::Find("Sea")->transform()->children();
    ASSERT_EQ(looks.size(), 2u);
    Engine::GameObject* water = looks[0]->gameObject();
    Engine::GameObject* plain = looks[1]->gameObject();
    // Reads the starting look instead of assuming one, so the test holds whichever of the two the
    // scene begins with.
    const bool waterWasOn = water->activeSelf();
    EXPECT_NE(waterWasOn, plain->activeSelf()) << "one look at a time";

    EXPECT_TRUE(console.Execute("water.toggle").ok);
    EXPECT_EQ(water->activeSelf(), !waterWasOn);
    EXPECT_EQ(plain->activeSelf(), waterWasOn);

    EXPECT_TRUE(console.Execute("fx.explode").ok);
    ASSERT_EQ(Engine::Testing::ExplosionProbe::booms.size(), 1u);
    // The explosion is expected 1 up and 3 along z from the ship. No step runs between the command
    // and this line, so the ship is still where the command found it.
    const Engine::Vector3 at = Engine::GameObject::Find("Player")->transform()->position() + Engine::Vector3{0.0f, 1.0f, 3.0f};
    EXPECT_LT(Engine::Vector3::Distance(Engine::Testing::ExplosionProbe::booms[0].position, at), 1e-4f);
}

} // namespace
} // namespace Flotsam::Testing
