/*
 * Describes a level's five stage references to the JSON loader and picks a stage by numeric id.
 * Fields() gives each reference the converter from NamedStage(), which wraps the stock
 * asset-reference reader with a null check. Required() deals with a key that is left out and the
 * wrapper with a key that is present but null, so both ways of not naming a stage are refused.
 */
#include "balance/LevelSetting.h"

#include "balance/StageSetting.h"
#include "platform/content/AssetRegistry.h"
#include "platform/content/ObjectReference.h"

namespace Velk::Balance {
namespace {

using StageRef = Engine::AssetRef<StageSetting>;

Engine::Converter<StageRef> NamedStage()
{
    Engine::Converter<StageRef> converter = Engine::AssetReference<StageSetting>();
    // The capture copies the stock reader before this assignment replaces converter.Read, so the
    // wrapper calls the old reader and not itself.
    converter.Read = [read = converter.Read](StageRef& stage, const Engine::JsonReader& value, Engine::ReadContext& context) {
        read(stage, value, context);
        if (value.IsNull()) value.Fail("every stage of a level needs its stage asset");
    };
    return converter;
}

} // namespace

Engine::AssetRef<StageSetting> LevelSetting::GetStage(int id) const
{
    switch (id) {
    case 1: return Stage2;
    case 2: return Stage3;
    case 3: return Stage4;
    case 4: return Stage5;
    default: return Stage1;
    }
}

const Engine::RecordFields<LevelSetting>& LevelSetting::Fields()
{
    static const auto fields = Engine::RecordFields<LevelSetting>()
                                   .Field("Stage1", &LevelSetting::Stage1, NamedStage())
                                   .Required()
                                   .Field("Stage2", &LevelSetting::Stage2, NamedStage())
                                   .Required()
                                   .Field("Stage3", &LevelSetting::Stage3, NamedStage())
                                   .Required()
                                   .Field("Stage4", &LevelSetting::Stage4, NamedStage())
                                   .Required()
                                   .Field("Stage5", &LevelSetting::Stage5, NamedStage())
                                   .Required();
    return fields;
}

FLOTSAM_ASSET(LevelSetting, "Velk.Balance.LevelSetting");

} // namespace Velk::Balance
