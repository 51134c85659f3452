// The screens a player meets, played through the shipped game scene: the terms panel on the
// first launch, the start screen with its name and skins, the settings (pause) panel and the
// full reset.
#include "GameSceneFixture.h"

#include "core/Ship.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/GamePause.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/audio/AudioSource.h"
#include "progress/SavedProgress.h"
#include "utility/MusicPlayer.h"
#include "skins/ShipSkin.h"
#include "skins/SkinSystem.h"

#include <regex>

namespace Velk::Testing {
namespace {

// kSettings is a full path from the root, as At wants it. The toggle paths are the shorter form
// given to Press, and the tests put "Canvas/" in front of them before calling ToggleAt.
constexpr const char* kSettings = "Canvas/Settings";
constexpr const char* kSoundToggle = "Settings/Panel/Sound/Toggle";
constexpr const char* kVibroToggle = "Settings/Panel/Vibration/Toggle";
constexpr const char* kWaterToggle = "Settings/Panel/Water/Toggle";

class ScreensTest : public GameSceneFixture {
protected:
    // Derived tests choose how the simulated advertisement ends and whether it loads at all. The
    // game is online either way.
    explicit ScreensTest(Engine::AdSimulationSettings::Outcome outcome = Engine::AdSimulationSettings::Outcome::Watch, float fill = 1.0f)
        : GameSceneFixture(true, outcome, fill)
    {
    }

    // The object at this path from a root, active or not.
    static Engine::GameObject* At(const std::string& path)
    {
        // Builds the path of each object by climbing to its root, for example Toggle, Sound/Toggle
        // and so on up to Canvas/Settings/Panel/Sound/Toggle. The first full match wins, and null
        // means there is none.
        for (auto& object : Engine::Scene::Active().objects()) {
            // An object on its way out could otherwise be returned in place of a live one with the
            // same path.
            if (object->IsDestroying()) continue;
            std::string full = object->name;
            for (const Engine::Transform* t = object->transform()->parent(); t != nullptr; t = t->parent())
                full = t->gameObject()->name + "/" + full;
            if (full == path) return object.get();
        }
        return nullptr;
    }
    // A path with no object counts as hidden, so a panel may be either inactive or gone.
    static bool Shown(const std::string& path)
    {
        const Engine::GameObject* go = At(path);
        return go != nullptr && go->activeInHierarchy();
    }
    // Without a label the path itself comes back, so a failed comparison names what was missing.
    static std::string TextOf(const std::string& path)
    {
        const Engine::GameObject* go = At(path);
        const Engine::Text* text = go != nullptr ? go->GetComponent<Engine::Text>() : nullptr;
        return text != nullptr ? text->text() : "<no label " + path + ">";
    }
    // The path must lead to an existing object, since the result of At is used directly.
    static Engine::Toggle* ToggleAt(const std::string& path) { return At(path)->GetComponent<Engine::Toggle>(); }
    static std::string SkinPath(int i) { return "Canvas/StartScreen/Skins/Grid/Skin" + std::to_string(i); }

