/*
 * Checks how RichText::Parse splits marked-up text into runs of colour, bold and italic, starting
 * from a base colour, and how PlainText removes the tags. A tag takes effect when it is well
 * formed and properly paired; otherwise its characters stay in the text. Expected runs are
 * compared whole, so a needless split fails too.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

const Color kBase{0.2f, 0.2f, 0.2f, 1.0f};
const Color kOrange{252 / 255.0f, 136 / 255.0f, 12 / 255.0f, 1.0f};
const Color kRed{1, 0, 0, 1};

struct ParseCase {
    const char* name;
    const char* text;
    std::vector<TextRun> expected;
};

TEST(RichTextTest, RunsFollowTheMarkup)
{
    // Empty text gives no run at all, not one empty run. In the last row the vanished pair leaves
    // "a" and "b" with equal style, so they must join into one. The alpha digits 80 are 128 in
    // decimal, hence 128 / 255.
    const ParseCase cases[] = {
        {"plain", "4", {{"4", kBase}}},
        {"empty", "", {}},
        {"suffix in colour", "4<color=#FC880C>+1</color>", {{"4", kBase}, {"+1", kOrange}}},
        {"lower-case hex", "<color=#fc880c>+4</color>", {{"+4", kOrange}}},
        {"quoted value", "<color=\"#FF0000\">x</color>", {{"x", kRed}}},
        {"nested colours return to the outer one",
         "a<color=#FF0000>b<color=#FC880C>c</color>d</color>e",
         {{"a", kBase}, {"b", kRed}, {"c", kOrange}, {"d", kRed}, {"e", kBase}}},
        {"alpha from the tag", "<color=#FF000080>x</color>", {{"x", {1, 0, 0, 128 / 255.0f}}}},
        {"bold and italic", "<b>B<i>BI</i></b>",
         {{"B", kBase, true, false}, {"BI", kBase, true, true}}},
        {"empty tag pair leaves no run", "a<color=#FF0000></color>b", {{"ab", kBase}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RichText::Parse(c.text, kBase), c.expected);
    }
}

TEST(RichTextTest, MalformedMarkupIsShownAsWritten)
{
    const char* cases[] = {
        "<color=#FC880C>+1",              // never closed
        "+1</color>",                     // closed but never opened
        "<color=#FC88C>+1</color>",       // a colour of the wrong length
        "<color=orange>+1</color>",       // names are not colours here
        "<size=40>big</size>",            // unknown tag
        "1 < 2 > 0",
        "<<b>>",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(RichText::Parse(text, kBase), (std::vector<TextRun>{{text, kBase}}));
        EXPECT_EQ(RichText::PlainText(text), text);
    }
}

TEST(RichTextTest, OnlyTheBrokenPartStaysLiteral)
{
    // The bad colour has the right length but digits that are not hexadecimal; the bold pair
    // before it still applies.
    EXPECT_EQ(RichText::Parse("<b>x</b><color=#zz0000>y</color>", kBase),
              (std::vector<TextRun>{{"x", kBase, true, false}, {"<color=#zz0000>y</color>", kBase}}));
    EXPECT_EQ(RichText::PlainText("<color=#FF0000>a</b></color>"), "a</b>");
    // Closed out of order: the inner pair still counts, the outer tags show.
    EXPECT_EQ(RichText::Parse("<color=#FF0000><b>x</color></b>", kBase),
              (std::vector<TextRun>{{"<color=#FF0000>", kBase}, {"x</color>", kBase, true, false}}));
}

TEST(RichTextTest, LabelAlphaFadesColouredWords)
{
    const Color faded{1, 1, 1, 0.5f};
    const std::vector<TextRun> runs = RichText::Parse("a<color=#FF000080>b</color>", faded);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, faded);
    // Tag alpha multiplies the label's instead of replacing it: 0.5 * 128 / 255 is about 0.25.
    // Red, green and blue come from the tag alone.
    EXPECT_EQ(runs[1].color, Color(1, 0, 0, 0.5f * 128 / 255.0f));
}

} // namespace
} // namespace Engine
