#include "platform/content/ComponentRegistry.h"

#include "platform/core/Assert.h"

#include <map>

namespace Engine {
namespace {
std::map<std::string, ComponentType, std::less<>>& Types()
{
    static std::map<std::string, ComponentType, std::less<>> types;
    return types;
}
} // namespace

const ComponentFieldInfo* ComponentType::FindField(std::string_view field) const
{
    for (auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

void ComponentRegistry::Add(ComponentType type)
{
    FLOTSAM_ASSERT(!Types().count(type.name), "a component type name is registered twice");
    std::string key = type.name;
    Types().insert_or_assign(std::move(key), std::move(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name)
{
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All()
{
    std::vector<const ComponentType*> out;
    for (auto& [name, type] : Types()) out.push_back(&type);
    return out;
}

} // namespace Engine
