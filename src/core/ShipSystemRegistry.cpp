/*
 * Holds the program-wide table of ship-system classes and finds them by text key or by C++ type.
 * Register stores each entry once in the key map and indexes its address by type, so both lookups
 * hand out the same pointer. That pointer serves as the class's identity and can be compared
 * directly.
 */
#include "core/ShipSystemRegistry.h"

#include "core/IShipSystem.h"
#include "platform/core/Assert.h"

#include <map>
#include <unordered_map>

namespace Velk::Core {
namespace {
struct Tables {
    // Node-based maps: entry addresses never move, which the type handles rely on.
    std::map<std::string, ShipSystemType, std::less<>> byKey;
    // Points into byKey, so an entry must not be erased there while it is listed here.
    std::unordered_map<std::type_index, const ShipSystemType*> byType;
};

// Built on first use: registrars run during static initialisation, in no fixed order.
Tables& Registry()
{
    static Tables tables;
    return tables;
}
} // namespace

bool ShipSystemType::IsExactTypeOf(const IShipSystem& system) const
{
    // typeid on a reference to a polymorphic object gives its dynamic class, so a derived system
    // does not match its base's entry.
    return std::type_index(typeid(system)) == Type;
}

const ShipSystemType* ShipSystemRegistry::Register(ShipSystemType type)
{
    Tables& t = Registry();
    std::string key = type.Key();
    FLOTSAM_ASSERT(!t.byKey.count(key), "a ship system name is registered twice");
    FLOTSAM_ASSERT(!t.byType.count(type.Type), "a ship system class is registered under two names");
    auto [it, inserted] = t.byKey.emplace(std::move(key), std::move(type));
    // When the key is already present, emplace keeps the first entry; the type index is left alone
    // and that first entry is returned.
    if (inserted) t.byType.emplace(it->second.Type, &it->second);
    return &it->second;
}

const ShipSystemType* ShipSystemRegistry::Find(std::string_view key)
{
    const Tables& t = Registry();
    auto it = t.byKey.find(key);
    return it == t.byKey.end() ? nullptr : &it->second;
}

const ShipSystemType* ShipSystemRegistry::Find(std::string_view fullName, std::string_view module)
{
    std::string key;
    key.reserve(fullName.size() + 2 + module.size());
    // Must match ShipSystemType::Key exactly: "Velk.Core.SinkSystem" and "Velk.Core" become
    // "Velk.Core.SinkSystem, Velk.Core".
    key.append(fullName).append(", ").append(module);
    return Find(std::string_view(key));
}

const ShipSystemType* ShipSystemRegistry::Find(std::type_index type)
{
    const Tables& t = Registry();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

std::vector<const ShipSystemType*> ShipSystemRegistry::All()
{
    std::vector<const ShipSystemType*> out;
    // The map is ordered, so the result is sorted by key, whatever order the registrars ran in.
    for (const auto& [key, type] : Registry().byKey) out.push_back(&type);
    return out;
}

} // namespace Velk::Core
