/*
 * Pins down what SavedProgress stores and reads back: counters, skins, the player's name, settings
 * flags, music volume, the terms choice and the last opening. An in-memory store replaces the real
 * settings, and the tests work from both sides, calling SavedProgress and checking the raw key, or
 * planting a raw value and checking what SavedProgress makes of it. Key names are mostly spelled
 * out as literals, so renaming a key, which would orphan existing saves, fails here.
 */
#include "progress/SavedProgress.h"

#include "support/EngineFixture.h"

#include "platform/services/MemorySettingsStore.h"
#include "platform/services/Services.h"
#include "progress/StoredKeys.h"

#include <cmath>
#include <functional>
#include <regex>
#include <set>

namespace {

using Velk::UI::SavedProgress;
namespace Keys = Velk::UI::StoredKeys;

class SavedProgressTest : public Engine::Testing::EngineFixture {
protected:
    SavedProgressTest() { Engine::Services::SetSettings(store); }

    std::shared_ptr<Engine::MemorySettingsStore> store = std::make_shared<Engine::MemorySettingsStore>();
};

// The getters run before the keys are checked, so one that saved its default while reading would
// be caught. The stored level counts from 0 and LevelNumber from 1, which is why an empty store
// gives 0 and 1.
TEST_F(SavedProgressTest, FreshInstallReadsTheDefaultsAndWritesNothing)
{
    EXPECT_EQ(SavedProgress::Level(), 0);
    EXPECT_EQ(SavedProgress::LevelNumber(), 1);
    EXPECT_EQ(SavedProgress::LevelStartCountAllTime(), 0);
    EXPECT_EQ(SavedProgress::StageStartCountAllTime(), 0);
    EXPECT_EQ(SavedProgress::ActiveSkin(), 0);
    EXPECT_FALSE(SavedProgress::IsSkinUnlocked(0));
    EXPECT_FALSE(SavedProgress::HasName());
    EXPECT_EQ(SavedProgress::Name(), "");
    EXPECT_FALSE(SavedProgress::SoundOff());
    EXPECT_FALSE(SavedProgress::HapticsSuppressed());
    EXPECT_FALSE(SavedProgress::WaterToggleOff());
    EXPECT_FALSE(SavedProgress::RateUsDone());
    EXPECT_FALSE(SavedProgress::HasLastOpen());
    EXPECT_FALSE(SavedProgress::HasTermsChoice());
    EXPECT_FALSE(SavedProgress::TermsAccepted());
    for (const char* key : {Keys::Money, Keys::Level, Keys::LevelStartCountAllTime, Keys::StageStartCountAllTime,
                            Keys::ActiveSkin, Keys::Name, Keys::Sound, Keys::Vibro, Keys::Water, Keys::RateUs,
                            Keys::LastOpen, Keys::TermsServiceShow, Keys::TermsServiceAccept, Keys::ExtraMoney})
        EXPECT_FALSE(store->HasKey(key)) << key;
}

TEST_F(SavedProgressTest, CountersGrowByOneUnderTheirOwnKeys)
{
    // The counting calls return the value after the increment, so the first call on an empty store
    // gives 1.
    EXPECT_EQ(SavedProgress::CountLevelStart(), 1);
    for (int stage = 1; stage <= 5; ++stage) EXPECT_EQ(SavedProgress::CountStageStart(), stage);
    // Completing a level moves only "Level". The start counters carry on across it, levels from 1
    // to 2 and stages from 5 to 6, because they count over all time.
    SavedProgress::CompleteLevel();
    EXPECT_EQ(SavedProgress::CountLevelStart(), 2);
    EXPECT_EQ(SavedProgress::CountStageStart(), 6);

    EXPECT_EQ(store->GetInt("LevelStartCountAllTime"), 2);
    EXPECT_EQ(store->GetInt("StageStartCountAllTime"), 6);
    EXPECT_EQ(store->GetInt("Level"), 1);
    EXPECT_EQ(SavedProgress::LevelNumber(), 2);
}

TEST_F(SavedProgressTest, SkinKeysCarryTheIndexAndOnlyOneUnlocks)
{
    // The index is appended as plain decimal without padding: 5 gives "UnlockedSkin5" and 12 gives
    // "UnlockedSkin12".
    EXPECT_EQ(Keys::UnlockedSkin(0), "UnlockedSkin0");
    EXPECT_EQ(Keys::UnlockedSkin(5), "UnlockedSkin5");
    EXPECT_EQ(Keys::UnlockedSkin(12), "UnlockedSkin12");

    SavedProgress::UnlockSkin(5);
    EXPECT_EQ(store->GetInt("UnlockedSkin5"), 1);
    EXPECT_FALSE(store->HasKey("UnlockedSkin05"));
    EXPECT_FALSE(SavedProgress::IsSkinUnlocked(4));

    // Only an exact 1 unlocks a skin; 0, 2 and -1 all read as locked. The 1 comes last, so the
    // same key is also seen going from locked to unlocked.
    for (int stored : {0, 2, -1, 1}) {
        store->SetInt("UnlockedSkin3", stored);
        EXPECT_EQ(SavedProgress::IsSkinUnlocked(3), stored == 1) << stored;
    }

    SavedProgress::SetActiveSkin(7);
    EXPECT_EQ(store->GetInt("ActiveSkin"), 7);
}

TEST_F(SavedProgressTest, DefaultNameIsPlayerAndFourDigitsBelowNine)
{
    const std::regex shape("Player[0-8]{4}");
    std::set<char> digits;
    // 300 names supply 1200 digits, so with even draws a missing digit is practically impossible.
    // The pattern bars 9 and the set must reach nine members, which together show that the digits
    // 0 to 8 all occur.
    for (int i = 0; i < 300; ++i) {
        const std::string name = SavedProgress::RandomDefaultName();
        ASSERT_TRUE(std::regex_match(name, shape)) << name;
        // "Player" is six characters long, so the digits start at offset 6. The ASSERT above has
        // to come first, since on a shorter name this offset would run past the end.
        digits.insert(name.begin() + 6, name.end());
    }
    EXPECT_EQ(digits.size(), 9u);

    const std::string first = SavedProgress::EnsureName();
    EXPECT_TRUE(std::regex_match(first, shape)) << first;
    EXPECT_EQ(store->GetString("Name"), first);
    // The second call returns the stored name instead of drawing a new one, so a player keeps the
    // name given at the first start.
    EXPECT_EQ(SavedProgress::EnsureName(), first);

    SavedProgress::SetName("Skipper");
    EXPECT_EQ(SavedProgress::EnsureName(), "Skipper");
}

TEST_F(SavedProgressTest, SettingsFlagsAreInverted)
{
    // Pairs a raw key with its getter and setter, so that the three flags go through the same
    // checks.
    struct Flag {
        const char* key;
        std::function<bool()> off;
        std::function<void(bool)> setOff;
    };
    const Flag flags[] = {
        {"Sound", SavedProgress::SoundOff, SavedProgress::SetSoundOff},
        {"Vibro", SavedProgress::VibroOff, SavedProgress::SetVibroOff},
        {"Water", SavedProgress::WaterToggleOff, SavedProgress::SetWaterToggleOff},
    };
    for (const auto& f : flags) {
        SCOPED_TRACE(f.key);
        f.setOff(true);
        EXPECT_EQ(store->GetInt(f.key), 1);
        EXPECT_TRUE(f.off());
        // Flips the flag through its own getter, as a toggle would: off() is true here, so false
        // is written and the key goes to 0 rather than being removed.
        f.setOff(!f.off());
        EXPECT_EQ(store->GetInt(f.key), 0);
        EXPECT_FALSE(f.off());
    }

    // Any non-zero "Vibro" holds haptics back, though only 1 turns the toggle off.
    store->SetInt("Vibro", 2);
    EXPECT_FALSE(SavedProgress::VibroOff());
    EXPECT_TRUE(SavedProgress::HapticsSuppressed());
}

TEST_F(SavedProgressTest, ReduceMotionIsOffUntilAStoredOne)
{
    EXPECT_FALSE(SavedProgress::ReduceMotion());
    EXPECT_FALSE(store->HasKey("ReduceMotion")) << "reading writes nothing";
    SavedProgress::SetReduceMotion(true);
    EXPECT_EQ(store->GetInt("ReduceMotion"), 1);
    EXPECT_TRUE(SavedProgress::ReduceMotion());
    SavedProgress::SetReduceMotion(false);
    EXPECT_EQ(store->GetInt("ReduceMotion"), 0);
    // The flag is compared with 1 and not tested for non-zero, so a 2 counts as off.
    store->SetInt("ReduceMotion", 2);
    EXPECT_FALSE(SavedProgress::ReduceMotion()) << "only a 1 asks for less motion";
}

TEST_F(SavedProgressTest, MusicVolumeIsAWholePercentAndNeverLeavesZeroToOne)
{
    EXPECT_FLOAT_EQ(SavedProgress::MusicVolume(), SavedProgress::kDefaultMusicVolume);
    EXPECT_FALSE(store->HasKey("MusicVolume"));
    struct Case {
        float set;
        int stored;
        float read;
    };
    // The volume is stored as a whole percent, so 0.333 becomes 33 and reads back as 0.33.
    // Out-of-range input is clamped before storing: 1.7 gives 100 and -0.2 gives 0. NaN needs its
    // own handling, as comparisons with it are false and a plain clamp would let it through; it
    // ends up as 60.
    for (const Case& c : {Case{0.5f, 50, 0.5f}, Case{0.333f, 33, 0.33f}, Case{0.0f, 0, 0.0f}, Case{1.0f, 100, 1.0f},
                          Case{1.7f, 100, 1.0f}, Case{-0.2f, 0, 0.0f}, Case{std::nanf(""), 60, 0.6f}}) {
        SCOPED_TRACE(c.set);
        SavedProgress::SetMusicVolume(c.set);
        EXPECT_EQ(store->GetInt("MusicVolume"), c.stored);
        EXPECT_FLOAT_EQ(SavedProgress::MusicVolume(), c.read);
    }
    // Hand-edited stores.
    store->SetInt("MusicVolume", 250);
    // Reading clamps as well, independently of the setter. Without that, a stored 250 would come
    // out as 2.5 and -5 as -0.05.
    EXPECT_FLOAT_EQ(SavedProgress::MusicVolume(), 1.0f);
    store->SetInt("MusicVolume", -5);
    EXPECT_FLOAT_EQ(SavedProgress::MusicVolume(), 0.0f);
}

TEST_F(SavedProgressTest, TermsChoiceIsRememberedEitherWay)
{
    SavedProgress::StoreTermsChoice(false);
    EXPECT_TRUE(SavedProgress::HasTermsChoice());
    EXPECT_FALSE(SavedProgress::TermsAccepted());
    EXPECT_EQ(store->GetInt("TermsServiceShow"), 1);
    // A missing key also reads as 0 through GetInt, so only HasKey shows that the refusal itself
    // was written down.
    EXPECT_TRUE(store->HasKey("TermsServiceAccept"));
    EXPECT_EQ(store->GetInt("TermsServiceAccept"), 0);

    SavedProgress::StoreTermsChoice(true);
    EXPECT_TRUE(SavedProgress::TermsAccepted());
    EXPECT_EQ(store->GetInt("TermsServiceAccept"), 1);
}

TEST_F(SavedProgressTest, LastOpenReadsBackWhatWasWrittenAndCountsWholeDays)
{
    using namespace std::chrono;
    EXPECT_FALSE(SavedProgress::LastOpen());
    EXPECT_FALSE(SavedProgress::DaysSinceLastOpen(system_clock::now()));

    // Cut to whole seconds because the stored text keeps no fraction; otherwise the equality check
    // below would fail.
    const auto shown = time_point_cast<seconds>(system_clock::now());
    SavedProgress::SetLastOpen(shown);
    EXPECT_TRUE(SavedProgress::HasLastOpen());
    ASSERT_TRUE(SavedProgress::LastOpen());
    EXPECT_EQ(*SavedProgress::LastOpen(), shown);
    // 71 hours are 2 days and 23 hours and count as 2; the third day is counted only once 72 hours
    // are complete.
    EXPECT_EQ(SavedProgress::DaysSinceLastOpen(shown + hours(71)), 2);
    EXPECT_EQ(SavedProgress::DaysSinceLastOpen(shown + hours(72)), 3);

    // Present but unreadable: the key exists, the date does not.
    store->SetString("LastOpen", "last tuesday");
    // HasLastOpen asks only whether the key exists, so it can be true while no date can be read.
    // Callers must not take it as a promise that LastOpen has a value.
    EXPECT_TRUE(SavedProgress::HasLastOpen());
    EXPECT_FALSE(SavedProgress::DaysSinceLastOpen(shown));
}

TEST_F(SavedProgressTest, FullResetForgetsEveryKeyAndTheNextStartBehavesAsNew)
{
    SavedProgress::EnsureName();
    SavedProgress::UnlockSkin(0);
    SavedProgress::UnlockSkin(4);
    SavedProgress::CompleteLevel();
    // Clearing writes a 0 instead of removing the key, which gives the reset below a present key
    // to remove.
    SavedProgress::ClearExtraMoney();
    EXPECT_TRUE(store->HasKey("ExtraMoney"));
    EXPECT_EQ(store->GetInt("ExtraMoney"), 0);
    // A key written straight to the store, not through SavedProgress. It must vanish too, so
    // DeleteAll empties the whole store and not just a list of progress keys.
    store->SetInt("SomeOtherFeature", 3);

    SavedProgress::DeleteAll();
    for (const char* key : {"Name", "UnlockedSkin0", "UnlockedSkin4", "Level", "ExtraMoney", "SomeOtherFeature"})
        EXPECT_FALSE(store->HasKey(key)) << key;

    SavedProgress::EnsureName();
    SavedProgress::UnlockSkin(0);
    EXPECT_TRUE(std::regex_match(SavedProgress::Name(), std::regex("Player[0-8]{4}")));
    // Skin 4 was unlocked before the reset and must be locked again; only skin 0, unlocked since,
    // may read as true.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(SavedProgress::IsSkinUnlocked(i), i == 0) << i;
    EXPECT_EQ(SavedProgress::LevelNumber(), 1);
}

} // namespace
