/*
 * Feeds byte strings to the UTF-8 validator, which answers with an empty optional for well-formed
 * text and otherwise with the offset and reason of the first fault. The accepted samples sit on
 * the edges of each encoded length, and many of the refused ones lie just across those edges.
 */
#include "platform/content/Utf8Validator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Utf8Validator;

TEST(Utf8ValidatorTest, AcceptsEveryWellFormedLength)
{
    const std::string samples[] = {
        "",
        "plain ascii \x7F",
        "\xC2\x80",              // U+0080, smallest two-byte form
        "\xDF\xBF",              // U+07FF
        "\xE0\xA0\x80",          // U+0800, smallest three-byte form
        "\xED\x9F\xBF",          // U+D7FF, just below the surrogates
        "\xEE\x80\x80",          // U+E000, just above them
        "\xF0\x90\x80\x80",      // U+10000, smallest four-byte form
        "\xF4\x8F\xBF\xBF",      // U+10FFFF, the last code point
        "Fl\xC3\xB6tsam \xF0\x9F\x9A\xA2",
    };
    for (const std::string& sample : samples) {
        EXPECT_FALSE(Utf8Validator::FindFault(sample).has_value()) << sample;
    }
}

TEST(Utf8ValidatorTest, ReportsOffsetAndKindOfTheFirstFault)
{
    struct Case {
        std::string Bytes;
        // The offset is where the faulty sequence starts, not the byte that gives it away: in
        // "ok\xED\xBF\xBF" the surrogate shows at byte 3, but 2 is reported.
        std::size_t Offset;
        // Part of the expected text is enough, as it is searched for within the reason.
        const char* Reason;
    };
    const Case cases[] = {
        {"ab\x80", 2, "continuation byte 0x80 without a lead byte"},
        {"\xC2\x80\xBF", 2, "continuation byte"},
        {"\xC0\xAF", 0, "overlong encoding 0xC0 0xAF"},
        {"x\xC1\xBF", 1, "overlong"},
        {"\xE0\x9F\xBF", 0, "overlong"},
        {"\xF0\x8F\xBF\xBF", 0, "overlong"},
        {"\xED\xA0\x80", 0, "UTF-16 surrogate 0xED 0xA0 0x80"},
        {"ok\xED\xBF\xBF", 2, "surrogate"},
        {"\xF4\x90\x80\x80", 0, "above U+10FFFF"},
        {"\xF7\xBF\xBF\xBF", 0, "above U+10FFFF"},
        {"\xE2\x82", 0, "truncated sequence 0xE2 0x82 (expected 3 bytes)"},
        {"\xE2\x82z", 0, "truncated"},
        {"abc\xF0\x9F\x98", 3, "truncated"},
        {"\xF8\x88\x80\x80\x80", 0, "byte 0xF8 never appears"},
        {"a\xFF", 1, "byte 0xFF never appears"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reason);
        const auto fault = Utf8Validator::FindFault(c.Bytes);
        // This has to stop the test on failure, because the lines below read through the optional.
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->Offset, c.Offset);
        EXPECT_NE(fault->Reason.find(c.Reason), std::string::npos) << fault->Reason;
    }
}

} // namespace
