#pragma once

#include "balance/GeneratorModule.h"

namespace Engine {
template <class T>
class ComponentFields;
}

namespace Velk::Balance {

// Two chests for every one the stage's Chests asks for.
class ChestGenerator : public GeneratorModule {
public:
    void Generate(Generator& generator) override;

    // Template field: "_chest".
    static void AuthoredFields(Engine::ComponentFields<ChestGenerator>& fields);

private:
    Engine::PrefabRef _chest;
};

} // namespace Velk::Balance
