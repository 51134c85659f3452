#pragma once

#include <concepts>
#include <span>
#include <string_view>
#include <type_traits>

namespace Engine {

// One authored name of an enum value. A table of them is how content spells enums:
//   inline constexpr Engine::EnumName<Side> kSideNames[] = {{"Left", Side::Left}, {"Right", Side::Right}};
// Declaring, next to the enum, `constexpr std::span<const Engine::EnumName<Side>> EnumNames(Side) { return kSideNames; }`
// lets records pick the table up by argument-dependent lookup without naming it at every field.
template <class E>
struct EnumName {
    std::string_view Name;
    E Value;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNames(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

} // namespace Engine
