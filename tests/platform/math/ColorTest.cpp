/*
 * Checks reading colours from hex text, writing them back and blending them. Parsing returns an
 * empty optional for malformed text instead of throwing.
 */
#include "platform/math/Color.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(ColorTest, FromHexParsesEveryForm)
{
    struct Case {
        const char* text;
        Color expected;
    };
    // Short forms double each digit, so the alpha digit 8 becomes 88 hex, which is 136. Without
    // alpha digits the colour is opaque.
    const Case cases[] = {
        {"#FC880C", {252 / 255.0f, 136 / 255.0f, 12 / 255.0f, 1.0f}},
        {"#fc880c80", {252 / 255.0f, 136 / 255.0f, 12 / 255.0f, 128 / 255.0f}},
        {"#F00", Color::red()},
        {"#0F08", {0.0f, 1.0f, 0.0f, 136 / 255.0f}},
        {"#000000", Color::black()},
    };
    for (const Case& c : cases) {
        const auto parsed = Color::FromHex(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
}

TEST(ColorTest, FromHexRejectsMalformedText)
{
    // Covers empty text, a missing hash, wrong digit counts, letters beyond F and a space among
    // the digits.
    for (const char* text : {"", "#", "FC880C", "#FC880", "#GG880C", "#FC880C8", "#FC 80C"}) {
        EXPECT_FALSE(Color::FromHex(text).has_value()) << '"' << text << '"';
    }
}

TEST(ColorTest, LerpAndHexRoundTrip)
{
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
    EXPECT_EQ(Color(252 / 255.0f, 136 / 255.0f, 12 / 255.0f, 1.0f).ToHex(), "#FC880CFF");
    // Channels are limited to 0 to 1 before writing: 2 becomes FF and -1 becomes 00.
    EXPECT_EQ(Color(2.0f, -1.0f, 0.0f, 0.0f).ToHex(), "#FF000000");
}

} // namespace
} // namespace Engine
