#pragma once

#include "battle/IBattleEndReciver.h"
#include "battle/IBattleStartReciver.h"
#include "core/AbstractShipSystem.h"
#include "core/IConnectNonInitRaftSystem.h"
#include "core/IUpdateableSystem.h"
#include "platform/core/Ref.h"

namespace Engine {
class CameraTargetGroup;
}

namespace Velk::World {

// Keeps the scene's camera rig framed on the player's ship: the ship itself is a member from the
// start, every joined raft becomes one and fades in over half a second, and each battle opponent
// is framed until its battle ends. Rafts never leave the group. Without a rig in the scene (tools, tests of
// other things) the system does nothing.
class CameraSystem : public Core::AbstractShipSystem,
                     public Core::IConnectNonInitRaftSystem,
                     public Core::IUpdateableSystem,
                     public Battle::IBattleStartReciver,
                     public Battle::IBattleEndReciver {
public:
    static constexpr float kRaftRadius = 5.0f;
    static constexpr float kEnemyRadius = 3.0f;
    // Room round the ship's own rafts: a one-raft ship is then framed as the authored rig sees it.
    static constexpr float kShipRadius = 3.0f;
    // Weight gained per second by a member still fading in.
    static constexpr float kFadeInRate = 2.0f;

    // The rig's group, or null when the scene had none at Init.
    Engine::CameraTargetGroup* GetGroup() const { return _group.get(); }

    void Init(Core::SystemConsumer* ship) override;
    void ConnectRaftAction(Core::Raft* selfRaft, Core::Raft* otherRaft) override;
    void SystemUpdateAction() override;
    void BattleStart(Battle::BattleSystem* self, Battle::BattleSystem* enemy) override;
    // An enemy whose ship is gone by now leaves the group untouched.
    void BattleEnd(Battle::BattleSystem* self, Battle::BattleSystem* enemy) override;

private:
    Engine::Ref<Engine::CameraTargetGroup> _group;
};

} // namespace Velk::World
