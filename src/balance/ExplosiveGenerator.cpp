#include "balance/ExplosiveGenerator.h"

#include "balance/Generator.h"
#include "balance/StageSetting.h"
#include "platform/content/ComponentRegistry.h"

namespace Velk::Balance {

void ExplosiveGenerator::Generate(Generator& generator)
{
    Spawn(generator, generator.CurrentStage()->Mines, _explosivBarrel);
}

void ExplosiveGenerator::AuthoredFields(Engine::ComponentFields<ExplosiveGenerator>& fields)
{
    fields.Field("_explosivBarrel", &ExplosiveGenerator::_explosivBarrel);
}

} // namespace Velk::Balance

FLOTSAM_COMPONENT(Velk::Balance::ExplosiveGenerator, "Velk.Balance.ExplosiveGenerator",
                  [](auto& f) { Velk::Balance::ExplosiveGenerator::AuthoredFields(f); });
