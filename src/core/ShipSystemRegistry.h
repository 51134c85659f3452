#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Velk::Core {

class IShipSystem;

// One constructible ship-system class. Entries live as long as the program, so a pointer to one
// is the type handle that SavableSystem caches and SystemConsumer::AddSystem(type) takes.
struct ShipSystemType {
    std::string Name;      // short name: "MovementSystem"
    std::string FullName;  // namespace-qualified, dotted: "Velk.Core.MovementSystem"
    std::string Module;    // defining module: "Velk.Core"
    std::type_index Type;
    std::function<std::shared_ptr<IShipSystem>()> Create;

    // "FullName, Module": how ship templates name the system.
    std::string Key() const { return FullName + ", " + Module; }
    // Whether `system`'s own class (not a base of it) is this type.
    bool IsExactTypeOf(const IShipSystem& system) const;
};

// Ship systems are created by name from the lists stored with ship templates. Each system class
// registers itself once, in its .cpp, with FLOTSAM_SHIP_SYSTEM.
class ShipSystemRegistry {
public:
    static const ShipSystemType* Register(ShipSystemType type);
    // Null when nothing is registered under "FullName, Module".
    static const ShipSystemType* Find(std::string_view key);
    static const ShipSystemType* Find(std::string_view fullName, std::string_view module);
    static const ShipSystemType* Find(std::type_index type);
    template <class T>
    static const ShipSystemType* Of()
    {
        return Find(std::type_index(typeid(T)));
    }
    static std::vector<const ShipSystemType*> All();
};

template <class T>
struct ShipSystemRegistrar {
    ShipSystemRegistrar(const char* fullName, const char* module)
    {
        static_assert(std::is_base_of_v<IShipSystem, T>, "only ship systems can be registered");
        static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                      "the container creates systems with their parameterless constructor");
        std::string full = fullName;
        const auto dot = full.rfind('.');
        ShipSystemRegistry::Register(ShipSystemType{
            dot == std::string::npos ? full : full.substr(dot + 1), full, module, std::type_index(typeid(T)),
            [] { return std::shared_ptr<IShipSystem>(std::make_shared<T>()); }});
    }
};

} // namespace Velk::Core

#define FLOTSAM_SHIP_SYSTEM_CONCAT_INNER(a, b) a##b
#define FLOTSAM_SHIP_SYSTEM_CONCAT(a, b) FLOTSAM_SHIP_SYSTEM_CONCAT_INNER(a, b)
// In the system's .cpp: FLOTSAM_SHIP_SYSTEM(Velk::Core::MovementSystem, "Velk.Core.MovementSystem", "Velk.Core");
#define FLOTSAM_SHIP_SYSTEM(Type, FullName, Module)                                                     \
    static const ::Velk::Core::ShipSystemRegistrar<Type> FLOTSAM_SHIP_SYSTEM_CONCAT(flotsamShipSystem_, \
                                                                                    __LINE__)(FullName, Module)
