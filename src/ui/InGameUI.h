#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"

#include <string>
#include <vector>

namespace Engine {
class AudioSource;
class GameObject;
class Slider;
class Text;
class Toggle;
template <class T>
class ComponentFields;
} // namespace Engine

namespace Velk::UI {

// The interface that stays up around play: the money label, the settings panel with its sound,
// vibration and water-quality toggles and the full reset, and the advertisement waiting screen.
// The settings panel is the pause menu too: while it is open the game holds still (Esc, P and
// the gamepad's Start open and close it, and a window that loses the focus opens it).
//
// The toggles show "on" for a feature that is on; the store keeps inverted flags (a stored 1
// means off). At creation the stored choices are shown and applied without running the toggles'
// handlers, so nothing is written back.
class InGameUI : public Engine::Behaviour {
public:
    inline static Engine::Ref<InGameUI> Instance;

    Engine::Ref<Engine::GameObject> SettingsMenu;
    Engine::Ref<Engine::GameObject> AdsLoadingGameobject;
    // The two water variants; the water-quality toggle swaps which one is shown.
    std::vector<Engine::Ref<Engine::GameObject>> Water;
    Engine::Ref<Engine::Text> MoneyText;
    Engine::Ref<Engine::Toggle> Sound;
    Engine::Ref<Engine::Toggle> Vibro;
    Engine::Ref<Engine::Toggle> WaterToggle;
    // Pause when the window loses the focus; its row is hidden where there is no window.
    Engine::Ref<Engine::Toggle> FocusPause;
    Engine::Ref<Engine::GameObject> FocusPauseRow;
    // On means less motion (no camera shake); stored as "ReduceMotion" 1.
    Engine::Ref<Engine::Toggle> ReduceMotion;
    // Shows the stored music volume; its own calls store what the player sets.
    Engine::Ref<Engine::Slider> MusicVolume;

    void Awake() override;
    void OnDestroy() override;

    void SoundChange();
    void VibroChange();
    void BeauityWater();
    void FocusPauseChange();
    void ReduceMotionChange();
    // Open and close the settings panel, pausing and resuming the game.
    void SettingsOpen();
    void SettingsClose();
    // MoneyText = the stored balance in decimal.
    void UpdateMoney();
    // A chest paid out `count`.
    void TakeChest(int count);
    void PlaySound(const std::string& clipName);
    // Deletes every stored key and loads the game scene afresh, as on a first launch.
    void Reset();
    // Hides this object (an authored control may call it).
    void StartGame();

    // Template fields: "SettingsMenu", "AdsLoadingGameobject", "Water", "MoneyText", "Sound",
    // "Vibro", "WaterToggle", "FocusPause", "FocusPauseRow", "ReduceMotion", "MusicVolume". Authored calls may name every
    // operation above.
    static void AuthoredFields(Engine::ComponentFields<InGameUI>& fields);

private:
    Engine::Routine SoundOff();
    void SwapWater();

    Engine::Ref<Engine::AudioSource> audio;
};

} // namespace Velk::UI
