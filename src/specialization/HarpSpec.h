#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMask.h"
#include "platform/routines/Routine.h"
#include "specialization/IConnectSpecialization.h"

#include <string>
#include <vector>

namespace Engine {
template <class T>
class ComponentFields;
class Transform;
} // namespace Engine
namespace Velk::Core {
class Ship;
}
namespace Velk::Units {
class UnitSystem;
}

namespace Velk::TileSpecialization {

// A harpoon raft: once it has joined a ship, every half second it pulls the castaways within
// its radius aboard, each onto a raft of the ship drawn at random. A castaway whose drawn raft
// is full stays in the water until a later pass.
class HarpSpec : public Engine::Behaviour, public IConnectSpecialization {
public:
    static constexpr float kPassInterval = 0.5f;

    // Acts on the first join only. A ship without a crew system fails with "No such system in ship".
    void OnRaftConnect(Core::Raft* raft) override;
    Engine::Routine FindEveryTime();

    float Radius() const { return _radius; }
    void SetRadius(float value) { _radius = value; }
    Engine::Transform* Transf() const { return _transf.get(); }
    void SetTransf(Engine::Transform* value);
    Engine::LayerMask UnitLayerMask() const { return _unitLayerMask; }
    void SetUnitLayerMask(Engine::LayerMask mask) { _unitLayerMask = mask; }
    // Authored by layer names; unknown names are logged and left out.
    void SetUnitLayers(const std::vector<std::string>& layerNames);

    // Template fields: "Radius", "Transf" (object path to the harpoon point) and "UnitLayers".
    static void AuthoredFields(Engine::ComponentFields<HarpSpec>& fields);

private:
    float _radius = 10.0f;
    Engine::Ref<Engine::Transform> _transf;
    Engine::LayerMask _unitLayerMask;
    Engine::Ref<Core::Ship> _ship;
    Units::UnitSystem* _unitSystem = nullptr;
    bool _calledOnce = false;
};

} // namespace Velk::TileSpecialization
