/*
 * Checks the text-to-document step of content loading: member order, nesting and size limits,
 * duplicate keys, syntax errors and reading from disk. Cases pass text to JsonFile::Parse or a
 * path to JsonFile::Load, and bad input must surface as ContentError, whose Where() holds either a
 * slash-separated path into the document or a line and column. Table loops report a wrongly
 * accepted text with ADD_FAILURE, so the remaining cases still run, while single-case tests use
 * FAIL, which returns from the test.
 */
#include "platform/content/JsonFile.h"

#include "platform/content/ContentError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Engine::JsonFile;

// Repeats `open`, then `inner`, then repeats `close`, so depth 2 with "[" and "]" gives "[[]]". An
// `open` that starts two containers adds two levels per repeat.
std::string Nested(int depth, const std::string& open, const std::string& close, const std::string& inner = "")
{
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    text += inner;
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

TEST(JsonFileTest, KeepsAuthoringOrderOfMembers)
{
    const auto document = JsonFile::Parse(R"({"zeta": 1, "alpha": 2, "mid": {"b": 1, "a": 2}})", "order.json");
    std::string keys;
    for (const auto& [key, value] : document.items()) {
        keys += key + " ";
    }
    EXPECT_EQ(keys, "zeta alpha mid ");
    // Order has to hold inside nested objects too: "b" was written before "a" and must come first.
    EXPECT_EQ(document["mid"].begin().key(), "b");
}

TEST(JsonFileTest, AcceptsNestingUpToTheLimitAndRefusesOneMore)
{
    struct Case {
        const char* Open;
        const char* Close;
        const char* Inner;
        int Accepted;  // repeats giving exactly 64 levels; one repeat more is refused
    };
    // Arrays, objects and a mix count alike towards the limit. The mixed form opens two containers
    // per repeat, so 32 repeats make 64 levels and 33 make 66.
    const Case cases[] = {
        {"[", "]", "", 64},
        {"{\"k\":", "}", "0", 64},
        {"[{\"k\":", "}]", "0", 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Open);
        EXPECT_NO_THROW(JsonFile::Parse(Nested(c.Accepted, c.Open, c.Close, c.Inner), "deep.json"));
        EXPECT_THROW(JsonFile::Parse(Nested(c.Accepted + 1, c.Open, c.Close, c.Inner), "deep.json"),
                     Engine::ContentError);
    }
}

TEST(JsonFileTest, RefusesAtTheFirstContainerPastTheLimit)
{
    // Parsing must stop at the first container past the limit, not after building the rest.
    const std::string text = Nested(200000, "[", "]");
    try {
        JsonFile::Parse(text, "deep.json");
        FAIL() << "accepted";
    } catch (const Engine::ContentError& error) {
        // Each enclosing array adds "/0", two characters, to the path. The first refused array
        // sits inside kMaxDepth others, so a longer path would mean that parsing went further than
        // it should.
        EXPECT_EQ(error.Where().size(), 2u * JsonFile::kMaxDepth);
    }
}

TEST(JsonFileTest, DuplicateKeysAreFoundWhereverTheyAre)
{
    struct Case {
        const char* Text;
        const char* Where;
    };
    // Paths use JSON Pointer escaping, where "~" becomes "~0" and "/" becomes "~1", so the key
    // "k/~" appears as "k~1~0". Array positions count from zero.
    const Case cases[] = {
        {R"({"a": 1, "a": 2})", "/a"},
        {R"({"list": [1, {"x": 1}, {"y": [true], "y": 2}]})", "/list/2/y"},
        {R"([[], [[0, 0, {"k/~": 1, "k/~": 1}]]])", "/1/0/2/k~1~0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            JsonFile::Parse(c.Text, "dupes.json");
            ADD_FAILURE() << "accepted";
        } catch (const Engine::ContentError& error) {
            EXPECT_EQ(error.Where(), c.Where);
        }
    }
    // The same key in sibling objects is fine.
    EXPECT_NO_THROW(JsonFile::Parse(R"([{"a": 1}, {"a": 2}, {"b": {"a": 3}}])", "siblings.json"));
}

TEST(JsonFileTest, ReportsSyntaxErrorsByLineAndColumn)
{
    struct Case {
        const char* Text;
        const char* Where;
    };
    // Columns start at 1 and count characters, not bytes. In the last case the two characters
    // inside the quotes take six bytes, yet x is at column 7 and not 11.
    const Case cases[] = {
        {"", "line 1, column 1"},
        {"x", "line 1, column 1"},
        {"{}\n\n  ]", "line 3, column 3"},
        {"[1,\n 2,\n 3,,]", "line 3, column 4"},
        {"{\"a\": 1 // no comments\n}", "line 1, column 9"},
        {"[\"\xC3\xA5\xF0\x9F\x9A\xA2\" x]", "line 1, column 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            JsonFile::Parse(c.Text, "syntax.json");
            ADD_FAILURE() << "accepted";
        } catch (const Engine::ContentError& error) {
            EXPECT_EQ(error.Where(), c.Where);
            // The JSON library starts its own messages with this tag; the reason given to content
            // authors must not carry it.
            EXPECT_EQ(error.Reason().find("[json.exception"), std::string::npos) << error.Reason();
        }
    }
}

TEST(JsonFileTest, RefusesOversizedTextBeforeLookingAtIt)
{
    // Invalid UTF-8 would be reported if the bytes were examined at all.
    const std::string text(JsonFile::kMaxFileBytes + 1, '\xFF');
    try {
        JsonFile::Parse(text, "huge.json");
        FAIL() << "accepted";
    } catch (const Engine::ContentError& error) {
        EXPECT_NE(error.Reason().find("16 MiB"), std::string::npos) << error.what();
    }
    // The two quotes bring the text to exactly kMaxFileBytes, so the limit itself is still
    // accepted.
    EXPECT_NO_THROW(JsonFile::Parse("\"" + std::string(JsonFile::kMaxFileBytes - 2, 'a') + "\"", "limit.json"));
}

TEST(JsonFileTest, LoadsAFileAndNamesItByItsPath)
{
    // Taking the address of `directory` inside its own initializer is fine because its value is
    // not read there.
    const std::filesystem::path directory = std::filesystem::temp_directory_path() /
                                            ("flotsam-jsonfile-" + std::to_string(reinterpret_cast<std::uintptr_t>(&directory)));
    std::filesystem::create_directories(directory);
    const std::filesystem::path good = directory / "good.json";
    const std::filesystem::path bad = directory / "bad.json";
    // The file starts with a UTF-8 byte order mark, which Load must skip. The temporary stream
    // closes at the end of the statement, so the text is on disk before Load opens it.
    std::ofstream(good, std::ios::binary) << "\xEF\xBB\xBF{\"Speed\": 2.5}";
    std::ofstream(bad, std::ios::binary) << "{\"Speed\": }";

    EXPECT_EQ(JsonFile::Load(good)["Speed"].get<double>(), 2.5);
    try {
        JsonFile::Load(bad);
        ADD_FAILURE() << "accepted";
    } catch (const Engine::ContentError& error) {
        EXPECT_EQ(error.File(), bad.generic_string());
        EXPECT_EQ(error.Where(), "line 1, column 11");
    }
    // A path that exists but is a directory must also fail as ContentError, not as a filesystem
    // exception.
    EXPECT_THROW(JsonFile::Load(directory), Engine::ContentError);
    std::filesystem::remove_all(directory);
}

} // namespace
