#pragma once

#include "balance/IGeneratorComponent.h"
#include "platform/core/Behaviour.h"

namespace Velk::Balance {

// The stage's DebrisCount free rafts, each template drawn from its Debris bag, one per random
// empty node. Stops early, with a warning, when the grid has no empty node left.
class RaftGenerator : public Engine::Behaviour, public IGeneratorComponent {
public:
    void Generate(Generator& generator) override;
};

} // namespace Velk::Balance
