#include "balance/ChestGenerator.h"

#include "balance/Generator.h"
#include "balance/StageSetting.h"
#include "platform/content/ComponentRegistry.h"

namespace Velk::Balance {

void ChestGenerator::Generate(Generator& generator)
{
    Spawn(generator, 2 * generator.CurrentStage()->Chests, _chest);
}

void ChestGenerator::AuthoredFields(Engine::ComponentFields<ChestGenerator>& fields)
{
    fields.Field("_chest", &ChestGenerator::_chest);
}

} // namespace Velk::Balance

FLOTSAM_COMPONENT(Velk::Balance::ChestGenerator, "Velk.Balance.ChestGenerator",
                  [](auto& f) { Velk::Balance::ChestGenerator::AuthoredFields(f); });
