/*
 * Checks the text form in which dates are stored and the count of whole days between two times.
 * Formatting and parsing are tested as a round trip, and the parser must refuse text that departs
 * from that one form.
 */
#include "progress/StoredDate.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using Velk::UI::StoredDate;
using namespace std::chrono;

TEST(StoredDateTest, FormatsLocalTimeToTheSecondAndParsesItBack)
{
    // Whole seconds survive; the fraction is dropped.
    const auto when = time_point_cast<seconds>(system_clock::now()) - hours(24 * 40);
    // Rounding to the nearest second would push the added 700 ms up to the next one; getting
    // `when` back proves truncation.
    const std::string text = StoredDate::Format(when + milliseconds(700));
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})"))) << text;
    ASSERT_TRUE(StoredDate::Parse(text));
    EXPECT_EQ(*StoredDate::Parse(text), when);
}

TEST(StoredDateTest, RejectsTextItDidNotWrite)
{
    for (const char* text : {"", "garbage", "2026-12-23", "2026-12-23 08:15:42 extra", "23/12/2026 08:15:42",
                             "2026-13-01 08:15:42"})
        EXPECT_FALSE(StoredDate::Parse(text)) << '"' << text << '"';
}

TEST(StoredDateTest, WholeDaysAreTruncated)
{
    const auto since = system_clock::from_time_t(1'700'000'000);
    // Truncation goes towards zero on both sides: -25 hours give -1, where rounding down would
    // give -2.
    const std::pair<system_clock::duration, int> cases[] = {
        {seconds(0), 0}, {hours(23) + minutes(59), 0}, {hours(24), 1}, {hours(71), 2}, {hours(72), 3}, {-hours(25), -1},
    };
    for (const auto& [elapsed, days] : cases)
        EXPECT_EQ(StoredDate::WholeDaysBetween(since, since + elapsed), days) << duration_cast<minutes>(elapsed).count();
}

} // namespace