    // Loads the game again from the boot scene with the store as it is: the next launch.
    void Relaunch()
    {
        // The store, the ad network and the static services live outside the scene and keep their
        // state. Objects looked up before this call belong to the old scene, so tests look them up
        // again.
        Engine::SceneManager::LoadNow(*scene, 0);
        Frames(3);
    }
    // Types into the start screen's name field and confirms with Return.
    void EnterName(const std::string& typed)
    {
        // TypeText is not told which field to fill, so the field has to be activated first. The
        // old text is cleared without a notification, so the game is not told of an empty name in
        // between.
        auto* field = At("Canvas/StartScreen/NameField")->GetComponent<Engine::InputField>();
        field->ActivateInputField();
        field->SetTextWithoutNotify("");
        Engine::EventSystem::TypeText(typed);
        Engine::EventSystem::Return();
        Frames(1);
    }
    // Reads the skin from the ship's own component and not from the stored ActiveSkin, so a test
    // can tell a skin that is worn from one that is merely saved.
    int PlayerSkin() const
    {
        const auto* player = At("Player")->GetComponent<Core::Ship>();
        return Skins::ShipSkin::GetSkin(*player)->SkinMaterialID;
    }
};

TEST_F(ScreensTest, TheFirstLaunchAsksForTheTermsOverAFreshStartScreen)
{
    EXPECT_TRUE(Shown("Canvas/Terms"));
    EXPECT_TRUE(Shown("Canvas/StartScreen"));
    EXPECT_FALSE(Shown("Canvas/HUD"));
    // A generated name is "Player" and four digits from 0 to 8: Player0375 fits, Player0379 does
    // not.
    EXPECT_TRUE(std::regex_match(settings->GetString("Name"), std::regex("Player[0-8]{4}"))) << settings->GetString("Name");
    EXPECT_EQ(TextOf("Canvas/StartScreen/NameField/Text"), settings->GetString("Name"));
    // The first launch itself writes these two keys: skin 0 comes unlocked and ExtraMoney starts
    // at zero, not missing.
    EXPECT_EQ(Stored("UnlockedSkin0"), 1);
    EXPECT_EQ(Stored("ExtraMoney"), 0);
    EXPECT_EQ(TextOf("Canvas/TopBar/Money/Amount"), "0");
    EXPECT_EQ(TextOf("Canvas/StartScreen/Level"), "Level 1");
    EXPECT_EQ(TextOf("Canvas/StartScreen/Progress/StageText"), "0 of 5 stages cleared");
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Shown(SkinPath(i) + "/Selected"), i == 0);
        EXPECT_EQ(Shown(SkinPath(i) + "/Locked"), i != 0);
    }
    // Every toggle keeps its authored "on"; nothing about them is written.
    for (const char* t : {kSoundToggle, kVibroToggle, kWaterToggle}) EXPECT_TRUE(ToggleAt(std::string("Canvas/") + t)->isOn()) << t;
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 1.0f);
    EXPECT_FALSE(settings->HasKey("Water"));
    EXPECT_FALSE(settings->HasKey("Sound"));

    Press("Terms/Panel/AcceptButton");
    Frames(1);
    EXPECT_FALSE(Shown("Canvas/Terms"));
    Press("PlayButton");
    Frames(2);
    EXPECT_FALSE(Shown("Canvas/StartScreen"));
    EXPECT_TRUE(Shown("Canvas/HUD"));
    EXPECT_TRUE(Shown("Canvas/InputCanvas/TapHint"));
    EXPECT_EQ(Stored("LevelStartCountAllTime"), 1);
}

TEST_F(ScreensTest, TheTermsChoiceIsAskedOnceAndToldToTheAdClientOnEveryLaunch)
{
    struct Case {
        const char* control;
        bool consent;
    };
    // Denying runs first, so the second case also has to turn a refusal the network already holds
    // into consent.
    for (const Case c : {Case{"DenyButton", false}, Case{"AcceptButton", true}}) {
        SCOPED_TRACE(c.control);
        // Wiping the store makes the next launch a first one again, which brings the terms panel
        // back.
        settings->DeleteAll();
        Relaunch();
        ASSERT_TRUE(Shown("Canvas/Terms"));
        Press(std::string("Terms/Panel/") + c.control);
        Frames(1);
        EXPECT_EQ(network->HasUserConsent(), c.consent);
        EXPECT_EQ(Stored("TermsServiceShow"), 1);
        EXPECT_EQ(Stored("TermsServiceAccept"), c.consent ? 1 : 0);
        // Declining is an answer too: the player goes on to the start screen.
        EXPECT_FALSE(Shown("Canvas/Terms"));

        // The network is given the opposite answer on purpose: it can read right again only if the
        // launch passes the stored choice on.
        network->SetHasUserConsent(!c.consent);
        Relaunch();
        EXPECT_FALSE(Shown("Canvas/Terms")) << "asked again on the next launch";
        EXPECT_EQ(network->HasUserConsent(), c.consent);
    }
}

TEST_F(ScreensTest, ThePrivacyPolicyLinkIsLoggedHeadless)
{
    // The capture is set up before the press, so that the line logged by it is caught.
    Engine::LogCapture log;
    Press("Terms/Panel/PrivacyButton");
    EXPECT_TRUE(log.Contains("Open URL: https://")) << "no address logged";
}

