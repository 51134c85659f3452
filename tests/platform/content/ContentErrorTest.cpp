// Every way authored content can be wrong, checked for the one thing that matters to whoever
// edits it: the message names the file, the place in the file and what was expected there.
#include "platform/content/ContentError.h"
#include "platform/content/JsonFile.h"
#include "platform/content/JsonReader.h"
#include "platform/content/RecordFields.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class Hull { Wood, Iron };
// The order of this table is the order in which the error lists the choices: "Wood" or "Iron".
constexpr Engine::EnumName<Hull> kHullNames[] = {{"Wood", Hull::Wood}, {"Iron", Hull::Iron}};
// The parameter is unnamed because only its type matters: it selects this overload for Hull. The
// span stays valid because the table has static storage.
constexpr std::span<const Engine::EnumName<Hull>> EnumNames(Hull) { return kHullNames; }

// The element type of ShipData::Crews, there to show that a fault inside a list is placed by index
// and field, as in /Crews/1/Count.
struct Crew {
    std::string Name;
    int Count = 1;

    static const Engine::RecordFields<Crew>& Fields()
    {
        // Built on the first call and kept for the whole run, so the returned reference stays
        // valid.
        static const auto fields = Engine::RecordFields<Crew>().Field("Name", &Crew::Name).Field("Count", &Crew::Count);
        return fields;
    }
};

// The record that the cases are read into. Its fields cover the kinds of value that the table
// feeds with wrong input: string, signed and unsigned integer, float, vector, colour, enum, list
// of records and fixed-size array.
struct ShipData {
    std::string Name;
    int Health = 10;
    float Speed = 1.0f;
    std::uint32_t Cost = 0;
    Engine::Vector3 Spawn;
    Engine::Color Paint;
    Hull Kind = Hull::Wood;
    std::vector<Crew> Crews;
    std::array<int, 2> Size{};

    static const Engine::RecordFields<ShipData>& Fields()
    {
        // Required() applies to the field named just before it, so only Name must be present; a
        // document without it is refused at /Name.
        static const auto fields = Engine::RecordFields<ShipData>()
                                       .Field("Name", &ShipData::Name)
                                       .Required()
                                       .Field("Health", &ShipData::Health)
                                       .Field("Speed", &ShipData::Speed)
                                       .Field("Cost", &ShipData::Cost)
                                       .Field("Spawn", &ShipData::Spawn)
                                       .Field("Paint", &ShipData::Paint)
                                       .Field("Kind", &ShipData::Kind)
                                       .Field("Crews", &ShipData::Crews)
                                       .Field("Size", &ShipData::Size);
        return fields;
    }
};

// Only a label for text parsed from memory: it is handed to the parser and the reader, and has to
// come back in the error.
const std::string kFile = "content/ships/test.json";

