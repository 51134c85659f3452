#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Engine {

class Object;

// The one parameter an authored call may pass; the order matches MethodArgument's alternatives.
enum class MethodParameter { None, Int, Float, Bool, String };

// An argument on its way to a registered method: nothing, or a value of the parameter's type.
using MethodArgument = std::variant<std::monostate, int, float, bool, std::string>;

template <class P>
constexpr MethodParameter ParameterOfType()
{
    using V = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<V, int>) return MethodParameter::Int;
    else if constexpr (std::is_same_v<V, float>) return MethodParameter::Float;
    else if constexpr (std::is_same_v<V, bool>) return MethodParameter::Bool;
    else if constexpr (std::is_same_v<V, std::string>) return MethodParameter::String;
    else static_assert(sizeof(V) == 0, "a callable method's parameter must be int, float, bool or std::string");
}

// The parameter of a method or event taking Args...
template <class... Args>
constexpr MethodParameter ParameterOf()
{
    static_assert(sizeof...(Args) <= 1, "callable methods and authored events take at most one argument");
    if constexpr (sizeof...(Args) == 0) return MethodParameter::None;
    else return ParameterOfType<Args...>();
}

// "an int", "nothing", ... for messages.
const char* DescribeParameter(MethodParameter parameter);

// `text` as a value of the parameter: "3", "-0.5", "true"/"false", any text for a string.
// Nullopt when it is not one (or for MethodParameter::None).
std::optional<MethodArgument> ParseMethodArgument(std::string_view text, MethodParameter parameter);

// A method of a component type that authored event calls (and InvokeMethod) may name.
struct ComponentMethodInfo {
    std::string name;
    MethodParameter parameter = MethodParameter::None;
    // Static methods run without a target object.
    bool isStatic = false;
    // Runs it on `target` (null for a static method); `argument` already holds the parameter's type.
    std::function<void(Object* target, const MethodArgument& argument)> invoke;
};

} // namespace Engine