TEST_F(ScreensTest, TheNameFieldStoresWhatIsTypedAndFallsBackForBlanks)
{
    // This name has 12 characters but 23 bytes in UTF-8, so a limit of 16 counted in bytes would
    // cut it short.
    EnterName("Морской волк");
    EXPECT_EQ(settings->GetString("Name"), "Морской волк");
    EXPECT_EQ(TextOf("Canvas/ShipLabels/Label/Name"), "Морской волк") << "the ship's label follows the name";

    // Blanks alone are no name. The plain fallback is stored, not a newly generated one with
    // digits.
    EnterName("    ");
    EXPECT_EQ(settings->GetString("Name"), "Player");
    EXPECT_EQ(TextOf("Canvas/StartScreen/NameField/Text"), "Player");

    // Control characters never reach the name, and it stops at its length.
    EnterName("Île\x07 de\tla Cité, très très longue");
    // The bell and the tab are dropped, which joins "de" and "la". The sixteenth character is then
    // the "t" of "très", with each accented letter counted as one.
    EXPECT_EQ(settings->GetString("Name"), "Île dela Cité, t");
}

TEST_F(ScreensTest, AStoredNameThatCannotBeShownIsShownSafelyAndKept)
{
    struct Case {
        const char* what;
        std::string stored;
        std::string shown;
    };
    // In the first name 0xC3 opens a two-byte UTF-8 sequence that 0x28 cannot finish, and the
    // second holds the escape byte 0x1B. Both are replaced as a whole, while the third, with
    // nothing wrong but its length, is cut to 16 letters.
    const Case cases[] = {
        {"invalid UTF-8", std::string("Cap\xC3\x28tain"), "Player"},
        {"control characters", std::string("Bad\x1B[31mName"), "Player"},
        {"10 kB", std::string(10 * 1024, 'A'), std::string(16, 'A')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings->SetString("Name", c.stored);
        // A fresh capture for each case, opened just before the relaunch, so a warning from an
        // earlier case cannot satisfy the check.
        Engine::LogCapture log;
        Relaunch();
        EXPECT_EQ(TextOf("Canvas/StartScreen/NameField/Text"), c.shown);
        EXPECT_EQ(settings->GetString("Name"), c.stored) << "the store was rewritten on a guess";
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Stored \"Name\""));
    }
}

TEST_F(ScreensTest, AnUnlockedSkinIsWornAtOnce)
{
    settings->SetInt("UnlockedSkin3", 1);
    Relaunch();
    EXPECT_FALSE(Shown(SkinPath(3) + "/Locked"));
    Press("Skins/Grid/Skin3");
    // No frame runs after the press: the store, the ship and the grid must agree at once.
    EXPECT_EQ(Stored("ActiveSkin"), 3);
    EXPECT_EQ(PlayerSkin(), 3);
    EXPECT_TRUE(Shown(SkinPath(3) + "/Selected"));
    EXPECT_FALSE(Shown(SkinPath(0) + "/Selected"));
    EXPECT_FALSE(network->IsShowing()) << "an unlocked skin asked for an advertisement";
}

TEST_F(ScreensTest, ALockedSkinIsUnlockedByAWatchedAdvertisement)
{
    // One second covers the 0.5 s load delay, so the press finds an advertisement ready and needs
    // no waiting screen.
    Frames(60); // the first rewarded advertisement loads
    Press("Skins/Grid/Skin5");
    EXPECT_EQ(Stored("UnlockedSkin5"), -1) << "paid before the advertisement";
    Seconds(0.2f);
    EXPECT_TRUE(network->IsShowing());
    // The advertisement takes 2 s. The limit of 600 frames, or 10 s, keeps one that never closes
    // from hanging the test.
    for (int i = 0; i < 600 && network->IsShowing(); ++i) Frames(1);
    Frames(2);
    EXPECT_EQ(Stored("UnlockedSkin5"), 1);
    EXPECT_EQ(Stored("ActiveSkin"), 5);
    EXPECT_EQ(PlayerSkin(), 5);
    EXPECT_FALSE(Shown(SkinPath(5) + "/Locked"));
    EXPECT_TRUE(Shown(SkinPath(5) + "/Selected"));
    EXPECT_NE(LastMain("skin_unlock"), nullptr);
}

