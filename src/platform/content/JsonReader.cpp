/*
 * Gives checked access to a parsed JSON document: a typed read tests the shape of its value first,
 * then returns a converted result or throws a ContentError with file, place and reason. Find,
 * Members, At and Elements step down by making child readers, which share their parent's root
 * pointer and file name. No reader stores its own place; an error makes Path search for it from
 * the root. Vector and colour reads go through child readers, so a bad component is reported at
 * its own path.
 */
#include "platform/content/JsonReader.h"

#include "platform/content/ContentError.h"
#include "platform/content/JsonPath.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kShownTextLength = 60;

std::string Quoted(std::string_view text)
{
    // Through nlohmann so control characters come out escaped; `replace` keeps a string built in
    // code (never a parsed one, those are checked) from throwing on bad UTF-8.
    std::string shown(text.substr(0, kShownTextLength));
    // The cut above counts bytes and can split a multi-byte character; `replace` covers that as
    // well, showing a replacement character for the broken tail instead of throwing.
    std::string quoted = Json(shown).dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > kShownTextLength) {
        // The dumped text ends in a quotation mark, so size() - 1 is the place just before it: 61
        // plain letters are shown as 60 letters and three dots inside the quotes.
        quoted.insert(quoted.size() - 1, "...");
    }
    return quoted;
}

} // namespace

// The value given here is cursor and root at once, so paths count from it: a reader made this way
// on a nested value reports that value as the document.
JsonReader::JsonReader(const Json& value, std::string fileName)
    : _value(&value)
    , _root(&value)
    , _file(std::make_shared<const std::string>(std::move(fileName)))
{
}

// `value` must lie inside the parent's document, or Path cannot find it from the shared root.
// Sharing the file name by pointer spares a string copy per child.
JsonReader::JsonReader(const Json& value, const JsonReader& parent)
    : _value(&value)
    , _root(parent._root)
    , _file(parent._file)
{
}

namespace {

// Appends to `path` the steps from `node` down to `target`; false (path as it was) when it is not
// below `node`.
bool PathTo(const Json& node, const Json* target, std::string& path)
{
    // Compares addresses, not contents: in [1, 1] the two elements are equal, but only one of them
    // is the target.
    if (&node == target) {
        return true;
    }
    // The length on entry is the point to go back to after a failed branch. Looking for the 5 in
    // {"a": {}, "b": 5}, the path grows to "/a", is cut back to "" and then becomes "/b".
    const std::size_t length = path.size();
    if (const auto* object = node.get_ptr<const Json::object_t*>()) {
        for (const auto& [key, value] : *object) {
            path = JsonPath::Key(path, key);
            if (PathTo(value, target, path)) {
                return true;
            }
            path.resize(length);
        }
    } else if (const auto* array = node.get_ptr<const Json::array_t*>()) {
        for (std::size_t i = 0; i < array->size(); ++i) {
            path = JsonPath::Index(path, i);
            if (PathTo((*array)[i], target, path)) {
                return true;
            }
            path.resize(length);
        }
    }
    return false;
}

} // namespace

std::string JsonReader::Path() const
{
    std::string path;
    // A depth-first search that may visit the whole document, so keep it off paths that run for
    // every value. The result is not tested: a value that is not found leaves the path empty, the
    // same as the document itself.
    PathTo(*_root, _value, path);
    return path;
}

// Typed reads end in this call with no return statement after it, so it must throw on every path.
void JsonReader::Fail(const std::string& reason) const
{
    throw ContentError(*_file, JsonPath::Display(Path()), reason);
}

// Objects and arrays are named by type alone and strings are shortened by Quoted, which keeps a
// large value from flooding the error message.
std::string JsonReader::Describe() const
{
    switch (_value->type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "object";
    case Json::value_t::array: return "array";
    case Json::value_t::string: return "string " + Quoted(*_value->get_ptr<const std::string*>());
    case Json::value_t::boolean: return _value->get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "number " + _value->dump();
    case Json::value_t::binary:
    case Json::value_t::discarded: break;
    }
    return "unsupported value";
}

// Find, Members and ExpectOnly call this before they dereference get_ptr, which gives null when
// the value has another type.
void JsonReader::ExpectObject() const
{
    if (!_value->is_object()) {
        Fail("expected an object, got " + Describe());
    }
}

void JsonReader::ExpectArray() const
{
    if (!_value->is_array()) {
        Fail("expected an array, got " + Describe());
    }
}

bool JsonReader::Has(std::string_view key) const
{
    return Find(key).has_value();
}

// Searches the members from the front, so the cost grows with their number. A member whose value
// is null counts as found; Optional is where null is treated like an absent key.
std::optional<JsonReader> JsonReader::Find(std::string_view key) const
{
    ExpectObject();
    const auto& object = *_value->get_ptr<const Json::object_t*>();
    const auto found = std::find_if(object.begin(), object.end(), [key](const auto& member) { return member.first == key; });
    if (found == object.end()) {
        return std::nullopt;
    }
    return JsonReader(found->second, *this);
}

