#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class Slider;
class Text;
template <class T>
class ComponentFields;
} // namespace Engine

namespace Velk::Core {
class Ship;
}

namespace Velk::UI {

class UpgradeEndStage;

// The panel between stages. The level flow sets Win or Lose and `stage`, activates it and hands
// it the player's ship (SetStats). On a win the level bar fills to the new stage and its marker
// lights; on a loss the bar drains and the game behind the menu freezes. It hosts the end-of-stage
// rewards (the upgrade panel after stages 1 to 4, an extra-money advertisement after stage 5),
// the ship's statistics with the score, and the rate-us prompt.
class ScoreMenu : public Engine::Behaviour {
public:
    // The progress bar covers a level: one fifth per stage.
    static constexpr float kStageShare = 0.2f;
    static constexpr int kStagesPerLevel = 5;
    // Win: pause before the bar moves, ticks of the fill, pause before continue appears.
    static constexpr float kWinLeadIn = 0.75f;
    static constexpr int kFillTicks = 75;
    static constexpr float kContinueDelay = 0.8f;
    // Lose: ticks of the drain, then how long the emptied bar shows before the game stops.
    static constexpr int kDrainTicks = 100;
    static constexpr float kFreezeDelay = 1.0f;
    // Every animation tick: how long it waits and how far the bar moves at most.
    static constexpr float kTickSeconds = 0.01f;
    static constexpr float kTickStep = 0.004f;
    // The rate prompt comes back at most this often.
    static constexpr int kRateUsEveryDays = 3;
    // What the next stage adds, shown after a win (orange).
    static constexpr const char* kSizeBonus = "<color=#FC880C>+1</color>";
    static constexpr const char* kArmyBonus = "<color=#FC880C>+4</color>";
    static constexpr const char* kInfluenceBonus = "<color=#FC880C>+20</color>";

    bool Win = false;
    bool Lose = false;
    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Text> Clevel;
    Engine::Ref<Engine::Text> Nlevel;
    Engine::Ref<Engine::Text> Score;
    Engine::Ref<Engine::Text> SizeText;
    Engine::Ref<Engine::Text> ArmyCountText;
    Engine::Ref<Engine::Text> InfluenceText;
    Engine::Ref<Engine::Slider> Progress;
    // One marker per stage.
    std::vector<Engine::Ref<Engine::GameObject>> Stages;
    // Stages won in the current level (1..5 after a win); a loss reads the value the last win left.
    int stage = 0;
    Engine::Ref<Engine::AudioSource> audio;
    std::shared_ptr<Engine::AudioClip> WinSound;
    std::shared_ptr<Engine::AudioClip> LoseSound;
    std::shared_ptr<Engine::AudioClip> ProgressSound;
    std::shared_ptr<Engine::AudioClip> GetStage;
    std::shared_ptr<Engine::AudioClip> NewLevel;
    Engine::Ref<Engine::Button> NextButton;
    Engine::Ref<Engine::GameObject> RateUsMenu;
    Engine::Ref<Engine::Text> XRewardMoneyText;
    Engine::Ref<UpgradeEndStage> RewardBonus;
    Engine::Ref<Engine::Button> RewardMoney;
    // A rewarded bonus was taken on this menu; the level flow then skips the interstitial.
    bool isGetBonus = false;
    Engine::Ref<Engine::Text> NextButtonText;
    // Sprite name of a lost stage's marker.
    std::string LoseSprite;
    Engine::Ref<Engine::GameObject> Restart;
    Engine::Ref<Engine::GameObject> ScoreMenuObj;
    Engine::Ref<Engine::GameObject> Shine;
    Engine::Ref<Engine::GameObject> Flag;

    // Starts the win or lose sequence (or just redraws the bar), shows the level numbers and
    // preloads the interstitial that may follow the menu.
    void OnEnable() override;

    // Shows the ship's statistics and reports "Win" (crew left) or "Lose" (none) to the engine's
    // analytics, whatever the menu shows.
    void SetStats(Core::Ship* player);
    void SetStats(int size, int armycount, int influence);
    // The reward area: extra money after the level's last stage, the upgrade panel otherwise.
    void SetReward();
    // The bar and markers for the stages won so far, without animation.
    void StartScreen();
    // The extra-money button.
    void MoneyReward();
    // The rate prompt's controls.
    void RateUsOpen();
    void SendRateUsData(int score);
    void CloseRateUs();

    // The score shown for these statistics: 5 per unit, 2.5 per influence, 10 per raft, halves
    // rounded away from zero.
    static int ScoreOf(int size, int armycount, int influence);

    // Template fields: "Title", "Clevel", "Nlevel", "Score", "SizeText", "ArmyCountText",
    // "InfluenceText", "Progress", "Stages", "audio", "WinSound", "LoseSound", "ProgressSound",
    // "GetStage", "NewLevel", "NextButton", "RateUsMenu", "XRewardMoneyText", "RewardBonus",
    // "RewardMoney", "NextButtonText", "LoseSprite", "Restart", "ScoreMenuObj", "Shine", "Flag".
    static void AuthoredFields(Engine::ComponentFields<ScoreMenu>& fields);

private:
    Engine::Routine WinSequence();
    Engine::Routine LoseSequence();
    void ApplyRateUsRule();
    bool RateUsDue() const;
    void Play(const std::shared_ptr<Engine::AudioClip>& clip);
    void SetProgress(float value);
    float ProgressValue() const;
    // Every marker off, then markers [0, count) on.
    void ShowMarkers(int count);
    // The marker of stage index `index`, or null (reported) when the scene has none there.
    Engine::GameObject* Marker(int index) const;
    static std::string Localized(const std::string& key);
};

} // namespace Velk::UI
