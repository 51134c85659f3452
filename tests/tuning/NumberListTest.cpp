/*
 * Checks the parser for lists such as "7,10-12": which texts it expands within given limits, and
 * which it refuses with a reason in the error string.
 */
#include "tuning/NumberList.h"

#include <gtest/gtest.h>

namespace Flotsam {
namespace {

TEST(NumberListTest, ReadsNumbersAndRanges)
{
    std::string error;
    using List = std::vector<std::uint32_t>;
    EXPECT_EQ(ParseNumberList("1-5", 1, 5, error), List({1, 2, 3, 4, 5}));
    EXPECT_EQ(ParseNumberList("3,1,2", 1, 5, error), List({3, 1, 2})) << "listed order is kept";
    EXPECT_EQ(ParseNumberList("7,10-12", 0, 100, error), List({7, 10, 11, 12}));
    // The largest 32-bit value is itself allowed, so the upper limit is inclusive even there.
    EXPECT_EQ(ParseNumberList("4294967295", 0, UINT32_MAX, error), List({4294967295u}));
}

TEST(NumberListTest, RefusesBadListsWithTheReason)
{
    struct Case {
        const char* text;
        const char* reason;
    };
    // A repeat counts even when a range hides it: "1-3,3" already holds 3. A leading minus is no
    // sign but a range without its start.
    for (const Case& c : {Case{"", "empty"}, Case{"1,,2", "not a number"}, Case{"x", "not a number"}, Case{"1-", "not a number"},
                          Case{"-3", "not a number"}, Case{"5-2", "downward"}, Case{"0", "outside"}, Case{"6", "outside"},
                          Case{"2,2", "twice"}, Case{"1-3,3", "twice"}, Case{"1.5", "not a number"}, Case{" 1", "not a number"}}) {
        // Fresh for each case, so a reason left by an earlier one cannot satisfy the search below.
        std::string error;
        EXPECT_FALSE(ParseNumberList(c.text, 1, 5, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    }
    std::string error;
    // Wrapped to 32 bits this would become 0, which lies inside the limits, so the overflow has to
    // be caught while reading the digits.
    EXPECT_FALSE(ParseNumberList("4294967296", 0, UINT32_MAX, error)) << "past 32 bits";
}

} // namespace
} // namespace Flotsam
