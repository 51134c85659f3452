#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace Engine {
class GameObject;
template <class T>
class ComponentFields;
} // namespace Engine
namespace Velk::Core {
class Ship;
}
namespace Velk::UI {
class ScoreMenu;
class StartScreen;
} // namespace Velk::UI

namespace Velk::Balance {

class Generator;

// Runs one level of five stages: the first stage starts when the player leaves the start screen,
// a won or lost stage shows the score menu, continuing starts the next stage (after an
// interstitial) and the end of the level, won or lost, reloads the game scene. The stored "Level"
// picks which of the authored levels is played, so they repeat in a loop.
//
// One instance per scene; the static entry points act on the current scene's instance and do
// nothing while there is none (between a reload and the new scene's creation, or in a scene
// without a level flow).
class LevelManager : public Engine::Behaviour {
public:
    static constexpr int kStagesPerLevel = 5;
    static constexpr int kLastStage = kStagesPerLevel - 1;
    static constexpr int kGameSceneIndex = 1;
    static constexpr int kTargetFrameRate = 60;

    Engine::Ref<UI::ScoreMenu> menu;
    Engine::Ref<UI::StartScreen> startScreen;
    // The input overlay with the on-screen stick, hidden while the score menu is up.
    Engine::Ref<Engine::GameObject> inputCanvas;
    bool isPlayerGetRevive = false;

    // Raised whenever a next stage starts; not for the first stage of a level.
    Engine::Event<> OnGameStart;
    // The new stage's play area at every stage start made here.
    inline static Engine::Event<int> OnGameAreaSizeChanged;

    inline static Engine::Ref<LevelManager> Instance;

    // The current stage's play area, written by the grid building.
    static float Size() { return size_; }
    static void SetSize(float value) { size_ = value; }
    // The stored "ActiveSkin".
    static int LockedColor();
    // The player's ship of the current scene; null without a level flow.
    static Core::Ship* Player();

    void Awake() override;
    void Start() override;

    // The start screen's play event: unlocks movement, counts and reports the level start and
    // starts stage 0 of the level the stored counter picks.
    void StartGame();
    void SendStartLevelEvent();
    // The boss died (or the console asked): movement locks, the boss timer stops and the score
    // menu shows the win.
    static void CallWinState();
    // The player's ship was lost (or the console asked): the score menu shows the defeat.
    static void CallLoseState();
    // The score menu's continue control.
    void OnNextStage();
    // The fifth stage was won: "Level" grows and the game scene is loaded afresh.
    void WinLevelState();
    // A stage was lost: the game scene is loaded afresh for the same level.
    void LoseLevelState();
    void SendFinishLevelEvent();

    Generator* generatorComponent() const { return generator.get(); }
    int level() const { return _level; }

    // Template fields: "menu", "startScreen", "inputCanvas", "generator", "player", "isPlayerGetRevive".
    static void AuthoredFields(Engine::ComponentFields<LevelManager>& fields);

private:
    void ShowMenu(bool win);
    void StartNextStage();

    Engine::Ref<Generator> generator;
    Engine::Ref<Core::Ship> player;
    int _level = 0;
    inline static float size_ = 0.0f;
};

} // namespace Velk::Balance
