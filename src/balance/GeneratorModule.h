#pragma once

#include "balance/IGeneratorComponent.h"
#include "platform/content/Template.h"
#include "platform/core/Behaviour.h"

namespace Velk::Balance {

// A module that places clones of one template on random empty nodes.
class GeneratorModule : public Engine::Behaviour, public IGeneratorComponent {
public:
    void Generate(Generator& generator) override = 0;

    // count clones of objectToSpawn, each on its own random empty node and parented under this
    // object. Stops early, with a warning, when the grid has no empty node left.
    void Spawn(Generator& generator, int count, const Engine::PrefabRef& objectToSpawn);
};

} // namespace Velk::Balance
