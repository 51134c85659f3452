/*
 * Checks how audio sources turn enabling, playing and volume into requests to the mixer, using a
 * mixer that records entries and makes no sound. The fixture installs that mixer as the service
 * before a test creates any source. MakeSource prepares a source on an inactive object, the test
 * activates it, and the entries show what was asked for. Play time passes through RunSeconds,
 * which decides when isPlaying turns false.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/NullAudioMixer.h"
#include "support/EngineFixture.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Engine {
namespace {

using Kind = NullAudioMixer::Kind;

class AudioSourceTest : public Testing::EngineFixture {
protected:
    // The mixer member is built before this body runs, so it is ready to be installed. The fixture
    // keeps a share of it to read the entries later.
    AudioSourceTest() { Services::SetAudioMixer(mixer); }

    // Built inactive so the authored fields are in place before OnEnable, as a template would be.
    AudioSource* MakeSource(const char* clipName, bool loop, bool playOnAwake = true)
    {
        auto* go = Make("Speaker");
        go->SetActive(false);
        auto* source = go->AddComponent<AudioSource>();
        source->clip = AudioClip::Named(clipName);
        source->loop = loop;
        source->playOnAwake = playOnAwake;
        source->volume = 0.8f;
        // The object is still inactive here. Activating it is left to the test, because that is
        // the moment playOnAwake takes effect.
        return source;
    }

    // Strips the entries down to their kinds, for tests where the order of requests matters and
    // the details do not.
    std::vector<Kind> Kinds() const
    {
        std::vector<Kind> out;
        for (const auto& e : mixer->Entries()) out.push_back(e.kind);
        return out;
    }

    std::shared_ptr<NullAudioMixer> mixer = std::make_shared<NullAudioMixer>();
};

// Disabling the component and deactivating its object both stop the sound, and enabling it again
// starts a new play. The two rounds therefore give play, stop, play, stop.
TEST_F(AudioSourceTest, LoopingSourcePlaysWhileEnabledAndStopsWhenDisabled)
{
    AudioSource* source = MakeSource("BattleLoop", true);
    source->gameObject()->SetActive(true);
    ASSERT_EQ(mixer->Entries().size(), 1u);
    const auto& play = mixer->Entries()[0];
    EXPECT_EQ(play.kind, Kind::Play);
    EXPECT_EQ(play.sourceId, source->GetInstanceID());
    EXPECT_EQ(play.clipName, "BattleLoop");
    EXPECT_TRUE(play.loop);
    EXPECT_FLOAT_EQ(play.volume, 0.8f);

    RunSeconds(2.0f);
    EXPECT_TRUE(source->isPlaying());

    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    source->gameObject()->SetActive(false);
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop, Kind::Play, Kind::Stop}));
}

TEST_F(AudioSourceTest, WithoutPlayOnAwakeEnablingStaysSilent)
{
    AudioSource* source = MakeSource("Engine", true, false);
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(mixer->Entries().empty());
    EXPECT_FALSE(source->isPlaying());
}

// With a length of 0.25 seconds the clip still plays at 0.2 and has ended by 0.3.
TEST_F(AudioSourceTest, NonLoopingPlayEndsAfterTheClipLength)
{
    AudioClip::RegisterLength("Splash", 0.25f);
    AudioSource* source = MakeSource("Splash", false, false);
    source->gameObject()->SetActive(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    RunSeconds(0.2f);
    EXPECT_TRUE(source->isPlaying());
    RunSeconds(0.1f);
    EXPECT_FALSE(source->isPlaying());
}

// The source has a clip of its own that is never played; one-shots bring theirs with them. A
// second shot does not stop the first, so no stop entry appears between them.
TEST_F(AudioSourceTest, OneShotsOverlapAreRecordedScaledAndCountAsPlaying)
{
    AudioSource* source = MakeSource("Unused", false, false);
    source->gameObject()->SetActive(true);
    auto shot = AudioClip::Named("Shot");
    source->PlayOneShot(shot, 0.5f);
    source->PlayOneShot(shot, 2.0f);
    ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::PlayOneShot, Kind::PlayOneShot}));
    EXPECT_EQ(mixer->Entries()[0].clipName, "Shot");
    // The shot's scale multiplies the source volume: 0.8 * 0.5 = 0.4. The louder shot would reach
    // 0.8 * 2 = 1.6 and is held at 1.
    EXPECT_FLOAT_EQ(mixer->Entries()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(mixer->Entries()[1].volume, 1.0f); // clamped
    EXPECT_TRUE(source->isPlaying());
    // This test registers no length for the shot, so the default length decides when it ends.
    RunSeconds(AudioClip::kDefaultLength + 0.1f);
    EXPECT_FALSE(source->isPlaying());
}

// The two sources fail for different reasons, one for having no clip and the other for being
// disabled. Both reasons must reach the log while the mixer receives nothing.
TEST_F(AudioSourceTest, PlayingWhatCannotPlayWarnsAndDoesNothing)
{
    LogCapture log;
    AudioSource* silent = MakeSource("", false, false);
    silent->gameObject()->SetActive(true);
    silent->Play();
    AudioSource* disabled = MakeSource("Shot", false, false);
    disabled->gameObject()->SetActive(true);
    disabled->SetEnabled(false);
    disabled->PlayOneShot(AudioClip::Named("Shot"));
    EXPECT_TRUE(mixer->Entries().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no clip"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "disabled"));
}

// Two lookups of one name return the same pointer. A length of zero is refused by an exception and
// not adjusted.
TEST_F(AudioSourceTest, ClipsAreSharedByNameAndNeedPositiveLengths)
{
    EXPECT_EQ(AudioClip::Named("Coin"), AudioClip::Named("Coin"));
    EXPECT_EQ(AudioClip::Named(""), nullptr);
    EXPECT_THROW(AudioClip::RegisterLength("Coin", 0.0f), std::invalid_argument);
}

TEST_F(AudioSourceTest, GlobalVolumeIsClampedAndReachesTheMixer)
{
    struct Case {
        float set, expected;
    };
    // Zero comes last on purpose of order: it is the volume still in force when the later mixer is
    // installed below.
    for (const Case c : {Case{0.5f, 0.5f}, Case{-1.0f, 0.0f}, Case{3.0f, 1.0f}, Case{0.0f, 0.0f}}) {
        AudioListener::SetVolume(c.set);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.expected) << c.set;
        EXPECT_FLOAT_EQ(mixer->MasterVolume(), c.expected) << c.set;
    }
    // A mixer installed later starts at the volume already chosen.
    auto late = std::make_shared<NullAudioMixer>();
    Services::SetAudioMixer(late);
    EXPECT_FLOAT_EQ(late->MasterVolume(), 0.0f);
    // The volume is set through the class and outlives this test's objects, so full volume is put
    // back for the tests that follow.
    AudioListener::SetVolume(1.0f);
}

} // namespace
} // namespace Engine
