/*
 * Turns authored text into a typed argument and names parameter types for messages. A number must
 * fill the whole text and fit its type; otherwise the result is nullopt, not a default or clamped
 * value.
 */
#include "platform/content/ComponentMethod.h"

#include <charconv>
#include <cmath>

namespace Engine {

const char* DescribeParameter(MethodParameter parameter)
{
    switch (parameter) {
    case MethodParameter::None: return "nothing";
    case MethodParameter::Int: return "an int";
    case MethodParameter::Float: return "a float";
    case MethodParameter::Bool: return "a bool";
    case MethodParameter::String: return "a string";
    }
    return "nothing";
}

namespace {
template <class N>
std::optional<MethodArgument> Number(std::string_view text)
{
    N value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use: for an int, "3x" leaves stop one
    // short of end and is refused. A leading space or plus sign fails too.
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return MethodArgument(std::in_place_type<N>, value);
}
} // namespace

std::optional<MethodArgument> ParseMethodArgument(std::string_view text, MethodParameter parameter)
{
    switch (parameter) {
    case MethodParameter::None: return std::nullopt;
    case MethodParameter::Int: return Number<int>(text);
    case MethodParameter::Float: {
        std::optional<MethodArgument> value = Number<float>(text);
        // from_chars accepts "inf" and "nan" as floats, so they are turned away here.
        if (value && !std::isfinite(std::get<float>(*value))) return std::nullopt;
        return value;
    }
    case MethodParameter::Bool:
        if (text == "true") return MethodArgument(true);
        if (text == "false") return MethodArgument(false);
        return std::nullopt;
    case MethodParameter::String: return MethodArgument(std::string(text));
    }
    return std::nullopt;
}

} // namespace Engine
