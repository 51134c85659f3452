#include "balance/StageSetting.h"

#include "platform/content/AssetRegistry.h"

namespace Velk::Balance {
namespace {

using TemplateBag = Utility::Bag<Engine::PrefabRef>;

Engine::Converter<TemplateBag> StageBag()
{
    Engine::Converter<TemplateBag> converter = Engine::FieldConverterFor<TemplateBag>::Make();
    converter.Read = [read = converter.Read](TemplateBag& bag, const Engine::JsonReader& value, Engine::ReadContext& context) {
        read(bag, value, context);
        const Engine::JsonReader list = value.Child("list");
        if (list.Size() == 0) list.Fail("a stage needs at least one template in this bag");
    };
    return converter;
}

} // namespace

void StageSetting::Reoreder()
{
    Drowers.Reorder();
    Debris.Reorder();
}

const Engine::RecordFields<StageSetting>& StageSetting::Fields()
{
    static const auto fields = Engine::RecordFields<StageSetting>()
                                   .Field("GameArea", &StageSetting::GameArea)
                                   .Field("DebrisCount", &StageSetting::DebrisCount)
                                   .Field("DebrisSize", &StageSetting::DebrisSize)
                                   .Field("Debris", &StageSetting::Debris, StageBag())
                                   .Required()
                                   .Field("DrowersCount", &StageSetting::DrowersCount)
                                   .Field("Drowers", &StageSetting::Drowers, StageBag())
                                   .Required()
                                   .Field("EnemesCount", &StageSetting::EnemesCount)
                                   .Field("EnemySize", &StageSetting::EnemySize)
                                   .Field("EnemyInfluence", &StageSetting::EnemyInfluence)
                                   .Field("Chests", &StageSetting::Chests)
                                   .Field("Mines", &StageSetting::Mines)
                                   .Field("BossSize", &StageSetting::BossSize)
                                   .Field("BossInfluence", &StageSetting::BossInfluence)
                                   .Field("TimeBeforeBoss", &StageSetting::TimeBeforeBoss);
    return fields;
}

FLOTSAM_ASSET(StageSetting, "Velk.Balance.StageSetting");

} // namespace Velk::Balance
