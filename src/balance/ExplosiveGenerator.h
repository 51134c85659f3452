#pragma once

#include "balance/GeneratorModule.h"

namespace Engine {
template <class T>
class ComponentFields;
}

namespace Velk::Balance {

// The stage's Mines explosive barrels.
class ExplosiveGenerator : public GeneratorModule {
public:
    void Generate(Generator& generator) override;

    // Template field: "_explosivBarrel".
    static void AuthoredFields(Engine::ComponentFields<ExplosiveGenerator>& fields);

private:
    Engine::PrefabRef _explosivBarrel;
};

} // namespace Velk::Balance
