/*
 * Keeps asset types in one map sorted by name; adding a name again replaces its earlier entry.
 */
#include "platform/content/AssetRegistry.h"

#include <map>

namespace Engine {
namespace {
std::map<std::string, AssetType, std::less<>>& Types()
{
    // Built on first use, so a registrar running during another source file's static
    // initialisation finds the map ready.
    static std::map<std::string, AssetType, std::less<>> types;
    return types;
}
} // namespace

void AssetRegistry::Add(AssetType type)
{
    std::string key = type.name;
    Types().insert_or_assign(std::move(key), std::move(type));
}

const AssetType* AssetRegistry::Find(std::string_view name)
{
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
}

std::vector<std::string> AssetRegistry::Names()
{
    std::vector<std::string> out;
    for (auto& [name, type] : Types()) out.push_back(name);
    return out;
}

} // namespace Engine