JsonReader JsonReader::Child(std::string_view key) const
{
    if (std::optional<JsonReader> child = Find(key)) {
        return *std::move(child);
    }
    // Thrown directly because Fail would report the enclosing object. The path here includes the
    // missing key: "Speed" absent from "/components/0" is reported at "/components/0/Speed".
    throw ContentError(*_file, JsonPath::Display(JsonPath::Key(Path(), key)), "missing required field");
}

std::vector<std::pair<std::string, JsonReader>> JsonReader::Members() const
{
    ExpectObject();
    std::vector<std::pair<std::string, JsonReader>> members;
    members.reserve(_value->size());
    for (const auto& [key, value] : *_value->get_ptr<const Json::object_t*>()) {
        members.emplace_back(key, JsonReader(value, *this));
    }
    return members;
}

void JsonReader::ExpectOnly(std::initializer_list<std::string_view> allowed) const
{
    // The span only views the caller's list, which lives until this call returns.
    ExpectOnly(std::span<const std::string_view>(allowed.begin(), allowed.size()));
}

// Stops at the first unknown key in authoring order. With x and y allowed, {"x": 1, "z": 2} fails
// at "/z" and the message lists "x, y".
void JsonReader::ExpectOnly(std::span<const std::string_view> allowed) const
{
    ExpectObject();
    for (const auto& member : *_value->get_ptr<const Json::object_t*>()) {
        if (std::find(allowed.begin(), allowed.end(), member.first) == allowed.end()) {
            std::string known;
            for (const std::string_view name : allowed) {
                known += known.empty() ? "" : ", ";
                known += name;
            }
            throw ContentError(*_file, JsonPath::Display(JsonPath::Key(Path(), member.first)),
                               "unknown field " + Quoted(member.first) +
                                   (allowed.empty() ? std::string("; no fields are allowed here")
                                                    : "; known fields are " + known));
        }
    }
}

JsonReader JsonReader::At(std::size_t index) const
{
    ExpectArray();
    // The array's operator[] below does no range check of its own. Asking for index 2 of a
    // two-element array reports "expected at least 3 elements, got 2".
    if (index >= _value->size()) {
        Fail("expected at least " + std::to_string(index + 1) + " elements, got " + std::to_string(_value->size()));
    }
    return JsonReader((*_value->get_ptr<const Json::array_t*>())[index], *this);
}

std::vector<JsonReader> JsonReader::Elements() const
{
    ExpectArray();
    std::vector<JsonReader> elements;
    elements.reserve(_value->size());
    for (const Json& element : *_value->get_ptr<const Json::array_t*>()) {
        elements.push_back(JsonReader(element, *this));
    }
    return elements;
}

std::size_t JsonReader::Size() const
{
    // nlohmann's size() answers 1 for a string or number and 0 for null, so without this test a
    // scalar would pass as a one-element container.
    if (!_value->is_array() && !_value->is_object()) {
        Fail("expected an array or an object, got " + Describe());
    }
    return _value->size();
}

bool JsonReader::Bool() const
{
    if (const bool* value = _value->get_ptr<const bool*>()) {
        return *value;
    }
    Fail("expected true or false, got " + Describe());
}

template <class I>
I JsonReader::Integer(const char* expected) const
{
    constexpr I lowest = std::numeric_limits<I>::min();
    constexpr I highest = std::numeric_limits<I>::max();
    // Unsigned must be tested first: nlohmann also hands out a signed pointer for an unsigned
    // value, and one above the int64 maximum would then read as negative. No lower bound is
    // needed, since the value cannot be below zero.
    if (const auto* value = _value->get_ptr<const Json::number_unsigned_t*>()) {
        if (*value <= static_cast<std::uint64_t>(highest)) {
            return static_cast<I>(*value);
        }
    } else if (const auto* value = _value->get_ptr<const Json::number_integer_t*>()) {
        // The cmp functions compare correctly across signedness. With a plain comparison against
        // an unsigned 32-bit limit in I, mixed signs could convert -1 to a large positive value on
        // some widths; here it is below 0 and refused.
        if (std::cmp_greater_equal(*value, lowest) && std::cmp_less_equal(*value, highest)) {
            return static_cast<I>(*value);
        }
    } else if (const auto* value = _value->get_ptr<const Json::number_float_t*>()) {
        // 3.0 is an integer an editor may well write; 3.5 is not. The bounds are exact powers of
        // two (or the small limits themselves), so the comparisons are exact in double.
        const double low = static_cast<double>(lowest);
        // An exclusive upper bound. For int32 it is 2147483648, so 2147483647.0 passes. The int64
        // maximum already rounds up to 2^63 as a double and adding 1.0 leaves it there, so the
        // strict comparison still keeps 2^63 out of the cast.
        const double high = static_cast<double>(highest) + 1.0;
        if (std::isfinite(*value) && std::trunc(*value) == *value && *value >= low && *value < high) {
            return static_cast<I>(*value);
        }
    }
    Fail(std::string("expected ") + expected + " in [" + std::to_string(lowest) + ", " + std::to_string(highest) +
         "], got " + Describe());
}

