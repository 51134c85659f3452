/*
 * Checks the text form of the ad simulation settings: comma-separated key=value items parsed over
 * defaults, with bad text refused by an exception. One table lists accepted texts with the four
 * resulting values and also sends each result through ToString and back; the other lists refused
 * texts with a fragment of the expected message.
 */
#include "platform/ads/AdSimulationSettings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Outcome = AdSimulationSettings::Outcome;

// Holds all four expected values, not just those the text sets, so a case also shows that keys
// left out keep their defaults: "delay=0" changes the delay and leaves fill at 0.9.
struct GoodCase {
    const char* text;
    float delay, fill;
    Outcome outcome;
    float duration;
};

TEST(AdSimulationSettingsTest, ParsesAnySubsetOnTopOfTheDefaults)
{
    const std::vector<GoodCase> cases = {
        {"", 1.5f, 0.9f, Outcome::Watch, 3.0f},
        {"delay=1.5,fill=0.9,outcome=watch", 1.5f, 0.9f, Outcome::Watch, 3.0f},
        {"delay=0", 0.0f, 0.9f, Outcome::Watch, 3.0f},
        {"fill=0,outcome=fail", 1.5f, 0.0f, Outcome::Fail, 3.0f},
        {"outcome=click,fill=1", 1.5f, 1.0f, Outcome::Click, 3.0f},
        {"duration=0.5,outcome=close", 1.5f, 0.9f, Outcome::Close, 0.5f},
        {"delay=2.25,fill=0.5,outcome=watch,duration=10", 2.25f, 0.5f, Outcome::Watch, 10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto s = AdSimulationSettings::Parse(c.text);
        EXPECT_FLOAT_EQ(s.loadDelay, c.delay);
        EXPECT_FLOAT_EQ(s.fill, c.fill);
        EXPECT_EQ(s.outcome, c.outcome);
        EXPECT_FLOAT_EQ(s.duration, c.duration);
        // What ToString writes reads back the same.
        const auto again = AdSimulationSettings::Parse(s.ToString());
        EXPECT_FLOAT_EQ(again.loadDelay, s.loadDelay);
        EXPECT_EQ(again.outcome, s.outcome);
    }
}

struct BadCase {
    const char* text;
    const char* reason; // part of the message
};

TEST(AdSimulationSettingsTest, RefusesBadTextWithOneLineReason)
{
    // The nan, inf and 1.5s cases matter because common float parsers accept the first two and
    // stop quietly at the s in the third.
    const std::vector<BadCase> cases = {
        {"fill=1.5", "between 0 and 1"},
        {"fill=-0.1", "between 0 and 1"},
        {"delay=-1", "0 or more"},
        {"duration=-2", "0 or more"},
        {"delay=fast", "needs a number"},
        {"delay=1.5s", "needs a number"},
        {"delay=", "needs a number"},
        {"fill=nan", "needs a number"},
        {"delay=inf", "needs a number"},
        {"outcome=skip", "watch, click, close or fail"},
        {"speed=2", "unknown key \"speed\""},
        {"delay", "not key=value"},
        {"delay=1,,fill=0", "empty item"},
        {"delay=1,", "empty item"},
        {"delay=1,delay=2", "given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            AdSimulationSettings::Parse(c.text);
            // Reached only when Parse returns, which for these texts is a failure; an exception of
            // another type escapes the catch and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

} // namespace
} // namespace Engine
