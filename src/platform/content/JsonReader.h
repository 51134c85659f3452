#pragma once

#include "platform/content/EnumName.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

struct Vector2;
struct Vector3;
struct Color;

// A cursor over one value of a parsed document that remembers which file it came from and
// where in it the value sits. Every typed read refuses a value of the wrong shape with a
// ContentError naming the file and the field, so loaders never touch nlohmann's throwing
// accessors and never silently narrow (nlohmann would turn 4294967296 into 0 for an int).
//
// The reader points into the document; keep the document alive while readers exist. Where a
// value sits is worked out from the document only when it is asked for (an error, mostly):
// readers are made by the thousand for every object built from a template.
class JsonReader {
public:
    JsonReader(const nlohmann::ordered_json& value, std::string fileName);

    const std::string& File() const { return *_file; }
    // JSON pointer of this value; "" for the document itself.
    std::string Path() const;
    const nlohmann::ordered_json& Value() const { return *_value; }

    bool IsNull() const { return _value->is_null(); }
    bool IsObject() const { return _value->is_object(); }
    bool IsArray() const { return _value->is_array(); }
    bool IsString() const { return _value->is_string(); }

    // Object access. Has/Find answer "absent" for a key that is not there; they refuse a value
    // that is not an object at all.
    bool Has(std::string_view key) const;
    std::optional<JsonReader> Find(std::string_view key) const;
    // Refuses with "missing required field" when the key is absent.
    JsonReader Child(std::string_view key) const;
    // Members in authoring order.
    std::vector<std::pair<std::string, JsonReader>> Members() const;
    // Refuses every key not in `allowed` with "unknown field"; catches misspelt field names.
    void ExpectOnly(std::initializer_list<std::string_view> allowed) const;
    void ExpectOnly(std::span<const std::string_view> allowed) const;

    // Array access.
    JsonReader At(std::size_t index) const;
    std::vector<JsonReader> Elements() const;

    // Element count of an array or member count of an object.
    std::size_t Size() const;

    bool Bool() const;
    int Int() const;
    std::int64_t Int64() const;
    std::uint32_t UInt() const;
    // Any finite number within float range (integers included).
    float Float() const;
    double Double() const;
    std::string String() const;
    // [x, y] or {"x": .., "y": ..}.
    ::Engine::Vector2 Vector2() const;
    // [x, y, z] or {"x": .., "y": .., "z": ..}.
    ::Engine::Vector3 Vector3() const;
    // [r, g, b, a] with components in 0..1, "#RRGGBB" or "#RRGGBBAA".
    ::Engine::Color Color() const;

    // A string naming one entry of `names`; the error lists the allowed names.
    template <class E>
    E Enum(std::span<const EnumName<E>> names) const;
    template <NamedEnum E>
    E Enum() const { return Enum<E>(EnumNames(E{})); }

    // Generic forms of the typed reads above, for templates: Read<float>(), Read<Engine::Color>()...
    template <class T>
    T Read() const;
    // The member's value, or `fallback` when the key is absent or null.
    template <class T>
    T Optional(std::string_view key, T fallback) const
    {
        const std::optional<JsonReader> child = Find(key);
        return child && !child->IsNull() ? child->template Read<T>() : std::move(fallback);
    }

    // Throws a ContentError at this value.
    [[noreturn]] void Fail(const std::string& reason) const;
    // "string \"fast\"", "number 1e+40", "array", "object", "null" - for "expected X, got Y".
    std::string Describe() const;

private:
    JsonReader(const nlohmann::ordered_json& value, const JsonReader& parent);

    void ExpectObject() const;
    void ExpectArray() const;
    std::string EnumChoices(std::span<const std::string_view> names) const;
    template <class I>
    I Integer(const char* expected) const;

    const nlohmann::ordered_json* _value;
    // The value the first reader was made on; paths are found from it.
    const nlohmann::ordered_json* _root;
    std::shared_ptr<const std::string> _file;
};

template <class E>
E JsonReader::Enum(std::span<const EnumName<E>> names) const
{
    if (const std::string* text = _value->get_ptr<const std::string*>()) {
        for (const EnumName<E>& entry : names) {
            if (entry.Name == *text) {
                return entry.Value;
            }
        }
    }
    std::vector<std::string_view> allowed;
    allowed.reserve(names.size());
    for (const EnumName<E>& entry : names) {
        allowed.push_back(entry.Name);
    }
    Fail("expected one of " + EnumChoices(allowed) + ", got " + Describe());
}

template <class T>
T JsonReader::Read() const
{
    static_assert(NamedEnum<T>, "JsonReader::Read supports bool, int, int64_t, uint32_t, float, double, std::string, "
                                "Vector2, Vector3, Color and enums with an EnumNames() table");
    return Enum<T>();
}

template <> bool JsonReader::Read<bool>() const;
template <> int JsonReader::Read<int>() const;
template <> std::int64_t JsonReader::Read<std::int64_t>() const;
template <> std::uint32_t JsonReader::Read<std::uint32_t>() const;
template <> float JsonReader::Read<float>() const;
template <> double JsonReader::Read<double>() const;
template <> std::string JsonReader::Read<std::string>() const;
template <> ::Engine::Vector2 JsonReader::Read<::Engine::Vector2>() const;
template <> ::Engine::Vector3 JsonReader::Read<::Engine::Vector3>() const;
template <> ::Engine::Color JsonReader::Read<::Engine::Color>() const;

} // namespace Engine
