#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace Engine {
class GameObject;
template <class T>
class ComponentFields;
} // namespace Engine

namespace Velk::UI {

class ScoreMenu;

// The menu before every level. Its play control raises CallStartGame, which the level flow of
// the current scene listens to; the event is static so that it outlives the scene reloads
// between levels, and listeners whose object went with an earlier scene are skipped.
class StartScreen : public Engine::Behaviour {
public:
    inline static Engine::Event<> CallStartGame;

    // The score menu, whose stage count the progress bar shows; the upgrade panel reaches it here.
    Engine::Ref<ScoreMenu> scoreMenu;
    Engine::Ref<Engine::GameObject> Joystick;
    Engine::Ref<Engine::GameObject> Loop;
    Engine::Ref<Engine::GameObject> OnlyInGameUI;
    Engine::Ref<Engine::GameObject> BossText;

    // The play control: starts the level, shows the play-time UI and hides this screen.
    void StartGame();
    // The boss was called: show its announcement.
    void CallBossOnMenu();

    // Template fields: "scoreMenu", "Joystick", "Loop", "OnlyInGameUI", "BossText". Authored calls
    // may name "StartGame" and "CallBossOnMenu".
    static void AuthoredFields(Engine::ComponentFields<StartScreen>& fields);
};

} // namespace Velk::UI
