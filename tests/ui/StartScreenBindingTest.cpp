/*
 * Builds a small scene from JSON and checks that the calls authored in it link the start screen,
 * the level generator and the boss. The scene names target, component and method as text, so the
 * compiler cannot notice a renamed method; loading and firing the events does. The test loads the
 * scene, then invokes one event after another and looks at which objects became active.
 */
#include "ui/StartScreen.h"

#include "support/EngineFixture.h"

#include "balance/Generator.h"
#include "platform/content/TemplateBuilder.h"
#include "platform/ui/Button.h"
#include "world/DeathEventSystem.h"

namespace {

using Velk::UI::StartScreen;

// The menu's controls and the generator's announcements wired the way a scene authors them.
constexpr const char* kScene = R"({"objects": [
    {"name": "Balance", "components": [
        {"type": "Velk.Balance.Generator",
         "OnBossCalled": [{"target": {"$scene": "Canvas/StartScreen"}, "component": "Velk.UI.StartScreen", "method": "CallBossOnMenu"}],
         "OnStartGame": [{"target": {"$scene": "Canvas/StartScreen"}, "component": "Velk.UI.StartScreen", "method": "StartGame"}],
         "OnBossDefeated": [{"target": {"$scene": "Canvas/Won"}, "component": "GameObject", "method": "SetActive", "argument": true}]}],
     "children": [{"name": "Boss", "components": [
        {"type": "Velk.World.DeathEventSystem",
         "OnDeathEvent": [{"target": {"$scene": "Canvas/Lost"}, "component": "GameObject", "method": "SetActive", "argument": true}]}]}]},
    {"name": "Canvas", "children": [
        {"name": "StartScreen", "components": [{"type": "Velk.UI.StartScreen", "BossText": "BossText", "Loop": "Loop"}],
         "children": [{"name": "Play", "components": [
            {"type": "Button", "onClick": [{"target": "StartScreen", "component": "Velk.UI.StartScreen", "method": "StartGame"}]}]}]},
        {"name": "BossText", "active": false},
        {"name": "Loop", "active": false},
        {"name": "Won", "active": false},
        {"name": "Lost", "active": false},
        {"name": "Debug", "components": [{"type": "Button", "onClick": [
            {"target": {"$scene": "Balance"}, "component": "Velk.Balance.Generator", "method": "HelpOnEndStage", "argument": 2},
            {"target": {"$scene": "Balance"}, "component": "Velk.Balance.Generator", "method": "CallBoss"},
            {"target": {"$scene": "Balance"}, "component": "Velk.Balance.Generator", "method": "SpawnHelp"}]}]}]}]})";

class StartScreenBindingTest : public Engine::Testing::EngineFixture {
protected:
    // CallStartGame is static and outlives each fixture. It is cleared on both sides, so that
    // earlier listeners cannot interfere and the one added by the test, which captures a local
    // variable, does not stay behind.
    StartScreenBindingTest() { StartScreen::CallStartGame.RemoveAllListeners(); }
    ~StartScreenBindingTest() override { StartScreen::CallStartGame.RemoveAllListeners(); }

    // Paths start below Canvas, as in "StartScreen/Play". Load must have run and the path must
    // exist, because the result is used directly.
    Engine::GameObject* Find(const std::string& path) const { return canvas->transform()->Find(path)->gameObject(); }

    void Load()
    {
        // The roots are taken in the order of the "objects" array, Balance first and Canvas
        // second, so reordering the JSON means changing these indices.
        const auto roots = Engine::TemplateBuilder::BuildScene(nlohmann::ordered_json::parse(kScene), "start.json");
        balance = roots.at(0);
        canvas = roots.at(1);
    }

    Engine::GameObject* balance = nullptr;
    Engine::GameObject* canvas = nullptr;
};

TEST_F(StartScreenBindingTest, AuthoredCallsConnectTheMenuToTheLevelFlow)
{
    Load();
    auto* generator = balance->GetComponent<Velk::Balance::Generator>();
    ASSERT_NE(generator, nullptr);
    // Loading proves the debug button's names resolve: the generator's callable methods exist with those parameters.
    EXPECT_EQ(Find("Debug")->GetComponent<Engine::Button>()->onClick.GetListenerCount(), 3);

    generator->OnBossCalled.Invoke();
    EXPECT_TRUE(Find("BossText")->activeSelf());

    int started = 0;
    StartScreen::CallStartGame.AddListener([&started] { ++started; });
    // One click goes through StartGame, which raises CallStartGame, hides the start screen and
    // shows Loop.
    Find("StartScreen/Play")->GetComponent<Engine::Button>()->OnPointerClick({});
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(Find("StartScreen")->activeSelf());
    EXPECT_TRUE(Find("Loop")->activeSelf());

    // The start screen is inactive by now, yet the authored call still reaches its StartGame,
    // taking the count from 1 to 2.
    generator->OnStartGame.Invoke();
    EXPECT_EQ(started, 2);

    // The win and loss calls bypass StartScreen: they run SetActive on the target object itself,
    // with the authored argument true.
    generator->OnBossDefeated.Invoke();
    EXPECT_TRUE(Find("Won")->activeSelf());
    balance->transform()->Find("Boss")->GetComponent<Velk::World::DeathEventSystem>()->OnDeathEvent.Invoke();
    EXPECT_TRUE(Find("Lost")->activeSelf());
}

} // namespace
