#pragma once

namespace Velk::Units {
class Unit;
}

namespace Velk::TileSpecialization {

// A special raft told whenever a unit joins its ship's crew.
class IUnitConnectSpecialization {
public:
    virtual ~IUnitConnectSpecialization() = default;
    virtual void OnUnitConnect(Units::Unit* unit) = 0;
};

} // namespace Velk::TileSpecialization
