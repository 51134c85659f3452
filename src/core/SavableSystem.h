#pragma once

#include <string>

namespace Velk::Core {

struct ShipSystemType;

// One entry of a ship's stored system list. Only FullName and Module are used to find the
// class again; Name is there for people reading the template.
class SavableSystem {
public:
    std::string Name;
    std::string FullName;
    std::string Module;

    SavableSystem() = default;
    explicit SavableSystem(const ShipSystemType* savedType);

    // The registered class named by FullName and Module, or null. A miss is not remembered, so a
    // class registered later is still found on a later call.
    const ShipSystemType* SavedType() const;
    // "FullName, Module" of the resolved class. Throws Velk::GameException when the entry names
    // no registered ship system.
    std::string NameToCreate() const;

private:
    mutable const ShipSystemType* _savedType = nullptr;
};

} // namespace Velk::Core
