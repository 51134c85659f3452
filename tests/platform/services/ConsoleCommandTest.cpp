#include "platform/services/ConsoleCommand.h"

#include "platform/services/DevConsole.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

int staticShows = 0;
float staticValue = 0.0f;

// Declared the way game code declares commands on static operations.
ConsoleCommand showCommand("test.static.show", "Show test page", [] { ++staticShows; });
ConsoleCommand valueCommand("test.static.value", "Set a value", [](float v) { staticValue = v; });

TEST(ConsoleCommandTest, StaticDeclarationsReachAConsoleThroughCollectStatic)
{
    DevConsole console;
    EXPECT_FALSE(console.HasCommand("test.static.show"));
    console.CollectStatic();
    ASSERT_TRUE(console.HasCommand("test.static.show"));
    ASSERT_TRUE(console.HasCommand("test.static.value"));

    ASSERT_TRUE(console.Execute("test.static.show"));
    ASSERT_TRUE(console.Execute("test.static.value 4.5"));
    EXPECT_EQ(staticShows, 1);
    EXPECT_FLOAT_EQ(staticValue, 4.5f);

    // Collecting again (a new scene) must not duplicate entries.
    std::size_t count = console.Commands().size();
    console.CollectStatic();
    EXPECT_EQ(console.Commands().size(), count);
}

} // namespace
} // namespace Engine
