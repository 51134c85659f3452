#include "game/GameSceneFixture.h"

#include "bot/AutoplayBot.h"
#include "core/MovementSystem.h"
#include "platform/core/GameObject.h"

namespace Velk::Testing {
namespace {

class AutoplayBotGameTest : public GameSceneFixture {
protected:
    AutoplayBotGameTest() : GameSceneFixture(false) {}
};

TEST_F(AutoplayBotGameTest, PressesPlayAndContinuesTheScoreMenuIntoTheNextStage)
{
    Flotsam::AutoplayBot* bot = Flotsam::AutoplayBot::Attach();
    Frames(5);
    EXPECT_EQ(bot->Pressed(), 1) << "play, once";
    EXPECT_FALSE(Core::MovementSystem::GlobalLock);
    ASSERT_EQ(StageGenerator()->CurrentStageId, 0);

    ASSERT_TRUE(Type("call.win").ok);
    Seconds(1.0f);
    EXPECT_EQ(StageGenerator()->CurrentStageId, 0) << "not before the menu lets it continue";
    Seconds(3.0f);
    EXPECT_EQ(bot->Pressed(), 2);
    EXPECT_EQ(StageGenerator()->CurrentStageId, 1);
    EXPECT_FALSE(Core::MovementSystem::GlobalLock);
}

} // namespace
} // namespace Velk::Testing