class SkinAdMissingTest : public ScreensTest {
protected:
    // A fill of 0 means that no advertisement ever loads, so the request ends up on the waiting
    // screen.
    SkinAdMissingTest() : ScreensTest(Engine::AdSimulationSettings::Outcome::Watch, 0.0f) {}
};

TEST_F(SkinAdMissingTest, GivingUpTheWaitLeavesTheSkinLocked)
{
    Press("Skins/Grid/Skin2");
    Frames(2);
    ASSERT_TRUE(Shown("Canvas/AdWaiting"));
    Press("AdWaiting/CloseButton");
    Frames(2);
    EXPECT_FALSE(Shown("Canvas/AdWaiting"));
    // Giving up must leave no trace in the store: neither the unlock nor the choice of skin is
    // written.
    EXPECT_EQ(Stored("UnlockedSkin2"), -1);
    EXPECT_EQ(Stored("ActiveSkin"), -1);
    EXPECT_TRUE(Shown(SkinPath(2) + "/Locked"));
    EXPECT_EQ(PlayerSkin(), 0);
}

TEST_F(ScreensTest, TheTogglesFlipTheirInvertedFlagsAndTheChoiceSurvivesALaunch)
{
    Press("SettingsButton");
    ASSERT_TRUE(Shown(kSettings));
    Press(kSoundToggle);
    // The stored flag is inverted: 1 means off. The first press goes from on to off, so it writes
    // 1 and mutes the listener.
    EXPECT_EQ(Stored("Sound"), 1);
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.0f);
    Press(kSoundToggle);
    EXPECT_EQ(Stored("Sound"), 0);
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 1.0f);

    // Sound is on again after the two presses above. This one turns it off, so all three choices
    // differ from their defaults when the game is launched again.
    Press(kSoundToggle);
    Press(kVibroToggle);
    Press(kWaterToggle);
    EXPECT_EQ(Stored("Vibro"), 1);
    EXPECT_EQ(Stored("Water"), 1);
    // The two sea objects take turns: the toggle hides one and shows the other, so there is a sea
    // either way.
    EXPECT_FALSE(Shown("Sea/Water"));
    EXPECT_TRUE(Shown("Sea/WaterPlain"));

    Relaunch();
    EXPECT_FALSE(ToggleAt(std::string("Canvas/") + kSoundToggle)->isOn());
    EXPECT_FALSE(ToggleAt(std::string("Canvas/") + kVibroToggle)->isOn());
    EXPECT_FALSE(ToggleAt(std::string("Canvas/") + kWaterToggle)->isOn());
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.0f);
    EXPECT_FALSE(Shown("Sea/Water"));
    EXPECT_TRUE(Shown("Sea/WaterPlain"));
    // Showing the stored choices on launch must not count as a press, which would flip these flags
    // back to 0.
    EXPECT_EQ(Stored("Sound"), 1);
    EXPECT_EQ(Stored("Vibro"), 1);
    EXPECT_EQ(Stored("Water"), 1);
}

TEST_F(ScreensTest, ReduceMotionAndTheMusicVolumeAreStoredAndShownAgainOnTheNextLaunch)
{
    constexpr const char* kMotion = "Canvas/Settings/Panel/ReduceMotion/Toggle";
    constexpr const char* kMusic = "Canvas/Settings/Panel/MusicVolume/Slider";
    Press("SettingsButton");
    EXPECT_FALSE(ToggleAt(kMotion)->isOn()) << "full motion until the player asks for less";
    auto* music = At(kMusic)->GetComponent<Engine::Slider>();
    EXPECT_FLOAT_EQ(music->value(), UI::SavedProgress::kDefaultMusicVolume);

    Press("Settings/Panel/ReduceMotion/Toggle");
    // Unlike Sound, Vibro and Water, this flag is not inverted: 1 means that motion is reduced.
    EXPECT_EQ(Stored("ReduceMotion"), 1);
    // What a drag across the slider does.
    music->SetValue(0.25f);
    // The slider's fraction is stored as a whole percent: 0.25 is kept as 25 and comes back as
    // 0.25 after the relaunch.
    EXPECT_EQ(Stored("MusicVolume"), 25);

    Relaunch();
    EXPECT_TRUE(ToggleAt(kMotion)->isOn());
    // The slider is looked up again because the earlier pointer belongs to the scene before the
    // relaunch.
    EXPECT_FLOAT_EQ(At(kMusic)->GetComponent<Engine::Slider>()->value(), 0.25f);
    EXPECT_EQ(Stored("ReduceMotion"), 1);
    EXPECT_EQ(Stored("MusicVolume"), 25);
    Press("SettingsButton");
    Press("Settings/Panel/ReduceMotion/Toggle");
    EXPECT_EQ(Stored("ReduceMotion"), 0);
}

