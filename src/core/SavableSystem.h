#pragma once

#include <string>

namespace Engine {
template <class T>
class RecordFields;
}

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

    // Stored as {"Name": .., "FullName": .., "Module": ..}; whether the class exists is checked
    // when the ship is built, not when the template is read.
    static const Engine::RecordFields<SavableSystem>& Fields();

private:
    mutable const ShipSystemType* _savedType = nullptr;
};

} // namespace Velk::Core
