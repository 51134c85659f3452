/*
 * Checks typed reads and navigation on a parsed document through JsonReader. The fixture parses a
 * text, keeps the document and hands out a reader on its root; the tests then call typed reads or
 * step to children, and compare values, paths or the exact wording of refusals. Refusal() turns a
 * ContentError into an optional reason, so accepted and refused inputs can share one table. A
 * reader depends on the fixture's current document, so it has to be used before the next Read()
 * call.
 */
#include "platform/content/JsonReader.h"

#include "platform/content/ContentError.h"
#include "platform/content/JsonFile.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::JsonReader;
using Json = nlohmann::ordered_json;

// Holds the document the readers point into.
class JsonReaderTest : public ::testing::Test {
protected:
    // Assigning to _document replaces the previous document, so a reader from an earlier call must
    // not be used after this one. Returning a reader on a local document would leave it pointing
    // at a destroyed object.
    JsonReader Read(const std::string& text)
    {
        _document = Engine::JsonFile::Parse(text, "reader.json");
        return JsonReader(_document, "reader.json");
    }

    // The reason when `read` refuses the document, nullopt when it accepts it.
    std::optional<std::string> Refusal(const std::string& text, const std::function<void(const JsonReader&)>& read)
    {
        // Parsing happens inside the try as well, so a text that JsonFile itself rejects counts as
        // a refusal just like one the reader rejects. Other exception types pass through and fail
        // the test.
        try {
            read(Read(text));
            return std::nullopt;
        } catch (const Engine::ContentError& error) {
            return error.Reason();
        }
    }

private:
    Json _document;
};

enum class Side { Left, Right };
constexpr Engine::EnumName<Side> kSideNames[] = {{"Left", Side::Left}, {"Right", Side::Right}};

