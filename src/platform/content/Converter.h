#pragma once

#include "platform/content/EnumName.h"
#include "platform/content/JsonPath.h"
#include "platform/content/JsonReader.h"
#include "platform/content/ReadContext.h"
#include "platform/content/RecordWriteError.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <any>
#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// How one member type is read from content and written back.
//
// Read fills the member from the value (refusing bad values with value.Fail) and may use the
// load's ReadContext, which is how references reach the template loader. Write turns the member
// back into JSON for stored data; it is empty for kinds that cannot be stored (references), and
// it throws RecordWriteError for a value that would not read back.
//
// DefaultConverter<M>() covers bool, int, int64_t, uint32_t, float, double, std::string, Vector2,
// Vector3, Color, enums with an EnumNames() table, records (a type with a static Fields()), and
// std::vector / std::array / std::optional of any of these. The helpers below (Range, Enum,
// VectorOf, OptionalOf, ArrayOf, Reference) build the others; any std::function pair will do.
template <class M>
struct Converter {
    std::function<void(M& member, const JsonReader& value, ReadContext& context)> Read;
    std::function<nlohmann::ordered_json(const M& member)> Write;
};

template <class T>
class RecordFields;

template <class T>
concept Record = requires {
    { T::Fields() } -> std::same_as<const RecordFields<T>&>;
};

// Defined in RecordFields.h.
template <Record T>
void ReadRecordInto(T& target, const JsonReader& value, ReadContext& context);
template <Record T>
nlohmann::ordered_json WriteRecord(const T& record);

template <class M>
Converter<M> DefaultConverter();