// Nested(3) gives "[[[]]]". The depth must not be negative, as the cast would turn it into a huge
// length.
std::string Nested(int depth)
{
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

// The place of the innermost array in such a nest: each step enters element 0, so DeepPath(3) is
// "/0/0/0" and DeepPath(0) is empty.
std::string DeepPath(int steps)
{
    std::string path;
    for (int i = 0; i < steps; ++i) {
        path += "/0";
    }
    return path;
}

// Where must match the error exactly, while Reason needs only to occur in it. Text is a function,
// so the 16 MiB document is built when its case runs and not together with the table.
struct ErrorCase {
    const char* Label;
    std::function<std::string()> Text;
    std::string Where;
    std::string Reason;  // a part of the reason that says what was expected
    bool ThroughFile = false;  // written to disk and read with JsonFile::Load
};

// Supplies the required Name, so that the fault under test is the only one. The text must hold at
// least one field, because a comma already stands before it.
std::string Named(std::string fields)
{
    return R"({"Name": "Raft", )" + fields + "}";
}

// Places come in three forms. Syntax errors give a line and a column counted from 1: {"Name": "a"
// has 12 characters, so its missing end is at column 13. Wrong values give a path such as
// /Crews/0/Nmae. Broken UTF-8 gives a byte offset counted from 0: ten bytes precede the text in
// {"Name": "\x80"}, so the fault is at byte 10.
std::vector<ErrorCase> Cases()
{
    // With 65 nested arrays the last one lies 64 steps down, hence DeepPath(64). Inside a record
    // the object itself is level 1 and the Crews array level 2, so level 65 is reached after only
    // 63 steps below /Crews. The value 4294967296 is 2^32, which would wrap to 0 in 32 bits, and
    // 1e40 is beyond the largest float of about 3.4e38. The last case is over the size limit by
    // its two quotes.
    return {
        {"syntax error", [] { return std::string("{\n  \"Name\": \"a\",\n  \"Health\": tru\n}"); },
         "line 3, column 16", "syntax error"},
        {"syntax error on the first line", [] { return std::string("{\"Name\" \"a\"}"); }, "line 1, column 11",
         "expected ':'"},
        {"unclosed document", [] { return std::string("{\"Name\": \"a\""); }, "line 1, column 13", "end of input"},
        {"wrong value type", [] { return Named(R"("Speed": "fast")"); }, "/Speed",
         "expected a number, got string \"fast\""},
        {"record that is not an object", [] { return std::string("[1]"); }, "/", "expected an object, got array"},
        {"unknown field", [] { return Named(R"("Sped": 2)"); }, "/Sped", "unknown field \"Sped\""},
        {"missing required field", [] { return std::string(R"({"Health": 3})"); }, "/Name", "missing required field"},
        {"duplicate field", [] { return std::string(R"({"Name": "a", "Name": "b"})"); }, "/Name", "duplicate field"},
        {"int beyond int32", [] { return Named(R"("Health": 4294967296)"); }, "/Health",
         "expected an integer in [-2147483648, 2147483647], got number 4294967296"},
        {"fraction into an int", [] { return Named(R"("Health": 2.5)"); }, "/Health", "expected an integer"},
        {"float beyond float range", [] { return Named(R"("Speed": 1e40)"); }, "/Speed", "within float range"},
        {"negative into an unsigned", [] { return Named(R"("Cost": -1)"); }, "/Cost",
         "expected a whole number in [0, 4294967295], got number -1"},
        {"field of a nested record", [] { return Named(R"("Crews": [{"Name": "a"}, {"Name": "b", "Count": "x"}])"); },
         "/Crews/1/Count", "expected an integer"},
        {"unknown field of a nested record", [] { return Named(R"("Crews": [{"Nmae": "a"}])"); }, "/Crews/0/Nmae",
         "unknown field"},
        {"fixed-size array of the wrong size", [] { return Named(R"("Size": [1, 2, 3])"); }, "/Size",
         "expected exactly 2 elements, got 3"},
        {"unknown enum name", [] { return Named(R"("Kind": "Steel")"); }, "/Kind",
         "expected one of \"Wood\" or \"Iron\", got string \"Steel\""},
        {"colour component out of range", [] { return Named(R"("Paint": [1, 0, 0, 2])"); }, "/Paint/3",
         "colour component in [0, 1]"},
        {"vector of two for three", [] { return Named(R"("Spawn": [1, 2])"); }, "/Spawn", "[x, y, z]"},
        {"vector object with a stray axis", [] { return Named(R"("Spawn": {"x": 1, "y": 2, "w": 3})"); }, "/Spawn/w",
         "unknown field"},
        {"65 nested arrays", [] { return Nested(65); }, DeepPath(64), "nesting deeper than 64"},
        {"deep nesting inside a record", [] { return Named(R"("Crews": )" + Nested(70)); }, "/Crews" + DeepPath(63),
         "nesting deeper than 64"},
        {"lone continuation byte", [] { return std::string("{\"Name\": \"\x80\"}"); }, "byte 10",
         "continuation byte 0x80"},
        {"overlong slash", [] { return std::string("{\"Name\": \"\xC0\xAF\"}"); }, "byte 10", "overlong encoding"},
        {"overlong three-byte form", [] { return std::string("{\"Name\": \"\xE0\x80\xAF\"}"); }, "byte 10",
         "overlong encoding"},
        {"UTF-16 surrogate", [] { return std::string("{\"Name\": \"\xED\xA0\x80\"}"); }, "byte 10", "surrogate"},
        {"sequence cut short by the closing quote", [] { return std::string("{\"Name\": \"\xE2\x82\"}"); }, "byte 10",
         "truncated sequence"},
        {"sequence cut short by the end of the file", [] { return std::string("\"\xF0\x9F\x98"); }, "byte 1",
         "truncated sequence"},
        {"escaped lone surrogate", [] { return std::string(R"({"Name": "\ud800"})"); }, "line 1, column 17",
         "surrogate"},
        {"file over 16 MiB", [] { return "\"" + std::string(16u * 1024u * 1024u, 'a') + "\""; }, "/",
         "more than the 16 MiB", true},
    };
}

class ContentErrorTest : public ::testing::Test {
protected:
    // Most cases never create the directory; remove_all then finds nothing and does not fail.
    void TearDown() override { std::filesystem::remove_all(_directory); }

    std::string WriteFile(const std::string& text)
    {
        std::filesystem::create_directories(_directory);
        const std::filesystem::path path = _directory / "big.json";
        // Binary mode keeps the byte count equal to the text length on every platform, which the
        // size case depends on. The stream closes at the end of the statement, so the file is
        // complete when it is loaded.
        std::ofstream(path, std::ios::binary) << text;
        return path.generic_string();
    }

private:
    // The object's address keeps the directories of fixtures alive at the same time in one process
    // apart.
    std::filesystem::path _directory =
        std::filesystem::temp_directory_path() /
        ("flotsam-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(reinterpret_cast<std::uintptr_t>(this)));
};

TEST_F(ContentErrorTest, NamesFileFieldAndExpectation)
{
    for (const ErrorCase& c : Cases()) {
        SCOPED_TRACE(c.Label);
        // The same string goes to the loader and into the comparison below, so the error must
        // repeat the path just as it was given.
        const std::string file = c.ThroughFile ? WriteFile(c.Text()) : kFile;
        try {
            const nlohmann::ordered_json document = c.ThroughFile ? Engine::JsonFile::Load(file)
                                                                  : Engine::JsonFile::Parse(c.Text(), file);
            // Parsing and reading stand in one try block, because a case may be refused by either
            // step and both must report in the same form.
            Engine::ReadRecord<ShipData>(Engine::JsonReader(document, file));
            // Reached only if nothing was thrown. It does not end the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted";
        } catch (const Engine::ContentError& error) {
            EXPECT_EQ(error.File(), file);
            EXPECT_EQ(error.Where(), c.Where);
            EXPECT_NE(error.Reason().find(c.Reason), std::string::npos) << error.Reason();
            // The full message must be put together from the same three parts, for example
            // "content/ships/test.json: /Speed: expected a number...".
            EXPECT_EQ(std::string(error.what()), file + ": " + c.Where + ": " + error.Reason());
        }
    }
}

TEST_F(ContentErrorTest, MissingFileNamesItAndTheCause)
{
    try {
        Engine::JsonFile::Load("content/no/such/file.json");
        FAIL() << "accepted";
    } catch (const Engine::ContentError& error) {
        // Only the file and the reason are checked, since a file that cannot be opened has no
        // place inside it to name.
        EXPECT_EQ(error.File(), "content/no/such/file.json");
        EXPECT_NE(error.Reason().find("cannot open"), std::string::npos) << error.what();
    }
}

} // namespace
