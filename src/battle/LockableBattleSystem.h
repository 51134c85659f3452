#pragma once

#include "battle/BattleSystemList.h"
#include "battle/IAgressorLogic.h"
#include "core/AbstractShipSystem.h"
#include "core/IConnectInitRaftSystem.h"
#include "core/IDisableSystem.h"
#include "core/IUpdateableSystem.h"
#include "platform/core/Ref.h"

namespace Velk::Battle {

class BattleSystem;

// Contact detection: a battle starts when a raft of this ship touches a raft of another ship.
// Both ships are stopped and pushed apart, and the battle lasts until one side is not alive;
// there is no distance limit. One battle is examined per physics step, cycling through the list.
// Needs the ship's BattleSystem added before it.
class LockableBattleSystem : public Core::AbstractShipSystem,
                             public Core::IUpdateableSystem,
                             public Core::IConnectInitRaftSystem,
                             public Core::IDisableSystem,
                             public IAgressorLogic {
public:
    // Speed at which two ships that touch are pushed apart.
    static constexpr float kPushSpeed = 3.0f;

    BattleSystem* SelfBattleSystem = nullptr;
    // The battles this detector started and has not ended yet.
    BattleSystemList BattleList;

    void Init(Core::SystemConsumer* ship) override;
    void SystemUpdateAction() override;
    // Contact start. Touching a ship that cannot fight fails with "No such system in ship".
    void ConnectRaftAction(Core::Raft* selfRaft, Core::Raft* otherRaft) override;
    void OldBattleCheck();
    // Ends every battle still listed on both sides. The list is left as it is.
    void DisableShip() override;

private:
    Engine::Ref<Core::SystemConsumer> _ship;
    int _checkID = 0;
    bool _isEnable = false;
};

} // namespace Velk::Battle
