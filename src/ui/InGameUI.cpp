/*
 * Connects the settings controls, money label and advertisement screen to the saved progress,
 * audio, pause and application services. Awake first brings the controls in line with the stored
 * choices, then subscribes to the static events that later drive the money label and the settings
 * panel. After that the authored controls call the change handlers by the names registered in
 * AuthoredFields. Some handlers flip a stored flag and others copy the toggle's state, so the
 * first kind must run exactly once per change of its toggle.
 */
#include "ui/InGameUI.h"

#include "ui/VibrationUI.h"

#include "ads/AdvertManager.h"
#include "core/MovementSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/GamePause.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Application.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiNavigation.h"
#include "progress/Money.h"
#include "progress/SavedProgress.h"
#include "progress/StoredKeys.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"

#include <string>

namespace Velk::UI {

namespace {
// The scene that Reset loads.
constexpr int kGameSceneIndex = 1;

// The notification has to be skipped: SoundChange and VibroChange flip the stored flag, so running
// them here would turn a stored "off" back into "on".
void ShowOff(const Engine::Ref<Engine::Toggle>& toggle)
{
    if (Engine::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(false);
}
} // namespace

void InGameUI::Awake()
{
    // The wrapper is static and outlives the scene: this replaces the previous scene's listener.
    Ads::AdvertManager::OnLoadScreenStateChange.RemoveAllListeners();
    Ads::AdvertManager::OnLoadScreenStateChange.AddListener(*this, [this](bool shown) {
        if (Engine::GameObject* screen = AdsLoadingGameobject.get()) screen->SetActive(shown);
    });

    if (SavedProgress::SoundOff()) {
        ShowOff(Sound);
        StartCoroutine(SoundOff());
    } else {
        // The listener's volume is static, so a mute left from before has to be undone explicitly.
        Engine::AudioListener::SetVolume(1.0f);
    }
    if (SavedProgress::VibroOff()) ShowOff(Vibro);

    Instance = Engine::Ref<InGameUI>(this);
    audio = GetComponent<Engine::AudioSource>();
    Engine::Debug::Log(std::to_string(Engine::AudioListener::volume()));
    Engine::Debug::Log("PP" + std::to_string(Engine::Services::Settings().GetInt(StoredKeys::Sound)));

    // The template's own active states stand for "on"; a stored "off" is applied by swapping them
    // once.
    if (SavedProgress::WaterToggleOff()) {
        ShowOff(WaterToggle);
        SwapWater();
    }

    if (Engine::Toggle* focus = FocusPause.get()) focus->SetIsOnWithoutNotify(Engine::Application::pauseOnFocusLoss());
    if (Engine::GameObject* row = FocusPauseRow.get()) row->SetActive(!Engine::Application::isHeadless());
    // Unlike the sound, vibration and water flags, this one is not inverted: the stored value goes
    // straight to the toggle.
    if (Engine::Toggle* motion = ReduceMotion.get()) motion->SetIsOnWithoutNotify(SavedProgress::ReduceMotion());
    if (Engine::Slider* music = MusicVolume.get()) music->SetValueWithoutNotify(SavedProgress::MusicVolume());

    Money::UpdateMoneyLabel.AddListener(*this, [this] { UpdateMoney(); });
    // This event is static as well, so the earlier listeners are dropped before the panel's opener
    // is added.
    Engine::GamePause::onMenuRequested.RemoveAllListeners();
    Engine::GamePause::onMenuRequested.AddListener(*this, [this] { SettingsOpen(); });
    // The arrows steer the ship in play; while a menu holds it still they move between controls.
    Engine::UiNavigation::arrowsMoveFocus = [] { return Core::MovementSystem::GlobalLock || Engine::GamePause::IsPaused(); };
    // Fills the label now; the listener above only runs at the next UpdateMoneyLabel.
    UpdateMoney();
}

void InGameUI::OnDestroy()
{
    // The pause menu goes with its scene; the next scene starts unpaused.
    Engine::GamePause::Set(Engine::PauseReason::Menu, false);
}

// Mutes one fixed update after Awake rather than inside it. SoundChange sets the volume directly
// and does not go through here.
Engine::Routine InGameUI::SoundOff()
{
    co_await Engine::WaitForFixedUpdate{};
    Engine::AudioListener::SetVolume(0.0f);
}

// Works from the stored flag, not from the toggle. The old value is read before it is inverted,
// and the volume follows it: stored off gives volume 1, stored on gives 0.
void InGameUI::SoundChange()
{
    const bool wasOff = SavedProgress::SoundOff();
    SavedProgress::SetSoundOff(!wasOff);
    Engine::AudioListener::SetVolume(wasOff ? 1.0f : 0.0f);
}

void InGameUI::VibroChange() { SavedProgress::SetVibroOff(!SavedProgress::VibroOff()); }

// The visible variant and the stored flag flip together; changing one without the other would show
// the wrong water after the next Awake.
void InGameUI::BeauityWater()
{
    SwapWater();
    SavedProgress::SetWaterToggleOff(!SavedProgress::WaterToggleOff());
    Engine::Debug::Log("Swotch water " + std::to_string(Engine::Services::Settings().GetInt(StoredKeys::Water)));
}

// Inverts each variant's own active flag, so exactly one of the two must start active for one to
// be shown afterwards. Unset entries are skipped.
void InGameUI::SwapWater()
{
    for (const auto& variant : Water)
        if (Engine::GameObject* go = variant.get()) go->SetActive(!go->activeSelf());
}

// Copies the toggle's state, so a repeated call changes nothing, unlike the handlers that flip.
void InGameUI::FocusPauseChange()
{
    if (const Engine::Toggle* focus = FocusPause.get()) Engine::Application::SetPauseOnFocusLoss(focus->isOn());
}

void InGameUI::ReduceMotionChange()
{
    if (const Engine::Toggle* motion = ReduceMotion.get()) SavedProgress::SetReduceMotion(motion->isOn());
}

void InGameUI::SettingsOpen()
{
    if (Engine::GameObject* menu = SettingsMenu.get()) menu->SetActive(true);
    Engine::GamePause::Set(Engine::PauseReason::Menu, true);
}

// Withdraws only the Menu pause reason, the one SettingsOpen sets.
void InGameUI::SettingsClose()
{
    if (Engine::GameObject* menu = SettingsMenu.get()) menu->SetActive(false);
    Engine::GamePause::Set(Engine::PauseReason::Menu, false);
}

void InGameUI::UpdateMoney()
{
    if (Engine::Text* text = MoneyText.get()) text->SetText(std::to_string(Money::SoftCurrency()));
}

// Adds to the stored balance first, because UpdateMoney reads the label's number back from there.
void InGameUI::TakeChest(int count)
{
    Money::SetSoftCurrency(Money::SoftCurrency() + count);
    UpdateMoney();
}

// A name with no clip, or an object with no audio source, plays nothing and logs nothing.
void InGameUI::PlaySound(const std::string& clipName)
{
    const auto clip = Engine::AudioClip::Named(clipName);
    if (!clip) return;
    if (Engine::AudioSource* source = audio.get()) source->PlayOneShot(clip);
}

void InGameUI::Reset()
{
    // One transaction in the store: a crash leaves either every key or none.
    SavedProgress::DeleteAll();
    Engine::Debug::Log("Reset");
    // Closing the panel also lifts the menu pause before the scene is loaded.
    SettingsClose();
    Engine::SceneManager::LoadScene(kGameSceneIndex);
}

void InGameUI::StartGame() { gameObject()->SetActive(false); }

// The strings are the names that templates and authored calls use, so renaming a C++ member must
// leave its string alone. OnVibration is a static function of VibrationUI, offered here so that
// controls can call it through this component.
void InGameUI::AuthoredFields(Engine::ComponentFields<InGameUI>& fields)
{
    fields.Field("SettingsMenu", &InGameUI::SettingsMenu)
        .Field("AdsLoadingGameobject", &InGameUI::AdsLoadingGameobject)
        .Field("Water", &InGameUI::Water)
        .Field("MoneyText", &InGameUI::MoneyText)
        .Field("Sound", &InGameUI::Sound)
        .Field("Vibro", &InGameUI::Vibro)
        .Field("WaterToggle", &InGameUI::WaterToggle)
        .Field("FocusPause", &InGameUI::FocusPause)
        .Field("FocusPauseRow", &InGameUI::FocusPauseRow)
        .Field("ReduceMotion", &InGameUI::ReduceMotion)
        .Field("MusicVolume", &InGameUI::MusicVolume)
        .Method("SoundChange", &InGameUI::SoundChange)
        .Method("VibroChange", &InGameUI::VibroChange)
        .Method("BeauityWater", &InGameUI::BeauityWater)
        .Method("FocusPauseChange", &InGameUI::FocusPauseChange)
        .Method("ReduceMotionChange", &InGameUI::ReduceMotionChange)
        .Method("SettingsOpen", &InGameUI::SettingsOpen)
        .Method("SettingsClose", &InGameUI::SettingsClose)
        .Method("UpdateMoney", &InGameUI::UpdateMoney)
        .Method("TakeChest", &InGameUI::TakeChest)
        .Method("PlaySound", &InGameUI::PlaySound)
        .Method("Reset", &InGameUI::Reset)
        .Method("StartGame", &InGameUI::StartGame)
        .StaticMethod("OnVibration", &VibrationUI::OnVibration);
}

} // namespace Velk::UI

FLOTSAM_COMPONENT(Velk::UI::InGameUI, "Velk.UI.InGameUI", [](auto& f) { Velk::UI::InGameUI::AuthoredFields(f); });
