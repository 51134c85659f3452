/*
 * Maps component names to their types and runs methods on them by name. InvokeMethod resolves the
 * type, then the method, then the argument, then the target, and throws at the first step that
 * fails, so the method runs only once all four are settled. Pointers to types stay valid as others
 * are added, because map nodes do not move and nothing here erases them.
 */
#include "platform/content/ComponentRegistry.h"

#include "platform/core/Assert.h"

#include <map>
#include <stdexcept>

namespace Engine {
namespace {
std::map<std::string, ComponentType, std::less<>>& Types()
{
    static std::map<std::string, ComponentType, std::less<>> types;
    return types;
}

// The object's own operations, named by "GameObject" in authored calls; not a component type
// templates may add.
ComponentType MakeGameObjectTarget()
{
    ComponentType type;
    type.name = "GameObject";
    type.find = [](GameObject& go) -> Object* { return &go; };
    // std::get<bool> relies on the Bool declared beside it: InvokeMethod parses the argument to
    // that type before calling.
    type.methods.push_back({"SetActive", MethodParameter::Bool, false, [](Object* target, const MethodArgument& argument) {
                                static_cast<GameObject*>(target)->SetActive(std::get<bool>(argument));
                            }});
    return type;
}
} // namespace

// The result points into the methods vector, so adding a method afterwards can invalidate it.
const ComponentMethodInfo* ComponentType::FindMethod(std::string_view method) const
{
    for (auto& m : methods)
        if (m.name == method) return &m;
    return nullptr;
}

std::string ComponentType::MethodNames() const
{
    std::string names;
    for (auto& m : methods) names += (names.empty() ? "" : ", ") + m.name;
    return names.empty() ? "none" : names;
}

const ComponentFieldInfo* ComponentType::FindField(std::string_view field) const
{
    for (auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

void ComponentRegistry::Add(ComponentType type)
{
    FLOTSAM_ASSERT(!Types().count(type.name), "a component type name is registered twice");
    // The key needs its own copy because type, name included, is moved into the map by the same
    // call.
    std::string key = type.name;
    Types().insert_or_assign(std::move(key), std::move(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name)
{
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::FindCallTarget(std::string_view name)
{
    // Held outside the map, so Find and All do not return it. Its name is compared first and
    // therefore wins over a registered type called the same.
    static const ComponentType gameObject = MakeGameObjectTarget();
    return name == gameObject.name ? &gameObject : Find(name);
}

void ComponentRegistry::InvokeMethod(GameObject* object, std::string_view componentType, std::string_view method,
                                     std::optional<std::string_view> argument)
{
    const ComponentType* type = FindCallTarget(componentType);
    if (type == nullptr) throw std::invalid_argument("unknown component type \"" + std::string(componentType) + "\"");
    const ComponentMethodInfo* info = type->FindMethod(method);
    if (info == nullptr)
        throw std::invalid_argument("unknown method \"" + std::string(method) + "\" of " + type->name + " (methods: " +
                                    type->MethodNames() + ")");
    const std::string what = type->name + "." + info->name;
    // Starts as monostate, which is what a method without a parameter receives.
    MethodArgument value;
    if (info->parameter == MethodParameter::None) {
        // An empty string still counts as an argument; only nullopt means none was given.
        if (argument) throw std::invalid_argument(what + " takes no argument");
    } else {
        if (!argument) throw std::invalid_argument(what + " takes " + DescribeParameter(info->parameter) + "; give one");
        std::optional<MethodArgument> parsed = ParseMethodArgument(*argument, info->parameter);
        if (!parsed)
            throw std::invalid_argument(what + " takes " + DescribeParameter(info->parameter) + ", got \"" +
                                        std::string(*argument) + "\"");
        // The value now holds the alternative that invoke reads: "3" for a Float method is stored
        // as 3.0f, not as the int 3.
        value = *std::move(parsed);
    }
    // Stays null for a static method, even when the caller passed an object.
    Object* target = nullptr;
    if (!info->isStatic) {
        if (object == nullptr) throw std::invalid_argument(what + " needs an object to run on");
        target = type->find(*object);
        if (target == nullptr) throw std::invalid_argument("object '" + object->name + "' has no " + type->name + " component");
    }
    info->invoke(target, value);
}

std::vector<const ComponentType*> ComponentRegistry::All()
{
    std::vector<const ComponentType*> out;
    for (auto& [name, type] : Types()) out.push_back(&type);
    return out;
}

} // namespace Engine
