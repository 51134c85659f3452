/*
 * Lets AutoplayBot play the game scene and checks what it pressed, bought and recorded for each
 * stage. The menu tests end a stage at once by typing "call.win" or "call.lose" and then give the
 * bot time to get through the menus, while the longer ones let it play unaided. The last test
 * plays two sessions one after the other and compares hashes of all ships, so any difference
 * between two equal starts shows up.
 */
#include "game/GameSceneFixture.h"

#include "bot/AutoplayBot.h"
#include <cmath>
#include "battle/IUpgradable.h"
#include "core/MovementSystem.h"
#include "core/Ship.h"
#include "core/ShipCensus.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "progress/Money.h"
#include "progress/SavedProgress.h"
#include "platform/ui/PressCommand.h"
#include "ui/UpgradeEndStage.h"
#include "units/UnitSystem.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Velk::Testing {
namespace {

class AutoplayBotGameTest : public GameSceneFixture {
protected:
    AutoplayBotGameTest() : GameSceneFixture(false) {}

    // Plays until the bot has finished `levels` levels or `limit` seconds have passed.
    void PlayLevels(const Flotsam::AutoplayBot& bot, int levels, float limit)
    {
        // Counts in frames of 1/60 s: a limit of 1200 s allows 72000 of them. Running out of time
        // only ends the loop, so the caller has to check LevelsFinished itself.
        for (int i = 0; i < static_cast<int>(limit * 60.0f) && bot.LevelsFinished() < levels; ++i) Frames(1);
    }
};

TEST_F(AutoplayBotGameTest, PressesPlayAndContinuesTheScoreMenuIntoTheNextStage)
{
    // Checked before the bot is attached, since the bot accepts the terms within its first frames.
    ASSERT_TRUE(Engine::PressCommand::CanPress(Flotsam::AutoplayBot::kAcceptTerms)) << "a first launch asks for the terms";
    Flotsam::AutoplayBot* bot = Flotsam::AutoplayBot::Attach();
    Frames(10);
    EXPECT_EQ(bot->Pressed(), 2) << "the terms accepted, then play, once each";
    EXPECT_TRUE(UI::SavedProgress::HasTermsChoice() && UI::SavedProgress::TermsAccepted());
    EXPECT_FALSE(Engine::PressCommand::CanPress(Flotsam::AutoplayBot::kAcceptTerms)) << "the panel is gone";
    EXPECT_FALSE(Core::MovementSystem::GlobalLock);
    ASSERT_EQ(StageGenerator()->CurrentStageId, 0);

    ASSERT_TRUE(Type("call.win").ok);
    // One second is still too early and the fourth is late enough, so the two checks show that the
    // bot waits for the menu and then presses once.
    Seconds(1.0f);
    EXPECT_EQ(StageGenerator()->CurrentStageId, 0) << "not before the menu lets it continue";
    Seconds(3.0f);
    EXPECT_EQ(bot->Pressed(), 3);
    EXPECT_EQ(StageGenerator()->CurrentStageId, 1);
    EXPECT_FALSE(Core::MovementSystem::GlobalLock);
    ASSERT_EQ(bot->Stages().size(), 1u);
    EXPECT_TRUE(bot->Stages()[0].won);
    // Stage records count from 1, while CurrentStageId counts from 0: the stage just won had id 0.
    EXPECT_EQ(bot->Stages()[0].stage, 1);
    EXPECT_EQ(bot->Stages()[0].level, 1);
}

TEST_F(AutoplayBotGameTest, BuysEveryDealTheMoneyCoversBeforeContinuing)
{
    // Set before the bot exists, so the whole purse is there when it reaches the deals.
    UI::Money::SetSoftCurrency(35);
    Flotsam::AutoplayBot* bot = Flotsam::AutoplayBot::Attach();
    Frames(10);
    ASSERT_TRUE(Type("call.win").ok);
    // Read the purse as the next stage starts: what the bot picks up in that stage is not spent.
    for (int frame = 0; frame < 300 && StageGenerator()->CurrentStageId != 1; ++frame) Frames(1);
    ASSERT_EQ(StageGenerator()->CurrentStageId, 1) << "continued";
    // Each purchase of a kind sets its multiplier to 1.2, 1.3, ... and makes the next one 10 dearer:
    // whatever order the bot chose, what is left must not cover another health or damage deal.
    auto bought = [](float mod) { return mod > 1.05f ? static_cast<int>(std::lround((mod - 1.1f) / 0.1f)) : 0; };
    const auto* stats = Balance::LevelManager::Player()->GetSystem<Upgrades::IUpgradable>();
    const int hp = bought(stats->HealtyMod()), dp = bought(stats->DamageMod());
    // The n deals of a kind cost 10 + 20 + ... + 10n = 5n(n + 1). From 35, one of each costs 20
    // and leaves 15, short of the next price of 20; two of one kind cost 30 and leave 5, short of
    // 10.
    const int spent = 5 * hp * (hp + 1) + 5 * dp * (dp + 1);
    EXPECT_EQ(UI::Money::SoftCurrency(), 35 - spent);
    EXPECT_LT(UI::Money::SoftCurrency(), std::min(10 * hp + 10, 10 * dp + 10)) << hp << " health and " << dp << " damage deals";
    ASSERT_EQ(bot->Stages().size(), 1u);
    EXPECT_EQ(bot->Stages()[0].upgrades, hp + dp);
    EXPECT_EQ(bot->Stages()[0].money, 0) << "nothing was earned; what was spent is not a loss of earnings";
}

TEST_F(AutoplayBotGameTest, ALostStageEndsTheLevelAndIsContinuedFromTheDefeat)
{
    Flotsam::AutoplayBot* bot = Flotsam::AutoplayBot::Attach();
    Frames(10);
    ASSERT_TRUE(Type("call.lose").ok);
    Seconds(4.0f);
    EXPECT_EQ(bot->LevelsFinished(), 1);
    EXPECT_EQ(bot->LevelsWon(), 0);
    ASSERT_EQ(bot->Stages().size(), 1u);
    EXPECT_FALSE(bot->Stages()[0].won);
    Seconds(1.0f);
    // The count is read a second after the level is recorded as lost, which gives the start screen
    // time to reload and be played again.
    EXPECT_EQ(bot->Pressed(), 4) << "the terms, play, surrender, play again on the reloaded start screen";
}

TEST_F(AutoplayBotGameTest, PlaysAWholeLevelToItsEnd)
{
    Flotsam::AutoplayBot* bot = Flotsam::AutoplayBot::Attach();
    PlayLevels(*bot, 1, 1200.0f);
    ASSERT_EQ(bot->LevelsFinished(), 1) << bot->Summary();
    const auto& stages = bot->Stages();
    ASSERT_FALSE(stages.empty());
    for (std::size_t i = 0; i < stages.size(); ++i) {
        EXPECT_EQ(stages[i].stage, static_cast<int>(i) + 1);
        // A later stage is reached only by winning the one before, so only the last can be lost. A
        // level lost in its third stage reads won, won, lost.
        EXPECT_EQ(stages[i].won, i + 1 < stages.size() || bot->LevelsWon() == 1);
        EXPECT_GT(stages[i].seconds, 10.0f);
    }
    // "Level" is absent until a level is won.
    EXPECT_EQ(std::max(0, Stored("Level")), bot->LevelsWon()) << "a won level is stored, a lost one is not";
}

// Every ship's pose, rafts and crew, in scene order.
std::uint64_t SeaHash()
{
    // The start value only has to be the same on each call. Every byte is xored in and then
    // multiplied, so order counts too, and unsigned overflow simply wraps.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    for (const auto& object : Engine::Scene::Active().objects()) {
        const auto* ship = object->GetComponent<Core::Ship>();
        if (ship == nullptr) continue;
        const Engine::Vector3 p = ship->transform()->position();
        const Engine::Quaternion q = ship->transform()->rotation();
        const int rafts = Core::ShipCensus::Rafts(*ship);
        const int crew = Units::UnitSystem::LivingCrew(*ship);
        // The raw bytes of the floats are hashed, with no tolerance: a difference in the last bit
        // of one coordinate changes the result.
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(&f, sizeof f);
        mix(&rafts, sizeof rafts);
        mix(&crew, sizeof crew);
    }
    return h;
}

// A fixture the test can create and destroy itself, which TEST_F does not allow: that gives one
// fixture object per test. GoogleTest does not call SetUp or TearDown on an object made by hand.
struct Session : GameSceneFixture {
    Session() : GameSceneFixture(false) {}
    // Pure virtual in GoogleTest's base class, so it needs a body before a Session can be created.
    void TestBody() override {}
    std::uint64_t PlayAndHash(float seconds)
    {
        Flotsam::AutoplayBot::Attach();
        Seconds(seconds);
        return SeaHash();
    }
};

TEST(AutoplayBotReplayTest, TheSameStartReplaysExactly)
{
    std::uint64_t first = 0, second = 0;
    {
        // The inner scope destroys this session before the second is built, so each one starts
        // without the other's scene.
        Session s;
        first = s.PlayAndHash(90.0f);
    }
    {
        Session s;
        second = s.PlayAndHash(90.0f);
    }
    EXPECT_EQ(first, second);
}

} // namespace
} // namespace Velk::Testing
