#include "ui/StartScreen.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "ui/ScoreMenu.h"

namespace Velk::UI {

namespace {
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active)
{
    if (Engine::GameObject* go = object.get()) go->SetActive(active);
}
} // namespace

void StartScreen::StartGame()
{
    Engine::Debug::Log("StartGame");
    CallStartGame.Invoke();
    SetActive(Loop, true);
    SetActive(Joystick, true);
    gameObject()->SetActive(false);
    SetActive(OnlyInGameUI, true);
}

void StartScreen::CallBossOnMenu()
{
    SetActive(BossText, true);
}

void StartScreen::AuthoredFields(Engine::ComponentFields<StartScreen>& fields)
{
    fields.Field("scoreMenu", &StartScreen::scoreMenu)
        .Field("Joystick", &StartScreen::Joystick)
        .Field("Loop", &StartScreen::Loop)
        .Field("OnlyInGameUI", &StartScreen::OnlyInGameUI)
        .Field("BossText", &StartScreen::BossText)
        .Method("StartGame", &StartScreen::StartGame)
        .Method("CallBossOnMenu", &StartScreen::CallBossOnMenu);
}

} // namespace Velk::UI

FLOTSAM_COMPONENT(Velk::UI::StartScreen, "Velk.UI.StartScreen",
                  [](auto& f) { Velk::UI::StartScreen::AuthoredFields(f); });
