#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "ui/Skin.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
class GameObject;
class InputField;
class Slider;
class Text;
template <class T>
class ComponentFields;
} // namespace Engine

namespace Velk::Core {
class Ship;
}
namespace Velk::Utility {
class ShipDisplayer;
}

namespace Velk::UI {

class ScoreMenu;

// The menu before every level: the ship's name (editable), the level's progress, the current
// and next level numbers and the skin row. Its play control raises CallStartGame, which the level
// flow of the current scene listens to; the event is static so that it outlives the scene
// reloads between levels, and listeners whose object went with an earlier scene are skipped.
// Skins cost no money: a locked one is unlocked by a rewarded advertisement, and only a watched
// one pays out.
class StartScreen : public Engine::Behaviour {
public:
    inline static Engine::Event<> CallStartGame;

    std::vector<Skin> Skins;
    std::shared_ptr<Engine::AudioClip> PurchaseSound;
    Engine::Ref<Engine::Slider> Progress;
    // Stages won in the current level, copied from the score menu.
    int stage = 0;
    Engine::Ref<Engine::Text> Clevel;
    Engine::Ref<Engine::Text> Nlevel;
    // The ship's name; the text input sits on this label's object or on its parent.
    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Utility::ShipDisplayer> Displayer;
    // The score menu, whose stage count the progress bar shows; the upgrade panel reaches it here.
    Engine::Ref<ScoreMenu> scoreMenu;
    std::vector<Engine::Ref<Engine::GameObject>> Stages;
    Engine::Ref<Engine::GameObject> Joystick;
    Engine::Ref<Engine::GameObject> Loop;
    Engine::Ref<Engine::GameObject> OnlyInGameUI;
    Engine::Ref<Engine::GameObject> BossText;
    Engine::Ref<Core::Ship> Player;
    // Under the progress bar: how many of the level's stages are won, in words.
    Engine::Ref<Engine::Text> StageText;

    void Start() override;
    void OnEnable() override;

    // The play control: starts the level, shows the play-time UI and hides this screen.
    void StartGame();
    // The name input finished an edit.
    void NameEdit(const std::string& inputName);
    // Redraws the level progress.
    void StartScr();
    // Redraws the skin row.
    void SkinActivasion();
    // A skin's button: wears an unlocked skin at once, or offers a locked one for an advertisement.
    void ChangeSkin(int i);
    static void SendSkinUnlockData(int i);
    // The boss was called: show its announcement.
    void CallBossOnMenu();
    // Plays the named clip once on the screen's own audio source.
    void PlaySound(const std::string& clipName);

    // Template fields: "Skins", "PurchaseSound", "Progress", "Clevel", "Nlevel", "Name",
    // "Displayer", "scoreMenu", "Stages", "Joystick", "Loop", "OnlyInGameUI", "BossText", "Player",
    // "StageText". Authored calls may name "StartGame", "NameEdit", "ChangeSkin",
    // "CallBossOnMenu" and "PlaySound".
    static void AuthoredFields(Engine::ComponentFields<StartScreen>& fields);

private:
    // Wears skin i: stores it, moves the chosen mark, repaints the player's ship, plays the sound.
    void ApplySkin(int i);
    void Refresh();
    Engine::InputField* NameInput() const;
    void Play(const std::shared_ptr<Engine::AudioClip>& clip);

    Engine::Ref<Engine::AudioSource> audio;
};

} // namespace Velk::UI