TEST_F(JsonReaderTest, IntegerReadsHonourTheirRange)
{
    struct Case {
        const char* Text;
        // Results are widened to 64 bits so that the three integer reads fit one table; the
        // largest UInt value, 4294967295, fits without loss.
        std::function<std::int64_t(const JsonReader&)> Read;
        std::optional<std::int64_t> Expected;  // nullopt: refused
    };
    const auto asInt = [](const JsonReader& r) -> std::int64_t { return r.Int(); };
    const auto asInt64 = [](const JsonReader& r) -> std::int64_t { return r.Int64(); };
    const auto asUInt = [](const JsonReader& r) -> std::int64_t { return r.UInt(); };
    // The cases sit on both sides of each range end. 4294967296 is 2^32 and would become 0 if it
    // were simply cut to 32 bits, so the check must come before narrowing. A number written with a
    // fraction or exponent is accepted when its value is whole: -2.0e3 reads as -2000, while 3.5
    // is refused. 9.3e18 lies above the 64-bit maximum of about 9.22e18, and -9.2e18 is still
    // inside the range.
    const Case cases[] = {
        {"2147483647", asInt, 2147483647},
        {"-2147483648", asInt, -2147483648LL},
        {"2147483648", asInt, std::nullopt},
        {"-2147483649", asInt, std::nullopt},
        {"4294967296", asInt, std::nullopt},
        {"3.0", asInt, 3},
        {"-2.0e3", asInt, -2000},
        {"3.5", asInt, std::nullopt},
        {"1e300", asInt, std::nullopt},
        {"\"7\"", asInt, std::nullopt},
        {"true", asInt, std::nullopt},
        {"null", asInt, std::nullopt},
        {"4294967295", asUInt, 4294967295LL},
        {"4294967296", asUInt, std::nullopt},
        {"-1", asUInt, std::nullopt},
        {"0", asUInt, 0},
        {"9223372036854775807", asInt64, INT64_MAX},
        {"-9223372036854775808", asInt64, INT64_MIN},
        {"9223372036854775808", asInt64, std::nullopt},
        {"9.3e18", asInt64, std::nullopt},
        {"-9.2e18", asInt64, -9200000000000000000LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        std::int64_t got = 0;
        const auto refusal = Refusal(c.Text, [&](const JsonReader& r) { got = c.Read(r); });
        if (c.Expected) {
            // The streamed *refusal is evaluated only when the check fails, which is exactly when
            // it holds a value.
            EXPECT_FALSE(refusal.has_value()) << *refusal;
            EXPECT_EQ(got, *c.Expected);
        } else {
            // This has to be an ASSERT, since the next check dereferences `refusal`.
            ASSERT_TRUE(refusal.has_value()) << "accepted as " << got;
            // The "]" closes the allowed range in the message, so finding "], got " shows that
            // both the range and the offending value are named. A quoted input must also be
            // described as a string.
            EXPECT_NE(refusal->find(std::string("], got ") + (c.Text[0] == '"' ? "string " : "")), std::string::npos)
                << *refusal;
        }
    }
}

TEST_F(JsonReaderTest, FloatReadsAcceptFiniteNumbersWithinFloatRange)
{
    struct Case {
        const char* Text;
        std::optional<float> Expected;
    };
    // 18446744073709551615 is the largest unsigned 64-bit integer, so whole numbers that do not
    // fit a signed type must convert too. 1e-50 is too small for a float and becomes 0 instead of
    // being refused. 1e40 is a valid double but exceeds the float maximum of about 3.4e38, and
    // 1e400 exceeds even a double.
    const Case cases[] = {
        {"1.5", 1.5f},         {"-3", -3.0f},           {"18446744073709551615", 1.8446744e19f},
        {"3.4e38", 3.4e38f},   {"1e-50", 0.0f},         {"1e40", std::nullopt},
        {"-1e39", std::nullopt}, {"1e400", std::nullopt}, {"\"1.5\"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        float got = 0.0f;
        const auto refusal = Refusal(c.Text, [&](const JsonReader& r) { got = r.Float(); });
        if (c.Expected) {
            EXPECT_FALSE(refusal.has_value()) << *refusal;
            EXPECT_FLOAT_EQ(got, *c.Expected);
        } else {
            EXPECT_TRUE(refusal.has_value()) << "accepted as " << got;
        }
    }
}

TEST_F(JsonReaderTest, OtherScalarsRefuseLookalikes)
{
    EXPECT_TRUE(Read("true").Bool());
    EXPECT_EQ(Read("\"Raft\"").String(), "Raft");
    // There is no conversion between scalar types: 1 is not true, and "true" in quotes is a
    // string.
    EXPECT_EQ(Refusal("1", [](const JsonReader& r) { r.Bool(); }), "expected true or false, got number 1");
    EXPECT_EQ(Refusal("\"true\"", [](const JsonReader& r) { r.Bool(); }),
              "expected true or false, got string \"true\"");
    EXPECT_EQ(Refusal("12", [](const JsonReader& r) { r.String(); }), "expected a string, got number 12");
    EXPECT_EQ(Refusal("[]", [](const JsonReader& r) { r.String(); }), "expected a string, got array");
    // Long texts are cut in messages.
    const auto refusal = Refusal("\"" + std::string(500, 'w') + "\"", [](const JsonReader& r) { r.Int(); });
    ASSERT_TRUE(refusal.has_value());
    // The 500-character value must not be quoted whole, or one bad field could flood the log.
    EXPECT_LT(refusal->size(), 200u);
    // The dots come before the closing quote, so the shortened text still reads as one quoted
    // string.
    EXPECT_NE(refusal->find("...\""), std::string::npos);
}

TEST_F(JsonReaderTest, VectorsAndColoursReadEveryAuthoredForm)
{
    EXPECT_EQ(Read("[1, 2.5, -3]").Vector3(), Engine::Vector3(1.0f, 2.5f, -3.0f));
    // The members are out of order on purpose: they are matched by name, not by position.
    EXPECT_EQ(Read(R"({"z": 3, "x": 1, "y": 2})").Vector3(), Engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Read("[4, 5]").Vector2(), Engine::Vector2(4.0f, 5.0f));
    EXPECT_EQ(Read(R"({"x": 4, "y": 5})").Vector2(), Engine::Vector2(4.0f, 5.0f));

    // Compares with a tolerance because hex channels are divided by 255, and the rounding need not
    // match the literal to the last bit. For example 0x80 is 128, and 128 / 255 is about 0.502.
    const auto same = [](const Engine::Color& a, const Engine::Color& b) {
        return std::abs(a.r - b.r) < 1e-6f && std::abs(a.g - b.g) < 1e-6f && std::abs(a.b - b.b) < 1e-6f &&
               std::abs(a.a - b.a) < 1e-6f;
    };
    EXPECT_TRUE(same(Read("[1, 0.5, 0, 0.25]").Color(), Engine::Color(1.0f, 0.5f, 0.0f, 0.25f)));
    // Six hex digits leave alpha at 1; eight digits carry alpha in the last pair. Both letter
    // cases are accepted.
    EXPECT_TRUE(same(Read("\"#FF0000\"").Color(), Engine::Color(1.0f, 0.0f, 0.0f, 1.0f)));
    EXPECT_TRUE(same(Read("\"#00ff0080\"").Color(), Engine::Color(0.0f, 1.0f, 0.0f, 128.0f / 255.0f)));

    struct Refused {
        const char* Text;
        std::function<void(const JsonReader&)> Read;
    };
    const auto vector3 = [](const JsonReader& r) { r.Vector3(); };
    const auto vector2 = [](const JsonReader& r) { r.Vector2(); };
    const auto color = [](const JsonReader& r) { r.Color(); };
    // Arrays need the exact number of elements, so a colour without alpha is refused in array form
    // although "#FF0000" is accepted. Numbers in quotes, negative channels, three-digit hex and
    // colour names are refused too.
    const Refused refused[] = {
        {"[1, 2]", vector3},           {"[1, 2, 3, 4]", vector3},   {R"({"x": 1, "y": 2})", vector3},
        {"[1, \"2\", 3]", vector3},    {"\"1,2,3\"", vector3},      {"[1, 2, 3]", vector2},
        {R"({"x": 1, "z": 2})", vector2}, {"[1, 0, 0]", color},     {"[1, 0, 0, -0.1]", color},
        {"\"#F00\"", color},           {"\"#GG0000\"", color},      {"\"red\"", color},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.Text);
        EXPECT_TRUE(Refusal(r.Text, r.Read).has_value());
    }
}

TEST_F(JsonReaderTest, EnumsAreReadByNameAndRefusalsListTheNames)
{
    EXPECT_EQ(Read("\"Right\"").Enum<Side>(kSideNames), Side::Right);
    // Names are matched with their letter case, so "right" is not Right.
    EXPECT_EQ(Refusal("\"right\"", [](const JsonReader& r) { r.Enum<Side>(kSideNames); }),
              "expected one of \"Left\" or \"Right\", got string \"right\"");
    EXPECT_EQ(Refusal("1", [](const JsonReader& r) { r.Enum<Side>(kSideNames); }),
              "expected one of \"Left\" or \"Right\", got number 1");
}

TEST_F(JsonReaderTest, NavigationKeepsPathsAndOrder)
{
    const JsonReader root = Read(R"({"ships": [{"name": "a"}, {"name": "b", "a/b": 1}], "zz": 0, "aa": 1})");
    EXPECT_TRUE(root.Has("ships"));
    EXPECT_FALSE(root.Has("boats"));
    // Find reports an absent member as an empty optional, where Child throws.
    EXPECT_FALSE(root.Find("boats").has_value());
    EXPECT_EQ(root.Size(), 3u);

    std::vector<std::string> seen;
    for (const auto& [key, member] : root.Members()) {
        seen.push_back(key + "@" + member.Path());
    }
    // Members come in the order they were written, not sorted: "zz" stays ahead of "aa".
    EXPECT_EQ(seen, (std::vector<std::string>{"ships@/ships", "zz@/zz", "aa@/aa"}));

    seen.clear();
    for (const JsonReader& ship : root.Child("ships").Elements()) {
        seen.push_back(ship.Child("name").Path() + "=" + ship.Child("name").String());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"/ships/0/name=a", "/ships/1/name=b"}));
    // The slash inside the key is escaped as "~1"; otherwise the path would seem to name a member
    // b inside a.
    EXPECT_EQ(root.Child("ships").At(1).Child("a/b").Path(), "/ships/1/a~1b");
    EXPECT_EQ(root.File(), "reader.json");
    EXPECT_EQ(root.Child("ships").At(1).File(), "reader.json");
}

