#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class ComponentFields;
}
namespace Velk::Balance {
class Generator;
}

namespace Velk::Console {

// Console commands that drive the stage generator: "call.boss", "call.units", "call.help".
// Registered on the first frame of every scene load, so they act on the current scene's generator.
class GeneratorControlViaConsole : public Engine::Behaviour {
public:
    void Start() override;

    // Template field: "_generator".
    static void AuthoredFields(Engine::ComponentFields<GeneratorControlViaConsole>& fields);

private:
    // The generator, or a refusal the console shows when the scene has none.
    Balance::Generator& Target() const;

    Engine::Ref<Balance::Generator> _generator;
};

} // namespace Velk::Console