namespace ContentDetail {

template <class T>
struct IsVector : std::false_type {};
template <class X, class A>
struct IsVector<std::vector<X, A>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class X, std::size_t N>
struct IsStdArray<std::array<X, N>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class X>
struct IsOptional<std::optional<X>> : std::true_type {};

template <class M>
concept Scalar = std::same_as<M, bool> || std::same_as<M, int> || std::same_as<M, std::int64_t> ||
                 std::same_as<M, std::uint32_t> || std::same_as<M, float> || std::same_as<M, double> ||
                 std::same_as<M, std::string>;

template <class M>
concept MathValue = std::same_as<M, Vector2> || std::same_as<M, Vector3> || std::same_as<M, Color>;

inline nlohmann::ordered_json FiniteNumber(double value)
{
    if (!std::isfinite(value)) {
        throw RecordWriteError("", "a number is not finite (" + std::to_string(value) + ")");
    }
    return value;
}

template <class M>
nlohmann::ordered_json WriteMath(const M& value)
{
    if constexpr (std::same_as<M, Vector2>) {
        return {FiniteNumber(value.x), FiniteNumber(value.y)};
    } else if constexpr (std::same_as<M, Vector3>) {
        return {FiniteNumber(value.x), FiniteNumber(value.y), FiniteNumber(value.z)};
    } else {
        for (const float component : {value.r, value.g, value.b, value.a}) {
            if (!(component >= 0.0f && component <= 1.0f)) {
                throw RecordWriteError("", "a colour component is outside 0..1 (" + std::to_string(component) + ")");
            }
        }
        return {value.r, value.g, value.b, value.a};
    }
}

// Re-raises a write fault inside `step` (a pointer segment such as "/3") with its full place.
template <class F>
nlohmann::ordered_json WriteStep(const std::string& step, F&& write)
{
    try {
        return write();
    } catch (const RecordWriteError& error) {
        throw RecordWriteError(step + error.Where(), error.Reason());
    }
}

template <class N>
std::string ShowNumber(N value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace ContentDetail

// An enum spelt by the names of `names`.
template <class E>
Converter<E> Enum(std::span<const EnumName<E>> names)
{
    return {
        [names](E& member, const JsonReader& value, ReadContext&) { member = value.Enum<E>(names); },
        [names](const E& member) -> nlohmann::ordered_json {
            for (const EnumName<E>& entry : names) {
                if (entry.Value == member) {
                    return std::string(entry.Name);
                }
            }
            throw RecordWriteError("", "enum value " + std::to_string(static_cast<long long>(member)) + " has no name");
        },
    };
}

// A number that must lie in [lowest, highest]; the type's usual checks come first.
template <class N>
    requires std::is_arithmetic_v<N>
Converter<N> Range(N lowest, N highest)
{
    Converter<N> converter = DefaultConverter<N>();
    converter.Read = [read = converter.Read, lowest, highest](N& member, const JsonReader& value, ReadContext& context) {
        N number{};
        read(number, value, context);
        if (!(number >= lowest && number <= highest)) {
            value.Fail("expected a number in [" + ContentDetail::ShowNumber(lowest) + ", " +
                       ContentDetail::ShowNumber(highest) + "], got " + value.Describe());
        }
        member = number;
    };
    return converter;
}

// A vector each of whose components must lie in [lowest, highest] (a size, a scale).
inline Converter<Vector3> ComponentsInRange(float lowest, float highest)
{
    Converter<Vector3> converter = DefaultConverter<Vector3>();
    converter.Read = [read = converter.Read, lowest, highest](Vector3& member, const JsonReader& value, ReadContext& context) {
        Vector3 v;
        read(v, value, context);
        for (const float component : {v.x, v.y, v.z}) {
            if (!(component >= lowest && component <= highest)) {
                value.Fail("expected each component in [" + ContentDetail::ShowNumber(lowest) + ", " +
                           ContentDetail::ShowNumber(highest) + "], got " + value.Describe());
            }
        }
        member = v;
    };
    return converter;
}

// An array of any length, each element through `element`.
template <class X>
Converter<std::vector<X>> VectorOf(Converter<X> element)
{
    return {
        [element](std::vector<X>& member, const JsonReader& value, ReadContext& context) {
            const std::vector<JsonReader> items = value.Elements();
            member.clear();
            // Sized up front so elements never move once read: deferred references point into them.
            member.resize(items.size());
            for (std::size_t i = 0; i < items.size(); ++i) {
                if constexpr (std::same_as<X, bool>) {
                    bool flag = false;
                    element.Read(flag, items[i], context);
                    member[i] = flag;
                } else {
                    element.Read(member[i], items[i], context);
                }
            }
        },
        [element](const std::vector<X>& member) {
            nlohmann::ordered_json array = nlohmann::ordered_json::array();
            for (std::size_t i = 0; i < member.size(); ++i) {
                const auto& item = member[i];  // a plain bool for std::vector<bool>
                array.push_back(ContentDetail::WriteStep(JsonPath::Index("", i), [&] { return element.Write(item); }));
            }
            return array;
        },
    };
}

// An array of exactly N elements.
template <class X, std::size_t N>
Converter<std::array<X, N>> ArrayOf(Converter<X> element)
{
    return {
        [element](std::array<X, N>& member, const JsonReader& value, ReadContext& context) {
            if (value.IsArray() && value.Size() != N) {
                value.Fail("expected exactly " + std::to_string(N) + " elements, got " + std::to_string(value.Size()));
            }
            const std::vector<JsonReader> items = value.Elements();
            for (std::size_t i = 0; i < N; ++i) {
                element.Read(member[i], items[i], context);
            }
        },
        [element](const std::array<X, N>& member) {
            nlohmann::ordered_json array = nlohmann::ordered_json::array();
            for (std::size_t i = 0; i < N; ++i) {
                array.push_back(ContentDetail::WriteStep(JsonPath::Index("", i), [&] { return element.Write(member[i]); }));
            }
            return array;
        },
    };
}

// null (or an absent field) for "no value".
template <class X>
Converter<std::optional<X>> OptionalOf(Converter<X> element)
{
    return {
        [element](std::optional<X>& member, const JsonReader& value, ReadContext& context) {
            if (value.IsNull()) {
                member.reset();
                return;
            }
            element.Read(member.emplace(), value, context);
        },
        [element](const std::optional<X>& member) -> nlohmann::ordered_json {
            return member ? element.Write(*member) : nlohmann::ordered_json(nullptr);
        },
    };
}

// A reference resolved by the load's ReadContext (see ReadContext.h); null leaves M{}. The
// handle the context passes to Assign must hold exactly an M. `allowed` limits the forms
// accepted here (a template field wants $prefab, not $scene); empty allows all.
template <class M>
Converter<M> Reference(std::initializer_list<ReferenceKind> allowed = {})
{
    return {
        [kinds = std::vector<ReferenceKind>(allowed)](M& member, const JsonReader& value, ReadContext& context) {
            const std::optional<ContentReference> reference = ReadContext::ParseReference(value);
            if (!reference) {
                member = M{};
                return;
            }
            if (!kinds.empty() && std::find(kinds.begin(), kinds.end(), reference->Kind) == kinds.end()) {
                value.Fail("this field does not take that kind of reference (\"" + reference->Path + "\")");
            }
            context.ResolveReference(*reference, value, [&member, value](const std::any& handle) {
                if (const M* resolved = std::any_cast<M>(&handle)) {
                    member = *resolved;
                    return;
                }
                value.Fail("the reference resolved to something this field cannot hold");
            });
        },
        {},
    };
}

template <class M>
Converter<M> DefaultConverter()
{
    if constexpr (ContentDetail::Scalar<M>) {
        return {
            [](M& member, const JsonReader& value, ReadContext&) { member = value.Read<M>(); },
            [](const M& member) -> nlohmann::ordered_json {
                if constexpr (std::is_floating_point_v<M>) {
                    return ContentDetail::FiniteNumber(member);
                } else {
                    return member;
                }
            },
        };
    } else if constexpr (ContentDetail::MathValue<M>) {
        return {
            [](M& member, const JsonReader& value, ReadContext&) { member = value.Read<M>(); },
            [](const M& member) { return ContentDetail::WriteMath(member); },
        };
    } else if constexpr (NamedEnum<M>) {
        return Enum<M>(EnumNames(M{}));
    } else if constexpr (Record<M>) {
        return {
            [](M& member, const JsonReader& value, ReadContext& context) { ReadRecordInto(member, value, context); },
            [](const M& member) { return WriteRecord(member); },
        };
    } else if constexpr (ContentDetail::IsVector<M>::value) {
        return VectorOf(DefaultConverter<typename M::value_type>());
    } else if constexpr (ContentDetail::IsStdArray<M>::value) {
        return ArrayOf<typename M::value_type, std::tuple_size_v<M>>(DefaultConverter<typename M::value_type>());
    } else if constexpr (ContentDetail::IsOptional<M>::value) {
        return OptionalOf(DefaultConverter<typename M::value_type>());
    } else {
        static_assert(sizeof(M) == 0, "no default content converter for this member type: give the record a static "
                                      "Fields(), the enum an EnumNames() table, or pass a Converter to Field()");
    }
}

} // namespace Engine
