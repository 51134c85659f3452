/*
 * Registers two console commands that end the stage as won or lost through the level manager's
 * static calls. Registration happens in Start, while the level manager is looked for only when a
 * command runs.
 */
#include "console/LevelControlViaConsole.h"

#include "balance/LevelManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameException.h"
#include "platform/services/ConsoleCommand.h"
#include "platform/services/DevConsole.h"
#include "platform/services/Services.h"

namespace Velk::Console {

namespace {
// Registered when the scene starts; declared so that scripts naming them check.
const Engine::SceneConsoleCommand callWin("call.win");
const Engine::SceneConsoleCommand callLose("call.lose");

// Throws before the static calls are reached, so a scene without a level manager answers with a
// reason.
void RequireLevelFlow()
{
    if (!Balance::LevelManager::Instance) throw GameException("no level flow in this scene");
}
} // namespace

void LevelControlViaConsole::Start()
{
    Engine::DevConsole& console = Engine::Services::Console();
    // The handlers capture nothing, so they hold no pointer to this component and do not depend on
    // its lifetime.
    console.RegisterCommand(callWin.name, "End stage, and call win state", std::function<void()>([] {
                                RequireLevelFlow();
                                Balance::LevelManager::CallWinState();
                            }));
    console.RegisterCommand(callLose.name, "End stage, and call lose state", std::function<void()>([] {
                                RequireLevelFlow();
                                Balance::LevelManager::CallLoseState();
                            }));
}

} // namespace Velk::Console

FLOTSAM_COMPONENT(Velk::Console::LevelControlViaConsole, "Velk.Console.LevelControlViaConsole");
