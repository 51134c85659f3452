#include "balance/DrownerGenerator.h"

#include "balance/Generator.h"
#include "balance/StageSetting.h"
#include "platform/content/ComponentRegistry.h"

namespace Velk::Balance {

void DrownerGenerator::Generate(Generator& generator)
{
    const StageSetting& stage = *generator.CurrentStage();
    Spawn(generator, stage.DrowersCount, stage.Drowers.GetRandom());
}

} // namespace Velk::Balance

FLOTSAM_COMPONENT(Velk::Balance::DrownerGenerator, "Velk.Balance.DrownerGenerator");
