#include "console/GeneratorControlViaConsole.h"

#include "balance/Generator.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameException.h"
#include "platform/services/ConsoleCommand.h"
#include "platform/services/DevConsole.h"
#include "platform/services/Services.h"

namespace Velk::Console {

namespace {
constexpr int kHelpUnits = 4;
// Registered when the scene starts; declared so that scripts naming them check.
const Engine::SceneConsoleCommand callBoss("call.boss");
const Engine::SceneConsoleCommand callUnits("call.units");
const Engine::SceneConsoleCommand callHelp("call.help");
} // namespace

Balance::Generator& GeneratorControlViaConsole::Target() const
{
    Balance::Generator* generator = _generator.get();
    if (generator == nullptr) throw GameException("no stage generator in this scene");
    return *generator;
}

void GeneratorControlViaConsole::Start()
{
    Engine::DevConsole& console = Engine::Services::Console();
    // Each handler goes through the weak reference: a command typed after this scene has gone
    // (before the next one registers again) is refused instead of reaching freed objects.
    Engine::Ref<GeneratorControlViaConsole> self(this);
    auto with = [self](auto action) {
        return [self, action] {
            GeneratorControlViaConsole* me = self.get();
            if (me == nullptr) throw GameException("no stage generator in this scene");
            action(me->Target());
        };
    };
    console.RegisterCommand(callBoss.name, "Call boss", std::function<void()>(with([](Balance::Generator& g) { g.CallBoss(); })));
    console.RegisterCommand(callUnits.name, "Call 4 units to help",
                            std::function<void()>(with([](Balance::Generator& g) { g.HelpOnEndStage(kHelpUnits); })));
    console.RegisterCommand(callHelp.name, "Help on start", std::function<void()>(with([](Balance::Generator& g) { g.SpawnHelp(); })));
}

void GeneratorControlViaConsole::AuthoredFields(Engine::ComponentFields<GeneratorControlViaConsole>& fields)
{
    fields.Field("_generator", &GeneratorControlViaConsole::_generator);
}

} // namespace Velk::Console

FLOTSAM_COMPONENT(Velk::Console::GeneratorControlViaConsole, "Velk.Console.GeneratorControlViaConsole",
                  [](auto& f) { Velk::Console::GeneratorControlViaConsole::AuthoredFields(f); });
