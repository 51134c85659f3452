#pragma once

#include "balance/GeneratorModule.h"

namespace Velk::Balance {

// The stage's castaways: DrowersCount clones of one template drawn once from its Drowers bag.
class DrownerGenerator : public GeneratorModule {
public:
    void Generate(Generator& generator) override;
};

} // namespace Velk::Balance
