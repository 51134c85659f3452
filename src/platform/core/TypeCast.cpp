#include "platform/core/TypeCast.h"

#include <typeindex>
#include <unordered_map>

namespace Engine {

TypeId TypeIdOf(const std::type_info& type)
{
    // A cache of facts about classes, the same in every run: nothing to reset between tests.
    static std::unordered_map<std::type_index, TypeId> ids;
    const auto [it, added] = ids.try_emplace(std::type_index(type), static_cast<TypeId>(ids.size()));
    return it->second;
}

} // namespace Engine