TEST_F(ScreensTest, TheMusicPlaysFromTheSceneNotFromThePlayersShip)
{
    const Engine::GameObject* music = At("Music");
    // ASSERT and not EXPECT, because the next lines use the pointer.
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->GetComponent<Utility::MusicPlayer>(), nullptr);
    const auto* source = music->GetComponent<Engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(At("Player")->GetComponentInChildren<Utility::MusicPlayer>(true), nullptr)
        << "a second music source would play the loop twice";
}

TEST_F(ScreensTest, StoredSettingsWithoutAMeaningReadAsTheDefaultAndAreNotRewritten)
{
    struct Case {
        const char* key;
        // A plain function pointer is enough because the lambdas below capture nothing. It lets
        // one table store numbers and strings alike.
        void (*store)(Engine::SettingsStore&, const char*);
        const char* toggle;
    };
    // Two kinds of bad value: numbers that are neither 0 nor 1, and strings where a number
    // belongs. Even the string "1" is not taken for the flag 1, so sound stays on.
    const Case cases[] = {
        {"Sound", [](Engine::SettingsStore& s, const char* k) { s.SetInt(k, 7); }, kSoundToggle},
        {"Sound", [](Engine::SettingsStore& s, const char* k) { s.SetString(k, "1"); }, kSoundToggle},
        {"Water", [](Engine::SettingsStore& s, const char* k) { s.SetInt(k, -3); }, kWaterToggle},
        {"Vibro", [](Engine::SettingsStore& s, const char* k) { s.SetString(k, "off"); }, kVibroToggle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        settings->DeleteAll();
        c.store(*settings, c.key);
        // The value is read both as a number and as text because the cases store either kind.
        // Comparing both after the relaunch shows that neither was replaced.
        const int storedInt = settings->GetInt(c.key);
        const std::string storedText = settings->GetString(c.key);
        Engine::LogCapture log;
        Relaunch();
        EXPECT_TRUE(ToggleAt(std::string("Canvas/") + c.toggle)->isOn());
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, std::string("Stored \"") + c.key + "\""));
        EXPECT_EQ(settings->GetInt(c.key), storedInt);
        EXPECT_EQ(settings->GetString(c.key), storedText);
        // The toggle could look right while the setting behind it is wrong, so the effect is
        // checked too where there is one to see: the volume here, the sea below.
        if (std::string(c.key) == "Sound") {
            EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 1.0f);
        }
        if (std::string(c.key) == "Water") {
            EXPECT_TRUE(Shown("Sea/Water"));
        }
    }
}

TEST_F(ScreensTest, TheSettingsPanelPausesPlayUntilItIsClosed)
{
    Press("Terms/Panel/AcceptButton");
    Press("PlayButton");
    Frames(30);
    const double before = Engine::Time::timeAsDouble();
    const auto* player = At("Player");
    const Engine::Vector3 position = player->transform()->position();

    // Escape opens the settings as the pause menu.
    Engine::Input::NewFrame(1.0f / 60.0f);
    // The key is down for a single frame and then released, so it acts as one press.
    Engine::Input::SetKey(Engine::KeyCode::Escape, true);
    Frames(1);
    Engine::Input::SetKey(Engine::KeyCode::Escape, false);
    ASSERT_TRUE(Shown(kSettings));
    EXPECT_TRUE(Engine::GamePause::IsPaused());
    // Pushes the axis fully forward during the pause, so the unchanged position shows that input
    // was ignored and not just absent.
    Engine::Input::SetAxisOverride("Vertical", 1.0f);
    Seconds(2.0f);
    // The frame that read Escape still advanced the clock by 1/60 s. The 120 paused frames after
    // it must add nothing.
    EXPECT_NEAR(Engine::Time::timeAsDouble(), before + 1.0 / 60.0, 1e-9) << "the game clock ran behind the pause menu";
    EXPECT_EQ(player->transform()->position(), position);

    // A lost focus while paused changes nothing; P closes the menu and play goes on.
    Engine::GamePause::RequestMenu();
    Engine::Input::NewFrame(1.0f / 60.0f);
    Engine::Input::SetKey(Engine::KeyCode::P, true);
    Frames(1);
    Engine::Input::SetKey(Engine::KeyCode::P, false);
    EXPECT_FALSE(Shown(kSettings));
    EXPECT_FALSE(Engine::GamePause::IsPaused());
    Frames(30);
    // The 30 frames since closing are worth 0.5 s of game time. Asking for 0.4 leaves some room
    // around the frame that closes the menu.
    EXPECT_GT(Engine::Time::timeAsDouble(), before + 0.4);
    // The override is held in static input state and not in this test's objects, so it is lifted
    // here.
    Engine::Input::SetAxisOverride("Vertical", std::nullopt);
}

