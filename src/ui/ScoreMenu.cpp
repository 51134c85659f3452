/*
 * Runs the screen between stages: the progress bar and stage markers, the statistics, the reward
 * offer and the rate prompt. Enabling the object starts everything, and the Win and Lose flags,
 * set beforehand, choose between the win sequence, the lose sequence and a still display. Both
 * sequences are coroutines that move the bar in small timed ticks and then reveal ScoreMenuObj.
 * The field stage is read differently in each: a win takes it as the number of stages cleared, a
 * loss as the zero-based index of the stage lost.
 */
#include "ui/ScoreMenu.h"

#include "ads/AdvertManager.h"
#include "ads/AnalyticsEvents.h"
#include "core/Ship.h"
#include "localization/LocalizationManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ProjectSettings.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/services/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/Money.h"
#include "progress/SavedProgress.h"
#include "ui/UpgradeEndStage.h"
#include "units/ShipStats.h"
#include "utility/VibroMaster.h"

#include <chrono>
#include <cmath>
#include <sstream>

namespace Velk::UI {

namespace {

void SetActive(Engine::GameObject* object, bool active)
{
    if (object != nullptr) object->SetActive(active);
}

// Switches the whole object that carries the component, not just the component; an unset reference
// is ignored.
template <class T>
void SetActive(const Engine::Ref<T>& component, bool active)
{
    if (T* c = component.get()) c->gameObject()->SetActive(active);
}

// Overload resolution prefers this to the template for object references, which are switched
// directly.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) { SetActive(object.get(), active); }

void SetText(const Engine::Ref<Engine::Text>& label, const std::string& text)
{
    if (Engine::Text* t = label.get()) t->SetText(text);
}

void SetInteractable(const Engine::Ref<Engine::Button>& button, bool value)
{
    if (Engine::Button* b = button.get()) b->SetInteractable(value);
}

// The log's form of a fraction of the bar: "0.2", "1".
std::string Fraction(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

// Weighs the three statistics and rounds to the nearest whole number, halves away from zero. Size
// 2, army 4 and influence 3 give 20 + 20 + 7.5 = 47.5, shown as 48.
int ScoreMenu::ScoreOf(int size, int armycount, int influence)
{
    const float score = 5.0f * static_cast<float>(armycount) + 2.5f * static_cast<float>(influence) +
                        10.0f * static_cast<float>(size);
    return static_cast<int>(std::lround(score));
}

// Win and Lose must be set before the object is enabled, since they are read only here to pick a
// sequence. The bonus claim is cleared on each enabling, so every showing starts with it untaken.
void ScoreMenu::OnEnable()
{
    if (Win) StartCoroutine(WinSequence());
    if (Lose) StartCoroutine(LoseSequence());
    if (!Win && !Lose) StartScreen();
    SetText(Clevel, std::to_string(SavedProgress::Level()));
    SetText(Nlevel, std::to_string(SavedProgress::Level() + 1));
    isGetBonus = false;
    Ads::AdvertManager::InitInterstitial();
}

// Shows the standing without animation: with stage 2 the bar is at two shares and the first two
// markers are on.
void ScoreMenu::StartScreen()
{
    SetProgress(static_cast<float>(stage) * kStageShare);
    ShowMarkers(stage);
}

// Reads the ship's numbers once and uses them for both the labels and the analytics event. The
// ship must have a ShipStats system.
void ScoreMenu::SetStats(Core::Ship* player)
{
    if (player == nullptr) {
        Engine::Debug::LogError("ScoreMenu.SetStats: no player ship to read the statistics from");
        return;
    }
    int size = 0, unitCount = 0, influence = 0;
    player->GetSystem<Units::ShipStats>()->GetShipStats(size, unitCount, influence);
    SetStats(size, unitCount, influence);
    Ads::AnalyticsEvents::SendShipStats(size, unitCount);
}

// The size label shows one more than the value passed in, while the score uses the value itself.
// The bonus suffixes are text only and do not enter the score. They appear only while Win is set,
// and WinSequence clears it once the bar has filled, so a later call shows plain numbers.
void ScoreMenu::SetStats(int size, int armycount, int influence)
{
    std::string sizeText = std::to_string(size + 1);
    std::string armyText = std::to_string(armycount);
    std::string influenceText = std::to_string(influence);
    if (!isGetBonus && Win) {
        sizeText += kSizeBonus;
        armyText += kArmyBonus;
        influenceText += kInfluenceBonus;
    }
    SetText(SizeText, sizeText);
    SetText(ArmyCountText, armyText);
    SetText(InfluenceText, influenceText);
    SetText(Score, std::to_string(ScoreOf(size, armycount, influence)));
}

// Offers one of two rewards: extra money after the level's last stage, the bonus offer after any
// earlier one. RewardBonus also supplies the money amount, so its reference is needed even when
// its object is hidden. Without it the buttons still switch but their texts stay as they were.
void ScoreMenu::SetReward()
{
    UpgradeEndStage* bonus = RewardBonus.get();
    if (bonus == nullptr) Engine::Debug::LogError("ScoreMenu on \"" + gameObject()->name + "\": \"RewardBonus\" is not set");
    if (stage > kStagesPerLevel - 1) {
        SetActive(RewardMoney, true);
        SetInteractable(RewardMoney, true);
        SetActive(RewardBonus, false);
        if (bonus != nullptr) SetText(XRewardMoneyText, std::to_string(bonus->RewardedMoney()) + "$");
    } else {
        SetActive(RewardMoney, false);
        SetActive(RewardBonus, true);
        if (bonus != nullptr) {
            bonus->UpdateText();
            bonus->UpdateStatus();
        }
    }
}

void ScoreMenu::MoneyReward()
{
    if (UpgradeEndStage* bonus = RewardBonus.get()) bonus->CallExtraMoney();
    else Engine::Debug::LogError("ScoreMenu on \"" + gameObject()->name + "\": \"RewardBonus\" is not set, no extra money to offer");
    // Taken at once, whatever the advertisement does: the player chose the advertisement over the
    // interstitial.
    isGetBonus = true;
    // Stays visible but dead, so a second press cannot ask for the money again.
    SetInteractable(RewardMoney, false);
}

// Plays a win from the previous standing to the new one. With stage 3 the bar starts at 0.4 with
// two markers lit, fills to 0.6, and then the third marker, index 2, lights up. The next button
// stays disabled until the last delay has passed.
Engine::Routine ScoreMenu::WinSequence()
{
    if (UpgradeEndStage* bonus = RewardBonus.get()) bonus->ResetAdsWatch();
    Money::UpdateMoneyLabel.Invoke();
    SetInteractable(NextButton, false);
    SetReward();
    Engine::Debug::Log("Stage" + std::to_string(stage));
    SetText(Title, Localized("STAGECLEAR"));
    Play(WinSound);
    ShowMarkers(stage - 1);
    Utility::VibroMaster::UseHaptic(Engine::HapticTypes::Success);
    const float target = static_cast<float>(stage) * kStageShare;
    Engine::Debug::Log(Fraction(target));
    // One share back from the target, where the bar stood before this stage was won.
    SetProgress(target - kStageShare);

    co_await Engine::WaitForSeconds{kWinLeadIn};
    Play(ProgressSound);
    // Runs longer than the bar needs (a fifth at this step takes 50 ticks): the rest is a pause.
    for (int tick = 0; tick < kFillTicks; ++tick) {
        // MoveTowards stops at the target, so the surplus ticks leave the bar where it is.
        SetProgress(Engine::Mathf::MoveTowards(ProgressValue(), target, kTickStep));
        co_await Engine::WaitForSeconds{kTickSeconds};
    }

    // Finishing the level's last stage has its own sound.
    Play(stage == kStagesPerLevel ? NewLevel : GetStage);
    SetActive(Marker(stage - 1), true);
    SetActive(Shine, true);
    if (stage > kStagesPerLevel - 1) SetActive(Flag, false);
    SetProgress(target);
    // Enabling the menu again must not replay the win.
    Win = false;
    SetActive(ScoreMenuObj, true);
    // Comes after the panel is shown, so the prompt does not interrupt the filling bar.
    ApplyRateUsRule();

    co_await Engine::WaitForSeconds{kContinueDelay};
    SetActive(NextButton, true);
    SetInteractable(NextButton, true);
}

// Plays a loss: crosses out the lost stage's marker, drains the bar and finally stops time. With
// stage 1 the bar starts at 0.4 and the marker at index 1 is the one shown. The next button is
// usable from the start here, relabelled as the surrender choice beside Restart.
Engine::Routine ScoreMenu::LoseSequence()
{
    SetActive(Flag, false);
    // Only stages 1 to 4 are crossed out; a loss on the last stage leaves its marker's picture.
    if (stage <= kStagesPerLevel - 2) {
        if (Engine::GameObject* marker = Marker(stage)) {
            if (auto* image = marker->GetComponent<Engine::Image>()) {
                image->SetSprite(LoseSprite);
                image->SetColor(Engine::Color::red());
            } else {
                Engine::Debug::LogError("ScoreMenu: stage marker \"" + marker->name + "\" has no Image for the lost picture");
            }
            marker->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
        }
    }
    SetText(Title, Localized("DEFEAT"));
    SetActive(Restart, true);
    SetText(NextButtonText, Localized("SURRENDER"));
    SetActive(RewardMoney, false);
    SetActive(RewardBonus, false);
    SetInteractable(NextButton, true);
    Play(LoseSound);
    // All markers go off first, so that only the lost stage's marker is left showing.
    ShowMarkers(0);
    SetActive(Marker(stage), true);
    Engine::Debug::Log(std::to_string(stage));
    // Counts the lost stage as if it were filled, so that even a loss at stage 0 has a share to
    // drain.
    const float start = static_cast<float>(stage + 1) * kStageShare;
    Engine::Debug::Log(Fraction(start));
    SetProgress(start);

    // Drains at most 0.4: from the second stage on the bar is still part full when it is cleared.
    for (int tick = 0; tick < kDrainTicks; ++tick) {
        SetProgress(Engine::Mathf::MoveTowards(ProgressValue(), 0.0f, kTickStep));
        co_await Engine::WaitForSeconds{kTickSeconds};
    }

    SetActive(ScoreMenuObj, true);
    SetProgress(0.0f);
    // Leaves the emptied bar on screen for a moment before time stops.
    co_await Engine::WaitForSeconds{kFreezeDelay};
    // The level flow's reload brings the time scale back.
    Engine::Time::SetTimeScale(0.0f);
}

// Decides whether to ask, without storing anything. The prompt is due only after a level's last
// stage, for a player who has not yet opened the store page. A missing or unreadable date counts
// as never asked; otherwise at least kRateUsEveryDays whole days must have passed.
bool ScoreMenu::RateUsDue() const
{
    if (stage <= kStagesPerLevel - 1 || SavedProgress::RateUsDone()) return false;
    // "Level" still counts the levels completed before this one: the first level never asks.
    if (SavedProgress::Level() <= 0) return false;
    if (!SavedProgress::HasLastOpen()) return true;
    const auto days = SavedProgress::DaysSinceLastOpen(std::chrono::system_clock::now());
    if (!days) {
        // A damaged date must not silence the prompt for good; it is written afresh when shown.
        Engine::Debug::LogWarning("Stored \"LastOpen\" cannot be read; the rate prompt treats it as never shown");
        return true;
    }
    Engine::Debug::Log("days " + std::to_string(*days));
    return *days >= kRateUsEveryDays;
}

void ScoreMenu::ApplyRateUsRule()
{
    if (!RateUsDue()) return;
    SetActive(RateUsMenu, true);
    // Stored on showing, not on an answer, so a prompt that is merely closed also starts the
    // waiting period.
    SavedProgress::SetLastOpen(std::chrono::system_clock::now());
}

// Events are flushed and the done flag is stored before the link opens, because the player may
// leave the game there and not return. The flag stops later prompts.
void ScoreMenu::RateUsOpen()
{
    Ads::AnalyticsEvents::FlushBeforeStorePage();
    SavedProgress::SetRateUsDone();
    Engine::Application::OpenURL(Engine::ProjectSettings::Current().links.storePage);
    SetActive(RateUsMenu, false);
}

void ScoreMenu::SendRateUsData(int score) { Ads::AnalyticsEvents::SendRateUs(score); }

// Does not mark the prompt as done, so it can come back when the waiting period is over.
void ScoreMenu::CloseRateUs() { SetActive(RateUsMenu, false); }

// A missing source or clip is silent, so each sound may be left unset.
void ScoreMenu::Play(const std::shared_ptr<Engine::AudioClip>& clip)
{
    if (Engine::AudioSource* source = audio.get(); source != nullptr && clip) source->PlayOneShot(clip);
}

void ScoreMenu::SetProgress(float value)
{
    if (Engine::Slider* slider = Progress.get()) slider->SetValue(value);
}

// Without a slider this reads 0 and SetProgress does nothing; the sequences still run with the
// same timing.
float ScoreMenu::ProgressValue() const
{
    const Engine::Slider* slider = Progress.get();
    return slider != nullptr ? slider->value() : 0.0f;
}

// Lights the first `count` markers and turns the rest off. Zero or less hides them all, as after
// the first win, where stage - 1 is 0; a count beyond the list lights every one.
void ScoreMenu::ShowMarkers(int count)
{
    for (std::size_t i = 0; i < Stages.size(); ++i) SetActive(Stages[i], static_cast<int>(i) < count);
}

// Checks the range and the reference, and reports a gap in the authored list instead of failing.
// Callers must accept null; the SetActive helper does.
Engine::GameObject* ScoreMenu::Marker(int index) const
{
    if (index < 0 || index >= static_cast<int>(Stages.size()) || !Stages[static_cast<std::size_t>(index)]) {
        Engine::Debug::LogError("ScoreMenu on \"" + gameObject()->name + "\": \"Stages\" has no marker " + std::to_string(index) +
                                " (" + std::to_string(Stages.size()) + " set; one per stage, " +
                                std::to_string(kStagesPerLevel) + " expected)");
        return nullptr;
    }
    return Stages[static_cast<std::size_t>(index)].get();
}

// Falls back to the key itself, so a scene without localization still shows readable text.
std::string ScoreMenu::Localized(const std::string& key)
{
    if (auto* localization = Lamrik::Localization::LocalizationManager::SceneLocalization.get())
        return localization->GetLocalizetedValue(key);
    Engine::Debug::LogWarning("ScoreMenu: the scene has no LocalizationManager; \"" + key + "\" is shown untranslated");
    return key;
}

// Binds the template's names to members. Win, Lose and stage are not among them: they are set from
// code.
void ScoreMenu::AuthoredFields(Engine::ComponentFields<ScoreMenu>& fields)
{
    fields.Field("Title", &ScoreMenu::Title)
        .Field("Clevel", &ScoreMenu::Clevel)
        .Field("Nlevel", &ScoreMenu::Nlevel)
        .Field("Score", &ScoreMenu::Score)
        .Field("SizeText", &ScoreMenu::SizeText)
        .Field("ArmyCountText", &ScoreMenu::ArmyCountText)
        .Field("InfluenceText", &ScoreMenu::InfluenceText)
        .Field("Progress", &ScoreMenu::Progress)
        .Field("Stages", &ScoreMenu::Stages)
        .Field("audio", &ScoreMenu::audio)
        .Field("WinSound", &ScoreMenu::WinSound)
        .Field("LoseSound", &ScoreMenu::LoseSound)
        .Field("ProgressSound", &ScoreMenu::ProgressSound)
        .Field("GetStage", &ScoreMenu::GetStage)
        .Field("NewLevel", &ScoreMenu::NewLevel)
        .Field("NextButton", &ScoreMenu::NextButton)
        .Field("RateUsMenu", &ScoreMenu::RateUsMenu)
        .Field("XRewardMoneyText", &ScoreMenu::XRewardMoneyText)
        .Field("RewardBonus", &ScoreMenu::RewardBonus)
        .Field("RewardMoney", &ScoreMenu::RewardMoney)
        .Field("NextButtonText", &ScoreMenu::NextButtonText)
        .Field("LoseSprite", &ScoreMenu::LoseSprite)
        .Field("Restart", &ScoreMenu::Restart)
        .Field("ScoreMenuObj", &ScoreMenu::ScoreMenuObj)
        .Field("Shine", &ScoreMenu::Shine)
        .Field("Flag", &ScoreMenu::Flag)
        .Method("MoneyReward", &ScoreMenu::MoneyReward)
        .Method("RateUsOpen", &ScoreMenu::RateUsOpen)
        .Method("SendRateUsData", &ScoreMenu::SendRateUsData)
        .Method("CloseRateUs", &ScoreMenu::CloseRateUs);
}

} // namespace Velk::UI

FLOTSAM_COMPONENT(Velk::UI::ScoreMenu, "Velk.UI.ScoreMenu", [](auto& f) { Velk::UI::ScoreMenu::AuthoredFields(f); });
