/*
 * Drives the sound components on a ship object and checks what reaches a recording audio mixer.
 * The fixture installs that mixer as the global audio service before a source is made, and
 * MakeSounder keeps the source it creates in a member so that tests can share, disable or query
 * it. A test then calls Shot, Stop or one of the loop switches and compares the mixer's entries or
 * the source's playing state. Entries pile up over a test, so the log is cleared wherever older
 * ones would blur the comparison.
 */
#include "support/EngineFixture.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioMixer.h"
#include "utility/BattleSounder.h"
#include "utility/MoveSounder.h"
#include "utility/Sounder.h"
#include "platform/services/Services.h"

#include <memory>
#include <string>
#include <vector>

namespace Velk::Utility {
namespace {

using Kind = Engine::NullAudioMixer::Kind;

class SounderTest : public Engine::Testing::EngineFixture {
protected:
    SounderTest()
    {
        mixer = std::make_shared<Engine::NullAudioMixer>();
        Engine::Services::SetAudioMixer(mixer);
    }

    // A sounder with clips "Join", "Board", "Fight" on an object with a silent source.
    Sounder* MakeSounder(bool once)
    {
        // Each call builds another ship and points `source` at the newest one.
        Engine::GameObject* go = Make("Ship");
        source = go->AddComponent<Engine::AudioSource>();
        Sounder* sounder = go->AddComponent<Sounder>();
        sounder->shot = {Engine::AudioClip::Named("Join"), Engine::AudioClip::Named("Board"),
                         Engine::AudioClip::Named("Fight")};
        sounder->once = once;
        return sounder;
    }

    // Keeps the one-shot entries in the order they were logged. Loop starts and stops are left
    // out, so a test can compare shots alone.
    std::vector<std::string> OneShots() const
    {
        std::vector<std::string> out;
        for (const auto& e : mixer->Entries())
            if (e.kind == Kind::PlayOneShot) out.push_back(e.clipName);
        return out;
    }

    std::shared_ptr<Engine::NullAudioMixer> mixer;
    Engine::AudioSource* source = nullptr;
};

TEST_F(SounderTest, OncePolicyDecidesWhetherAShotOverlapsAPlayingSource)
{
    for (bool once : {true, false}) {
        // Drops the "Fight" entry of the first pass, which would otherwise lead the list of the
        // second.
        mixer->Clear();
        Sounder* sounder = MakeSounder(once);
        sounder->Shot(0);
        // No time passes between the two shots, so "Board" arrives while "Join" is still playing:
        // it is dropped with `once` set and overlaps without it.
        sounder->Shot(1);
        const std::vector<std::string> expected =
            once ? std::vector<std::string>{"Join"} : std::vector<std::string>{"Join", "Board"};
        EXPECT_EQ(OneShots(), expected) << "once " << once;
        // Once the first clip has ended the next shot plays again.
        RunSeconds(Engine::AudioClip::kDefaultLength + 0.1f);
        mixer->Clear();
        sounder->Shot(2);
        EXPECT_EQ(OneShots(), std::vector<std::string>{"Fight"}) << "once " << once;
    }
}

TEST_F(SounderTest, ADisabledSharedSourceKeepsShotsSilentUntilEnabled)
{
    Sounder* sounder = MakeSounder(false);
    source->clip = Engine::AudioClip::Named("Battle");
    source->loop = true;
    auto* battle = sounder->gameObject()->AddComponent<BattleSounder>();
    battle->SetAudioSource(source);
    // No battle was started; the call is here to leave the shared source disabled before the shot.
    battle->EndBattle();
    mixer->Clear();

    sounder->Shot(0);
    EXPECT_TRUE(OneShots().empty());

    battle->StartBattle();
    // The shot made while the source was disabled is not kept for later: the list holds one
    // "Join", not two.
    sounder->Shot(0);
    EXPECT_EQ(OneShots(), std::vector<std::string>{"Join"});
}

TEST_F(SounderTest, ShotWithoutSuchClipIsLoggedAndSilent)
{
    Sounder* sounder = MakeSounder(false);
    Engine::LogCapture log;

    // With three clips the valid indices are 0 to 2, so 3 is the first past the end and -1 the
    // first below the start.
    sounder->Shot(3);
    sounder->Shot(-1);

    EXPECT_TRUE(OneShots().empty());
    EXPECT_EQ(log.Count("has no shot"), 2u);
}

TEST_F(SounderTest, StopSilencesTheSource)
{
    Sounder* sounder = MakeSounder(false);
    sounder->Shot(0);
    sounder->Stop();
    EXPECT_FALSE(source->isPlaying());
    // An assertion that ends the test, because back() needs at least one entry.
    ASSERT_FALSE(mixer->Entries().empty());
    EXPECT_EQ(mixer->Entries().back().kind, Kind::Stop);
}

// Both loop switches work the same way: enabling plays the loop, disabling stops it.
TEST_F(SounderTest, LoopSwitchesStartAndStopTheirSource)
{
    Engine::GameObject* go = Make("Ship");
    Engine::GameObject* moveLoop = Make("MoveLoop");
    moveLoop->transform()->SetParent(go->transform());
    auto* loopSource = moveLoop->AddComponent<Engine::AudioSource>();
    loopSource->clip = Engine::AudioClip::Named("Oars");
    loopSource->loop = true;
    // Starts disabled, so a playing source can only be the work of the switch. Both switches share
    // it, and each must leave it stopped for the next pair of checks to mean anything.
    loopSource->SetEnabled(false);
    auto* move = go->AddComponent<MoveSounder>();
    auto* battle = go->AddComponent<BattleSounder>();
    move->SetAudioSource(loopSource);
    battle->SetAudioSource(loopSource);

    move->StartSound();
    EXPECT_TRUE(loopSource->isPlaying());
    move->EndSound();
    EXPECT_FALSE(loopSource->isPlaying());
    battle->StartBattle();
    EXPECT_TRUE(loopSource->isPlaying());
    battle->EndBattle();
    EXPECT_FALSE(loopSource->isPlaying());
}

} // namespace
} // namespace Velk::Utility
