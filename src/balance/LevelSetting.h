#pragma once

#include "platform/content/Asset.h"
#include "platform/content/RecordFields.h"

namespace Velk::Balance {

class StageSetting;

// One level: its five stages in play order. Loading refuses a level that leaves any of the five
// unnamed, since a stage start has nothing to fall back on.
class LevelSetting : public Engine::Asset {
public:
    Engine::AssetRef<StageSetting> Stage1;
    Engine::AssetRef<StageSetting> Stage2;
    Engine::AssetRef<StageSetting> Stage3;
    Engine::AssetRef<StageSetting> Stage4;
    Engine::AssetRef<StageSetting> Stage5;

    // Stage ids 1 ... 4 give Stage2 ... Stage5; 0 and anything out of range give Stage1.
    Engine::AssetRef<StageSetting> GetStage(int id) const;

    static const Engine::RecordFields<LevelSetting>& Fields();
};

} // namespace Velk::Balance
