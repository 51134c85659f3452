/*
 * Checks that an object with AppearanceEnemySystem gives one warning haptic and plays the first
 * clip of its Sounder on its first stepped frame, and that the haptic does not need the Sounder.
 */
#include "WorldFixture.h"

#include "utility/Sounder.h"
#include "world/AppearanceEnemySystem.h"

namespace Velk::World {
namespace {

using Strings = std::vector<std::string>;

class AppearanceEnemySystemTest : public Testing::WorldFixture {};

TEST_F(AppearanceEnemySystemTest, AnAppearingShipWarnsAndPlaysItsFirstSoundOnItsFirstFrame)
{
    Engine::GameObject* boss = Make("Boss");
    boss->AddComponent<Engine::AudioSource>();
    boss->AddComponent<Utility::Sounder>()->shot = {Engine::AudioClip::Named("BossHorn"), Engine::AudioClip::Named("Other")};
    boss->AddComponent<AppearanceEnemySystem>();
    // Adding the component must not fire anything yet; the effect waits for the first step.
    EXPECT_TRUE(TakeHaptics().empty());

    Step();
    EXPECT_EQ(TakeHaptics(), Strings{"Warning"});
    EXPECT_EQ(TakeShots(), Strings{"BossHorn"});
    // The previous TakeHaptics emptied the record, so anything found after these ten frames would
    // be a repeat.
    Step(10);
    EXPECT_TRUE(TakeHaptics().empty()) << "only once";
}

TEST_F(AppearanceEnemySystemTest, WithoutASounderOnlyTheWarningRemains)
{
    Make("Boss")->AddComponent<AppearanceEnemySystem>();
    Step();
    EXPECT_EQ(TakeHaptics(), Strings{"Warning"});
}

} // namespace
} // namespace Velk::World
