/*
 * Carries the player through a level: StartGame has the generator build stage 0, ShowMenu stops
 * its coroutines and shows the result, and OnNextStage either moves on to the next stage or
 * reloads the game scene. The score menu's Lose flag, written by ShowMenu, is what OnNextStage
 * decides by. MovementSystem::GlobalLock is held from Start and again after a win, and is lifted
 * whenever a stage is started. The static entry points reach the scene's manager through Instance,
 * which Awake sets.
 */
#include "balance/LevelManager.h"

#include "ads/AdvertManager.h"
#include "ads/AnalyticsEvents.h"
#include "balance/BalanceAdsHelper.h"
#include "balance/Generator.h"
#include "balance/StageSetting.h"
#include "battle/CountStats.h"
#include "core/MovementSystem.h"
#include "core/Ship.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameException.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"
#include "platform/services/Services.h"
#include "progress/Money.h"
#include "progress/SavedProgress.h"
#include "ui/ScoreMenu.h"
#include "ui/StartScreen.h"
#include "utility/ShipDisplayer.h"

#include <exception>

namespace Velk::Balance {

namespace {
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active)
{
    if (Engine::GameObject* go = object.get()) go->SetActive(active);
}
} // namespace

int LevelManager::LockedColor()
{
    return UI::SavedProgress::ActiveSkin();
}

Core::Ship* LevelManager::Player()
{
    // Resolved on each call, so the result is null once the manager or its ship is gone; callers
    // have to check it.
    LevelManager* instance = Instance.get();
    return instance ? instance->player.get() : nullptr;
}

void LevelManager::Awake()
{
    Instance = Engine::Ref<LevelManager>(this);
}

void LevelManager::Start()
{
    // Ships stay locked behind the start screen until StartGame lifts this.
    Core::MovementSystem::GlobalLock = true;
    Engine::Application::SetTargetFrameRate(kTargetFrameRate);
    UI::StartScreen::CallStartGame.AddListener(*this, [this] { StartGame(); });
    Engine::Time::SetTimeScale(1.0f);
    // The crew help boards the player's ship; the generator learns which one it is from here.
    if (Generator* g = generator.get()) g->PlayerShip = player;
}

void LevelManager::StartGame()
{
    Core::MovementSystem::GlobalLock = false;
    isPlayerGetRevive = false;
    _level = UI::SavedProgress::Level();
    SendStartLevelEvent();
    Generator* g = generator.get();
    if (g == nullptr) throw GameException("LevelManager has no generator to start the level with");
    // The stored level only grows, and the remainder brings it back to the authored ones: level 7
    // plays entry 7 % 5 = 2.
    g->StartStage(_level % kStagesPerLevel, 0);
    // Raised after StartStage, since only then does CurrentStage return the stage just begun.
    OnGameAreaSizeChanged.Invoke(g->CurrentStage()->GameArea);
}

void LevelManager::SendStartLevelEvent()
{
    UI::SavedProgress::CountLevelStart();
    Ads::AnalyticsEvents::SendLevelStart();
}

void LevelManager::ShowMenu(bool win)
{
    // Stops the boss countdown, so no boss is called while the menu is up. It comes before the
    // menu check and so takes effect even when there is no menu.
    if (Generator* g = generator.get()) g->StopAllCoroutines();
    UI::ScoreMenu* scoreMenu = menu.get();
    if (scoreMenu == nullptr) {
        Engine::Debug::LogError("LevelManager has no score menu to show");
        return;
    }
    if (win) {
        // The menu gets the stage counted from 1: CurrentStageId 2 is passed on as 3.
        if (Generator* g = generator.get()) scoreMenu->stage = g->CurrentStageId + 1;
        // Both flags are written on either path, so a result left from an earlier stage cannot
        // remain beside the new one.
        scoreMenu->Lose = false;
        scoreMenu->Win = true;
    } else {
        scoreMenu->Win = false;
        scoreMenu->Lose = true;
    }
    scoreMenu->gameObject()->SetActive(true);
    // The ship may already be gone after a defeat; the menu then opens without new stats.
    if (Core::Ship* ship = player.get()) scoreMenu->SetStats(ship);
    SetActive(inputCanvas, false);
}

void LevelManager::CallWinState()
{
    LevelManager* instance = Instance.get();
    if (instance == nullptr) return;
    Core::MovementSystem::GlobalLock = true;
    instance->ShowMenu(true);
}

void LevelManager::CallLoseState()
{
    LevelManager* instance = Instance.get();
    if (instance == nullptr) return;
    instance->ShowMenu(false);
}

