/*
 * Feeds small JSON texts to LocalizationData::Parse and checks both outcomes: an ordered list of
 * key/value items, or an Engine::ContentError that names the file and the field. Well-formed input
 * is checked item by item, and malformed input runs through a table of cases sharing one test
 * body. Text that is not JSON has a separate test that checks only the error type and the file
 * name.
 */
#include "localization/LocalizationData.h"

#include "platform/content/ContentError.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Lamrik::Localization {
namespace {

TEST(LocalizationDataTest, ReadsItemsInOrderAndIgnoresOtherMembers)
{
    const LocalizationData data = LocalizationData::Parse(
        R"({"note": "for translators", "items": [{"key": "LEVEL", "value": "Level", "hint": "caption"},
                                                  {"key": "DEFEAT", "value": ""}]})",
        "English.json");
    ASSERT_EQ(data.items.size(), 2u);
    EXPECT_EQ(data.items[0].key, "LEVEL");
    EXPECT_EQ(data.items[0].value, "Level");
    EXPECT_EQ(data.items[1].key, "DEFEAT");
    EXPECT_EQ(data.items[1].value, "");
}

// The field path must match exactly, while the reason only has to occur somewhere in the error's
// text, so the wording around it may change.
struct BadFile {
    const char* name;
    const char* text;
    const char* where;
    const char* reason;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in BadFile's namespace.
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name; }

class LocalizationDataBadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(LocalizationDataBadFileTest, IsRefusedWithFileAndField)
{
    const BadFile& bad = GetParam();
    try {
        LocalizationData::Parse(bad.text, "Localization/Broken.json");
        FAIL() << "accepted " << bad.text;
    } catch (const Engine::ContentError& e) {
        EXPECT_EQ(e.File(), "Localization/Broken.json");
        EXPECT_EQ(e.Where(), bad.where);
        EXPECT_NE(e.Reason().find(bad.reason), std::string::npos) << e.what();
    }
}

// Array positions in the expected paths count from zero: in ValueNotString the second item holds
// the number 3, hence /items/1/value.
INSTANTIATE_TEST_SUITE_P(
    Files, LocalizationDataBadFileTest,
    ::testing::Values(
        BadFile{"NoItems", R"({"entries": []})", "/items", "missing required field"},
        BadFile{"ItemsNotArray", R"({"items": {"key": "A", "value": "B"}})", "/items", "array"},
        BadFile{"RootNotObject", R"([{"key": "A", "value": "B"}])", "/", "object"},
        BadFile{"ValueNotString", R"({"items": [{"key": "A", "value": "B"}, {"key": "N", "value": 3}]})",
                "/items/1/value", "string"},
        BadFile{"KeyNotString", R"({"items": [{"key": null, "value": "B"}]})", "/items/0/key", "string"},
        BadFile{"NoValue", R"({"items": [{"key": "A"}]})", "/items/0/value", "missing required field"},
        BadFile{"ItemNotObject", R"({"items": ["A"]})", "/items/0", "object"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST(LocalizationDataTest, TextThatIsNotJsonNamesTheFile)
{
    EXPECT_THROW(
        {
            try {
                LocalizationData::Parse(R"({"items": [)", "Localization/Broken.json");
            } catch (const Engine::ContentError& e) {
                EXPECT_EQ(e.File(), "Localization/Broken.json");
                // Rethrown so that EXPECT_THROW still sees the exception; swallowing it here would
                // fail the test.
                throw;
            }
        },
        Engine::ContentError);
}

} // namespace
} // namespace Lamrik::Localization