TEST_F(ScreensTest, AFocusLostInPlayOpensThePauseMenu)
{
    Press("PlayButton");
    Frames(10);
    // Lost focus is a pause reason of its own, and the menu opened by RequestMenu adds another.
    // Lifting the first must leave the second in force, so play resumes only when the player
    // closes the menu.
    Engine::GamePause::Set(Engine::PauseReason::FocusLost, true);
    Engine::GamePause::RequestMenu();
    Frames(1);
    EXPECT_TRUE(Shown(kSettings));
    Engine::GamePause::Set(Engine::PauseReason::FocusLost, false);
    EXPECT_TRUE(Engine::GamePause::IsPaused()) << "coming back lifted the pause menu's own pause";
    Press("Settings/Panel/CloseButton");
    EXPECT_FALSE(Engine::GamePause::IsPaused());
}

TEST_F(ScreensTest, TheFullResetStartsOverAsOnAFirstLaunch)
{
    // The reset needs something to remove, so accepted terms, money, a level, a skin, muted sound,
    // a name and a window width are all in place before it.
    Press("Terms/Panel/AcceptButton");
    settings->SetInt("Money", 250);
    settings->SetInt("Level", 3);
    settings->SetInt("UnlockedSkin4", 1);
    settings->SetInt("ActiveSkin", 4);
    settings->SetInt("Sound", 1);
    settings->SetString("Name", "Old salt");
    settings->SetInt("flotsam.window.width", 700);
    Relaunch();
    const std::string oldName = settings->GetString("Name");

    Press("SettingsButton");
    Press("Settings/Panel/ResetButton");
    // ResetButton opens a question first; the reset itself waits for ConfirmButton.
    ASSERT_TRUE(Shown("Canvas/Settings/ResetConfirm"));
    Press("ResetConfirm/Panel/ConfirmButton");
    Frames(3);

    // The reset is made from the pause menu, and that pause must not carry over into the fresh
    // start.
    EXPECT_FALSE(Engine::GamePause::IsPaused());
    EXPECT_TRUE(Shown("Canvas/Terms"));
    EXPECT_FALSE(Shown(kSettings));
    EXPECT_EQ(TextOf("Canvas/StartScreen/Level"), "Level 1");
    EXPECT_EQ(TextOf("Canvas/TopBar/Money/Amount"), "0");
    EXPECT_NE(settings->GetString("Name"), oldName);
    EXPECT_TRUE(std::regex_match(settings->GetString("Name"), std::regex("Player[0-8]{4}")));
    // HasKey tells a deleted key from one written back with its default, which the labels on
    // screen cannot. The window width goes too, although it is not game progress.
    for (const char* gone : {"Money", "Level", "UnlockedSkin4", "ActiveSkin", "Sound", "TermsServiceShow", "flotsam.window.width"})
        EXPECT_FALSE(settings->HasKey(gone)) << gone;
    EXPECT_TRUE(Shown(SkinPath(4) + "/Locked"));
    EXPECT_TRUE(Shown(SkinPath(0) + "/Selected"));
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 1.0f);
}

} // namespace
} // namespace Velk::Testing