int JsonReader::Int() const { return Integer<std::int32_t>("an integer"); }
std::int64_t JsonReader::Int64() const { return Integer<std::int64_t>("an integer"); }
std::uint32_t JsonReader::UInt() const { return Integer<std::uint32_t>("a whole number"); }

double JsonReader::Double() const
{
    if (_value->is_number()) {
        // Integers are accepted too, but beyond 2^53 a double cannot hold every whole number, so
        // large ones may be rounded.
        const double value = _value->get<double>();
        if (std::isfinite(value)) {
            return value;
        }
    }
    Fail("expected a finite number, got " + Describe());
}

float JsonReader::Float() const
{
    if (_value->is_number()) {
        const double value = _value->get<double>();
        // The range is tested in double before narrowing, because casting a value beyond float
        // range is undefined. 1e39 is refused, while 0.1 is merely rounded.
        if (std::isfinite(value) && std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max())) {
            return static_cast<float>(value);
        }
        Fail("expected a number within float range (about 3.4e38), got " + Describe());
    }
    Fail("expected a number, got " + Describe());
}

std::string JsonReader::String() const
{
    if (const std::string* value = _value->get_ptr<const std::string*>()) {
        return *value;
    }
    Fail("expected a string, got " + Describe());
}

::Engine::Vector2 JsonReader::Vector2() const
{
    if (_value->is_array() && _value->size() == 2) {
        return {At(0).Float(), At(1).Float()};
    }
    if (_value->is_object()) {
        // Runs before the Child calls so that a misspelt key is the error reported: {"x": 1, "Y":
        // 2} fails on the unknown "Y", not on a missing "y".
        ExpectOnly({"x", "y"});
        return {Child("x").Float(), Child("y").Float()};
    }
    Fail("expected a 2D vector as [x, y] or {\"x\": .., \"y\": ..}, got " +
         (_value->is_array() ? "an array of " + std::to_string(_value->size()) + " elements" : Describe()));
}

::Engine::Vector3 JsonReader::Vector3() const
{
    if (_value->is_array() && _value->size() == 3) {
        // Braced initialisers are evaluated left to right, so the first bad component is the one
        // reported.
        return {At(0).Float(), At(1).Float(), At(2).Float()};
    }
    if (_value->is_object()) {
        ExpectOnly({"x", "y", "z"});
        return {Child("x").Float(), Child("y").Float(), Child("z").Float()};
    }
    Fail("expected a 3D vector as [x, y, z] or {\"x\": .., \"y\": .., \"z\": ..}, got " +
         (_value->is_array() ? "an array of " + std::to_string(_value->size()) + " elements" : Describe()));
}

::Engine::Color JsonReader::Color() const
{
    if (_value->is_array() && _value->size() == 4) {
        float rgba[4];
        for (std::size_t i = 0; i < 4; ++i) {
            const JsonReader component = At(i);
            rgba[i] = component.Float();
            if (!(rgba[i] >= 0.0f && rgba[i] <= 1.0f)) {
                // Fails on the component's reader, so the path ends in its index, such as "/3" for
                // alpha.
                component.Fail("expected a colour component in [0, 1], got " + component.Describe());
            }
        }
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    if (const std::string* text = _value->get_ptr<const std::string*>()) {
        // Admits only '#' plus six or eight digits by length, whatever else FromHex may accept. If
        // FromHex gives no colour, control reaches the general error below.
        if (text->size() == 7 || text->size() == 9) {
            if (const std::optional<::Engine::Color> color = ::Engine::Color::FromHex(*text)) {
                return *color;
            }
        }
    }
    Fail("expected a colour as [r, g, b, a] in 0..1, \"#RRGGBB\" or \"#RRGGBBAA\", got " +
         (_value->is_array() ? "an array of " + std::to_string(_value->size()) + " elements" : Describe()));
}

std::string JsonReader::EnumChoices(std::span<const std::string_view> names) const
{
    std::string choices;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Three names a, b, c come out as "a", "b" or "c"; a single name gets no separator.
        choices += i == 0 ? "" : (i + 1 == names.size() ? " or " : ", ");
        choices += Quoted(names[i]);
    }
    return choices.empty() ? std::string("nothing (the name table is empty)") : choices;
}

// These forward Read<T> to the named reads. A new type needs its specialisation declared in the
// header as well, or callers elsewhere instantiate the primary template, which accepts only enums
// with a name table.
template <> bool JsonReader::Read<bool>() const { return Bool(); }
template <> int JsonReader::Read<int>() const { return Int(); }
template <> std::int64_t JsonReader::Read<std::int64_t>() const { return Int64(); }
template <> std::uint32_t JsonReader::Read<std::uint32_t>() const { return UInt(); }
template <> float JsonReader::Read<float>() const { return Float(); }
template <> double JsonReader::Read<double>() const { return Double(); }
template <> std::string JsonReader::Read<std::string>() const { return String(); }
template <> ::Engine::Vector2 JsonReader::Read<::Engine::Vector2>() const { return Vector2(); }
template <> ::Engine::Vector3 JsonReader::Read<::Engine::Vector3>() const { return Vector3(); }
template <> ::Engine::Color JsonReader::Read<::Engine::Color>() const { return Color(); }

} // namespace Engine
