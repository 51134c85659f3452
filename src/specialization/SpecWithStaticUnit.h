#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "specialization/IConnectSpecialization.h"

namespace Engine {
template <class T>
class ComponentFields;
}
namespace Velk::Units {
class StaticUnit;
}

namespace Velk::TileSpecialization {

// A raft that brings a gun: on its first join the gun it carries joins the ship's crew on this
// very raft (with the refusal feedback if the raft has no room).
class SpecWithStaticUnit : public Engine::Behaviour, public IConnectSpecialization {
public:
    void OnRaftConnect(Core::Raft* raft) override;

    Units::StaticUnit* StaticInf() const { return _staticInf.get(); }
    void SetStaticInf(Units::StaticUnit* unit);

    // Template field: "StaticInf" (object path to the carried unit).
    static void AuthoredFields(Engine::ComponentFields<SpecWithStaticUnit>& fields);

private:
    Engine::Ref<Units::StaticUnit> _staticInf;
    bool _connectOnce = false;
};

} // namespace Velk::TileSpecialization