TEST_F(JsonReaderTest, NavigationRefusesWhatIsNotThere)
{
    struct Case {
        const char* Text;
        std::function<void(const JsonReader&)> Read;
        const char* Where;
        const char* Reason;
    };
    // A fault is placed where an author would look for it. A missing field and an unknown one are
    // named by their own path, while an index past the end is reported at the array: At(2) on two
    // elements gives "/a", not "/a/2". The root is shown as "/".
    const Case cases[] = {
        {R"({"a": 1})", [](const JsonReader& r) { r.Child("b"); }, "/b", "missing required field"},
        {"[1]", [](const JsonReader& r) { r.Child("b"); }, "/", "expected an object, got array"},
        {"[1]", [](const JsonReader& r) { r.Has("b"); }, "/", "expected an object, got array"},
        {R"({"a": [1, 2]})", [](const JsonReader& r) { r.Child("a").At(2); }, "/a", "expected at least 3 elements, got 2"},
        {R"({"a": {}})", [](const JsonReader& r) { r.Child("a").Elements(); }, "/a", "expected an array, got object"},
        {R"({"a": 5})", [](const JsonReader& r) { r.Child("a").Size(); }, "/a", "expected an array or an object"},
        {R"({"a": 1, "bb": 2})", [](const JsonReader& r) { r.ExpectOnly({"a", "b"}); }, "/bb",
         "unknown field \"bb\"; known fields are a, b"},
        {R"({"a": 1})", [](const JsonReader& r) { r.ExpectOnly({}); }, "/a", "no fields are allowed here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            c.Read(Read(c.Text));
            ADD_FAILURE() << "accepted";
        } catch (const Engine::ContentError& error) {
            EXPECT_EQ(error.File(), "reader.json");
            EXPECT_EQ(error.Where(), c.Where);
            // Searches for a part of the reason, so the table may hold just the beginning of a
            // longer message.
            EXPECT_NE(error.Reason().find(c.Reason), std::string::npos) << error.Reason();
        }
    }
}

TEST_F(JsonReaderTest, OptionalReadsFallBackOnlyWhenAbsentOrNull)
{
    // An absent member and an explicit null both give the fallback. A present value of the wrong
    // type still throws, so a typing mistake is not hidden behind the default.
    const JsonReader root = Read(R"({"speed": 4, "name": null, "bad": "x"})");
    EXPECT_EQ(root.Optional<int>("speed", 9), 4);
    EXPECT_EQ(root.Optional<int>("missing", 9), 9);
    EXPECT_EQ(root.Optional<std::string>("name", "none"), "none");
    EXPECT_THROW(root.Optional<int>("bad", 9), Engine::ContentError);
}

} // namespace