// Three ways out: a lost stage reloads the scene, a won stage before the last starts the next one,
// and a won last stage completes the level. The stage's finish is reported first in each case,
// while CurrentStageId still names the stage that was played.
void LevelManager::OnNextStage()
{
    isPlayerGetRevive = false;
    Generator* g = generator.get();
    UI::ScoreMenu* scoreMenu = menu.get();
    if (g == nullptr || scoreMenu == nullptr) {
        Engine::Debug::LogError("LevelManager needs its generator and score menu to leave the score menu");
        return;
    }
    if (Instance && scoreMenu->Lose) {
        g->SendStageFinishEvent(false);
        LoseLevelState();
    } else {
        g->SendStageFinishEvent(true);
        if (g->CurrentStageId != kLastStage) {
            try {
                // With the bonus taken or no connection the next stage starts at once; otherwise
                // it waits for the interstitial to close.
                if (scoreMenu->isGetBonus || !Ads::AdvertManager::isConnect()) {
                    StartNextStage();
                } else {
                    // The wrapper keeps callbacks across scene loads; binding this one to the
                    // manager keeps it from starting a stage of a scene that has gone.
                    Ads::AdvertManager::OnClose.Clear();
                    // Added before the interstitial is shown, so that its closing finds the
                    // callback. The list was emptied first, so an older one, such as the callback
                    // HelpPlayer sets, does not run along with it.
                    Ads::AdvertManager::OnClose.Add(*this, [this] { StartNextStage(); });
                    BalanceAdsHelper::ShowEndStageInterstitial();
                }
            } catch (const std::exception& e) {
                // A failure in showing the interstitial must not leave the player stuck at the
                // menu: it is reported and the stage starts without it.
                Ads::AnalyticsEvents::SendError(e.what());
                StartNextStage();
            }
            Ads::AnalyticsEvents::FlushAfterStageLeft();
            // Leaves before the interstitial at the end of the method, which is meant for the
            // paths that reload the scene.
            return;
        }
        UI::Money::UpdateMoneyLabel.Invoke();
        SendFinishLevelEvent();
        WinLevelState();
    }
    if (!scoreMenu->isGetBonus) BalanceAdsHelper::ShowEndStageInterstitial();
}

// Runs directly from OnNextStage or later from the interstitial's close. OnNextStage rules out the
// last stage, so the stage asked for is at most 3 + 1 = 4.
void LevelManager::StartNextStage()
{
    Generator* g = generator.get();
    if (g == nullptr) return;
    Core::MovementSystem::GlobalLock = false;
    if (Core::Ship* ship = player.get(); ship && ship->HasSystem<Battle::CountStats>())
        ship->GetSystem<Battle::CountStats>()->Heal();
    // StartStage itself advances CurrentStageId, so the level and the following number are read
    // from the generator, not kept here.
    g->StartStage(g->CurrentLevelId, g->CurrentStageId + 1);
    OnGameAreaSizeChanged.Invoke(g->CurrentStage()->GameArea);
    SetActive(inputCanvas, true);
    if (UI::ScoreMenu* scoreMenu = menu.get()) {
        scoreMenu->gameObject()->SetActive(false);
        scoreMenu->Lose = false;
        scoreMenu->Win = false;
    }
    Utility::ShipDisplayer::OnClearCheckEvent.Invoke();
    // Comes last, so listeners find the new stage built, the input overlay back and the menu
    // hidden.
    OnGameStart.Invoke();
}

void LevelManager::WinLevelState()
{
    // Has to precede the reload: the new scene's StartGame reads the stored level to pick what to
    // play.
    UI::SavedProgress::CompleteLevel();
    Engine::Time::SetTimeScale(1.0f);
    Engine::SceneManager::LoadScene(kGameSceneIndex);
}

// The stored level is left alone, so the reloaded scene plays the same level again from stage 0.
void LevelManager::LoseLevelState()
{
    Engine::SceneManager::LoadScene(kGameSceneIndex);
    const Generator* g = generator.get();
    Ads::AnalyticsEvents::SendLevelLose(g ? g->CurrentStageId : 0);
}

void LevelManager::SendFinishLevelEvent()
{
    Ads::AnalyticsEvents::SendLevelWin();
}

void LevelManager::AuthoredFields(Engine::ComponentFields<LevelManager>& fields)
{
    // Templates refer to these members by the quoted names, so renaming a string cuts off the
    // templates that use it, while a C++ member can be renamed freely.
    fields.Field("menu", &LevelManager::menu)
        .Field("startScreen", &LevelManager::startScreen)
        .Field("inputCanvas", &LevelManager::inputCanvas)
        .Field("generator", &LevelManager::generator)
        .Field("player", &LevelManager::player)
        .Field("isPlayerGetRevive", &LevelManager::isPlayerGetRevive)
        .Field("OnGameStart", &LevelManager::OnGameStart)
        .Method("StartGame", &LevelManager::StartGame)
        .Method("OnNextStage", &LevelManager::OnNextStage)
        .StaticMethod("CallWinState", &LevelManager::CallWinState)
        .StaticMethod("CallLoseState", &LevelManager::CallLoseState);
}

} // namespace Velk::Balance

FLOTSAM_COMPONENT(Velk::Balance::LevelManager, "Velk.Balance.LevelManager",
                  [](auto& f) { Velk::Balance::LevelManager::AuthoredFields(f); });
