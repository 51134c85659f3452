#pragma once

#include "core/AbstractShipSystem.h"
#include "core/IConnectNonInitRaftSystem.h"
#include "core/IDisableSystem.h"
#include "platform/core/Ref.h"
#include "skins/IPaintable.h"
#include "units/IUnitSystem.h"

#include <memory>

namespace Engine {
class Material;
}

namespace Velk::Core {
class Ship;
}

namespace Velk::Skins {

// A ship's colours: one material for the border strips of its rafts, one for its crew. Whatever
// joins later (rafts, boarding units) is painted as it arrives; at the ship's death its rafts, and
// each unit as it dies, go back to the neutral look so they read as debris and castaways again.
//
// Materials are the shared ones of the skin table, so every ship wearing a skin draws with the
// same material. While no skin is applied the two materials are none, and nothing is touched: a
// raft or unit that joins then keeps the look it came with.
class SkinSystem : public Core::AbstractShipSystem,
                   public IPaintable,
                   public Core::IConnectNonInitRaftSystem,
                   public Units::IUnitSystem,
                   public Core::IDisableSystem {
public:
    int SkinMaterialID = 0;
    std::shared_ptr<Engine::Material> RaftMaterial;
    std::shared_ptr<Engine::Material> UnitMaterial;

    void Init(Core::SystemConsumer* ship) override;
    // Every raft in the ship's list, then every living crew member.
    void Paint() override;
    void ConnectRaftAction(Core::Raft* selfRaft, Core::Raft* otherRaft) override;
    void UnitConnect(Units::Unit* unit, Core::Raft* raft) override;
    void DisableShip() override;

    void PaintRaft(Core::Raft* raft);
    // Puts skin `index` of the scene's skin table on the ship and repaints it: how the player's
    // stored choice, an enemy's random one and a choice on the start screen are all applied.
    void ApplySkin(int index);

private:
    Engine::Ref<Core::Ship> _ship;
};

} // namespace Velk::Skins
