/*
 * Resolves a stored name pair to a registered ship-system class on demand. An entry built from a
 * type handle copies its strings and keeps the handle; a default-built one has only the strings
 * its record fills in. NameToCreate goes through SavedType and turns its null answer into an
 * exception.
 */
#include "core/SavableSystem.h"

#include "core/ShipSystemRegistry.h"
#include "platform/content/RecordFields.h"
#include "platform/core/GameException.h"

namespace Velk::Core {

SavableSystem::SavableSystem(const ShipSystemType* savedType) : _savedType(savedType)
{
    if (savedType == nullptr) return;
    Name = savedType->Name;
    FullName = savedType->FullName;
    Module = savedType->Module;
}

const ShipSystemType* SavableSystem::SavedType() const
{
    // Once a lookup succeeds the handle is kept, so changing FullName or Module afterwards no
    // longer changes the answer.
    if (_savedType == nullptr) _savedType = ShipSystemRegistry::Find(FullName, Module);
    return _savedType;
}

std::string SavableSystem::NameToCreate() const
{
    const ShipSystemType* type = SavedType();
    if (type == nullptr)
        throw GameException("Unknown ship system \"" + FullName + ", " + Module +
                            "\": no ship system is registered under that name");
    return type->Key();
}

const Engine::RecordFields<SavableSystem>& SavableSystem::Fields()
{
    static const auto fields = Engine::RecordFields<SavableSystem>()
                                   .Field("Name", &SavableSystem::Name)
                                   .Field("FullName", &SavableSystem::FullName)
                                   .Required()
                                   .Field("Module", &SavableSystem::Module)
                                   .Required();
    return fields;
}

} // namespace Velk::Core
