/*
 * Checks the two text forms of a time: the ISO form against fixed instants, and the file stamp,
 * which takes the current time, by its shape alone.
 */
#include "platform/services/Timestamp.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Clock = Timestamp::Clock;

TEST(TimestampTest, IsoUtcHasMillisecondsAndZ)
{
    // 1500 ms is one whole second and 500 ms over, hence 01.500.
    EXPECT_EQ(Timestamp::IsoUtc(Clock::time_point(std::chrono::milliseconds(1500))), "1970-01-01T00:00:01.500Z");
    EXPECT_EQ(Timestamp::IsoUtc(Clock::time_point(std::chrono::milliseconds(1798007400125LL))), "2026-12-23T06:30:00.125Z");
    // Before 1970 the milliseconds still count forwards within the second.
    EXPECT_EQ(Timestamp::IsoUtc(Clock::time_point(std::chrono::milliseconds(-1))), "1969-12-31T23:59:59.999Z");
}

TEST(TimestampTest, FileStampIsDigitsDashDigits)
{
    std::string stamp = Timestamp::FileStamp();
    // Eight digits, a dash at index 8 and six digits make 15.
    ASSERT_EQ(stamp.size(), 15u) << stamp;
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        if (i == 8) {
            EXPECT_EQ(stamp[i], '-');
        } else {
            EXPECT_TRUE(stamp[i] >= '0' && stamp[i] <= '9') << stamp;
        }
    }
}

} // namespace
} // namespace Engine
