/*
 * Sets up the end-of-stage menu with recording or simulated services, and gives tests the verbs to
 * drive it and the means to read it back. The constructor installs the services, starts the ads
 * and then builds the scene from the JSON in kScene, in that order, so the components wake with
 * everything in place. A test calls Show, lets time pass with Advance or RunSeconds, and reads
 * labels, buttons and markers by path, or sounds and events from the recorders. The destructor
 * takes the services away again, as they and several of the game's values are static.
 */
#pragma once

#include "core/CoreFixture.h"
#include "support/MakeUnit.h"

#include "ads/AdvertManager.h"
#include "battle/CountStats.h"
#include "core/Ship.h"
#include "localization/LocalizationManager.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/NullAudioMixer.h"
#include "platform/content/JsonFile.h"
#include "platform/content/ProjectSettings.h"
#include "platform/content/TemplateBuilder.h"
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/Application.h"
#include "platform/services/EngineAnalytics.h"
#include "platform/services/HeadlessHaptics.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/Money.h"
#include "ui/ScoreMenu.h"
#include "ui/StartScreen.h"
#include "ui/UpgradeEndStage.h"
#include "units/Infantry.h"
#include "units/ShipStats.h"
#include "units/UnitSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Velk::UI::Testing {

// The score menu as the game scene authors it (English labels, the upgrade panel inside it, the
// start screen pointing at it, keyboard shortcuts on its buttons), over the simulated ad network,
// with every service the menu reports to recorded. The panel's player ship has no rafts: only its
// upgrade multipliers matter there; ships for the statistics are built per test.
class ScoreMenuFixture : public Core::Testing::CoreFixture {
protected:
    using Outcome = Engine::AdSimulationSettings::Outcome;

    // The shared members declared below have their initialisers run before this body, so the
    // recorders exist by the time they are handed over.
    ScoreMenuFixture()
    {
        // CoreFixture starts from the engine's bare layer names; units need the project's.
        Engine::ProjectSettings::Current().Apply();
        // All services go in before BuildScene, because components may use them as soon as they
        // wake.
        Engine::Services::SetSettings(store);
        Engine::Services::SetAnalytics(analytics);
        Engine::Services::SetEngineAnalytics(engineAnalytics);
        haptics->SetSupported(true);
        Engine::Services::SetHaptics(haptics);
        Engine::Services::SetAudioMixer(mixer);
        Engine::Application::Reset();
        // Has to follow the Reset above, which would undo it, and precede BuildScene, which
        // creates the LocalizationManager.
        Engine::Application::SetSystemLanguage(Engine::SystemLanguage::English);
        Engine::Input::Reset();
        Ads::AdvertManager::Reset();
        // This event is static, so listeners from an earlier test's menu would otherwise still be
        // called.
        Money::UpdateMoneyLabel.RemoveAllListeners();
        StartAds(Quick());
        BuildScene();
    }
    // This body runs before the members and the base class are torn down, so the static listeners
    // are gone before the objects they belong to.
    ~ScoreMenuFixture() override
    {
        Money::UpdateMoneyLabel.RemoveAllListeners();
        Ads::AdvertManager::Reset();
        // The ad manager is reset first, while the network it was started on is still installed.
        Engine::Services::SetAdMediation(nullptr);
        Engine::Services::SetAudioMixer(nullptr);
        Engine::Input::Reset();
        Engine::Application::Reset();
        Engine::Services::Reset();
    }

    // Timings the other helpers rely on: one second to load and three to show. A test passes
    // another outcome to StartAds to play an advertisement that is not watched to its end.
    static Engine::AdSimulationSettings Quick(Outcome outcome = Outcome::Watch)
    {
        Engine::AdSimulationSettings s;
        s.loadDelay = 1.0f;
        s.fill = 1.0f;
        s.duration = 3.0f;
        s.outcome = outcome;
        return s;
    }
    // May be called again within a test: it replaces the network and starts the ad manager on the
    // new one. The network pointer changes then, so do not keep a copy of the old one.
    void StartAds(const Engine::AdSimulationSettings& settings)
    {
        network = std::make_shared<Engine::SimulatedAdNetwork>(settings);
        // Asked anew on each call, so the network follows the ad manager's idea of being
        // connected. It is set before StartSdk so that the first requests already obey it.
        network->reachability = [] { return Ads::AdvertManager::isConnect(); };
        Engine::Services::SetAdMediation(network);
        Ads::AdvertManager::StartSdk();
    }
    // Real time passes for the ad client and the game alike, as the runner does it.
    void Advance(float seconds, float dt = 0.1f)
    {
        // Rounded, since a float quotient can land just under a whole number and truncating would
        // drop a frame: 1.5 seconds at 0.1 make 15 frames. Less than half a dt makes none.
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            // The network moves first, so what it reports in this slice is there for the game's
            // frame that follows. Step and RunSeconds do not call this, so under them alone
            // advertisements make no progress.
            network->Update(dt);
            Step(1, dt);
        }
    }
    // Rewarded advertisement loaded, so the next request shows at once.
    void LoadRewarded()
    {
        // Half a second more than the load delay in Quick; a network started with a longer delay
        // needs more.
        Advance(1.5f);
        // A failed ASSERT leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(network->IsRewardedAdReady(Ads::AdvertManager::RewardedAdID));
    }
    bool InterstitialLoading() const
    {
        // Matches the network's description word for word; in any other state, or with no such
        // unit, the answer is false.
        const std::vector<std::string> units = network->DescribeUnits();
        return std::find(units.begin(), units.end(), "interstitial " + Ads::AdvertManager::InterstitialAdID + ": loading") !=
               units.end();
    }
    // Long enough for any advertisement requested now to be shown and closed.
    void WatchAdvertisement() { Advance(4.0f); }

    // Fills the pointers the tests use. Call it after the services are set, as the constructor
    // does.
    void BuildScene()
    {
        const auto doc = Engine::JsonFile::Parse(kScene, "<score menu scene>");
        roots = Engine::TemplateBuilder::BuildScene(doc, "<score menu scene>");
        // Indexes follow the order of the objects in kScene: 0 Localization, 1 StartScreen, 2
        // Player, 3 Canvas. Moving one there means changing these.
        startScreen = roots.at(1)->GetComponent<StartScreen>();
        player = roots.at(2)->GetComponent<Core::Ship>();
        // Find searches roots, so this works only once they are assigned. It also reaches the menu
        // while it is inactive, which is how the scene authors it.
        menuObject = Find("Canvas/ScoreMenu");
        menu = menuObject->GetComponent<ScoreMenu>();
        panelObject = Find("Canvas/ScoreMenu/UpgradePanel");
        panel = panelObject->GetComponent<UpgradeEndStage>();
    }

    // Looks up an object by its path from a root. "Canvas/ScoreMenu/Next" is split at the first
    // slash: the root must be named "Canvas", and its transform looks for "ScoreMenu/Next".
    Engine::GameObject* Find(const std::string& path) const
    {
        const auto slash = path.find('/');
        for (Engine::GameObject* go : roots) {
            if (go->name != path.substr(0, slash)) continue;
            // Without a slash the path is the root's own name, and the root is the answer.
            if (slash == std::string::npos) return go;
            if (Engine::Transform* t = go->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        // Fails the test but does not stop it, so the caller still gets null to deal with.
        ADD_FAILURE() << "no object " << path;
        return nullptr;
    }
    template <class T>
    T* At(const std::string& path) const
    {
        // Null for a missing object, which Find has reported, and also for a missing component,
        // which is not reported.
        Engine::GameObject* go = Find(path);
        return go != nullptr ? go->GetComponent<T>() : nullptr;
    }
    // These short readers use the result unchecked, so the path must lead to an object that has
    // the component.
    std::string TextAt(const std::string& path) const { return At<Engine::Text>(path)->text(); }
    // The object's own flag, not its parents': a marker can read as active while the whole menu is
    // hidden.
    bool ActiveAt(const std::string& path) const { return Find(path)->activeSelf(); }
    bool Interactable(const std::string& path) const { return At<Engine::Button>(path)->interactable(); }
    // Fires the event directly, without asking whether the button is interactable; a test that
    // cares checks Interactable first.
    void Click(const std::string& path) const { At<Engine::Button>(path)->onClick.Invoke(); }
    float Progress() const { return At<Engine::Slider>("Canvas/ScoreMenu/Progress")->value(); }
    // Which stage markers are switched on, in order.
    std::vector<bool> Markers() const
    {
        // Always five entries, Stage0 to Stage4, matching the Stages list in the scene.
        std::vector<bool> out;
        for (int i = 0; i < 5; ++i) out.push_back(ActiveAt("Canvas/ScoreMenu/Stages/Stage" + std::to_string(i)));
        return out;
    }

    // What the level flow does when a stage ends: flag, stage count, activation, statistics.
    void Show(bool win, int stage, Core::Ship* statsShip = nullptr)
    {
        // The flags and the stage are set before the activation, so the menu finds this result,
        // not the last one, when it wakes. Win and Lose are kept opposite.
        menu->Win = win;
        menu->Lose = !win;
        menu->stage = stage;
        menuObject->SetActive(true);
        // Comes after the activation, in the order the level flow uses; without a ship the
        // statistics step is left out.
        if (statsShip != nullptr) menu->SetStats(statsShip);
    }
    // What continuing does: the menu hides, flags cleared for the next activation.
    void Hide()
    {
        // Switched off before the flags are cleared, so code that runs on deactivation still sees
        // how the stage ended.
        menuObject->SetActive(false);
        menu->Win = false;
        menu->Lose = false;
    }
    // The whole win sequence, with time to spare.
    void RunWinToEnd() { RunSeconds(3.0f); }

    // A ship with `rafts` rafts and `crew` living soldiers aboard, for the statistics.
    Core::Ship* MakeStatsShip(int rafts, int crew)
    {
        // Rafts stand two units apart along x: three of them at 0, 2 and 4.
        std::vector<Engine::Vector3> offsets;
        for (int i = 0; i < rafts; ++i) offsets.push_back({2.0f * static_cast<float>(i), 0.0f, 0.0f});
        Core::Ship* ship = MakeShip({TypeOf<Units::UnitSystem>(), TypeOf<Units::ShipStats>(), TypeOf<Battle::CountStats>()},
                                    offsets, {0.0f, 0.0f, 40.0f}, false);
        // Gives the new ship its first frame before anyone boards.
        Step();
        for (int i = 0; i < crew; ++i) {
            auto* unit = Engine::Testing::MakeUnit<Units::Infantry>(*scene, Engine::Vector3::zero());
            // Soldiers are dealt out in turn: five over three rafts go to 0, 1, 2, 0, 1. A crew
            // therefore needs at least one raft, as the remainder by zero is undefined.
            ship->GetSystem<Units::UnitSystem>()->AddUnit(unit, ship->Rafts[static_cast<std::size_t>(i % rafts)].get());
        }
        return ship;
    }

    std::vector<std::string> OneShots() const
    {
        std::vector<std::string> out;
        // Keeps the mixer's order, so a test can check the sequence of sounds; entries of other
        // kinds are skipped.
        for (const auto& e : mixer->Entries())
            if (e.kind == Engine::NullAudioMixer::Kind::PlayOneShot) out.push_back(e.clipName);
        return out;
    }
    // Main-channel events, buffered or written, as "name placement" (placement only when present).
    std::vector<std::string> MainEvents() const
    {
        std::vector<std::string> out;
        auto add = [&out](const Engine::AnalyticsEvent& e) {
            const auto params = Engine::ToJson(e.params);
            // Gives just the name when there is no placement, and otherwise the two with a space
            // between. The placement has to be a string.
            out.push_back(e.name + (params.contains("placement") ? " " + params["placement"].get<std::string>() : ""));
        };
        // Written events go first and those still buffered follow, so a flush in the middle of a
        // test does not hide any.
        for (const auto& e : analytics->Written()) add(e);
        for (const auto& e : analytics->Buffered()) add(e);
        return out;
    }

    std::shared_ptr<Engine::MemorySettingsStore> store = std::make_shared<Engine::MemorySettingsStore>();
    std::shared_ptr<Engine::AnalyticsClient> analytics = std::make_shared<Engine::AnalyticsClient>();
    std::shared_ptr<Engine::EngineAnalytics> engineAnalytics = std::make_shared<Engine::EngineAnalytics>();
    std::shared_ptr<Engine::HeadlessHaptics> haptics = std::make_shared<Engine::HeadlessHaptics>();
    std::shared_ptr<Engine::NullAudioMixer> mixer = std::make_shared<Engine::NullAudioMixer>();
    // Null until StartAds, which the constructor calls.
    std::shared_ptr<Engine::SimulatedAdNetwork> network;

    // Plain pointers into the built scene, set by BuildScene; the fixture does not delete them.
    std::vector<Engine::GameObject*> roots;
    StartScreen* startScreen = nullptr;
    Core::Ship* player = nullptr;
    Engine::GameObject* menuObject = nullptr;
    ScoreMenu* menu = nullptr;
    Engine::GameObject* panelObject = nullptr;
    UpgradeEndStage* panel = nullptr;

    // Each "$scene" value is a path from a root object, so renaming or moving an object here means
    // changing the paths that lead to it, including those in the helpers and tests. ScoreMenu
    // starts inactive so that the first Show is a real activation, and Stats, RateUs, Restart and
    // Shine start hidden so that a test can see the menu switch them on.
    static constexpr const char* kScene = R"({"objects": [
  {"name": "Localization", "components": [{"type": "Lamrik.Localization.LocalizationManager",
                                            "_libLang": ["Localization/English", "Localization/Russian"]}]},
  {"name": "StartScreen", "components": [{"type": "Velk.UI.StartScreen", "scoreMenu": {"$scene": "Canvas/ScoreMenu"}}]},
  {"name": "Player", "components": [{"type": "Velk.Core.Ship", "SavedSystems": [
      {"Name": "UnitSystem", "FullName": "Velk.Units.UnitSystem", "Module": "Velk.Units"},
      {"Name": "CountStats", "FullName": "Velk.Battle.CountStats", "Module": "Velk.Battle"}]}]},
  {"name": "Canvas", "children": [
    {"name": "ScoreMenu", "active": false,
     "components": [
       {"type": "AudioSource", "playOnAwake": false},
       {"type": "Velk.UI.ScoreMenu",
        "Title": {"$scene": "Canvas/ScoreMenu/Title"},
        "Clevel": {"$scene": "Canvas/ScoreMenu/Clevel"},
        "Nlevel": {"$scene": "Canvas/ScoreMenu/Nlevel"},
        "Score": {"$scene": "Canvas/ScoreMenu/Stats/Score"},
        "SizeText": {"$scene": "Canvas/ScoreMenu/Stats/Size"},
        "ArmyCountText": {"$scene": "Canvas/ScoreMenu/Stats/Army"},
        "InfluenceText": {"$scene": "Canvas/ScoreMenu/Stats/Influence"},
        "Progress": {"$scene": "Canvas/ScoreMenu/Progress"},
        "Stages": [{"$scene": "Canvas/ScoreMenu/Stages/Stage0"}, {"$scene": "Canvas/ScoreMenu/Stages/Stage1"},
                   {"$scene": "Canvas/ScoreMenu/Stages/Stage2"}, {"$scene": "Canvas/ScoreMenu/Stages/Stage3"},
                   {"$scene": "Canvas/ScoreMenu/Stages/Stage4"}],
        "audio": {"$scene": "Canvas/ScoreMenu"},
        "WinSound": "Win", "LoseSound": "Lose", "ProgressSound": "Progress", "GetStage": "GetStage", "NewLevel": "NewLevel",
        "NextButton": {"$scene": "Canvas/ScoreMenu/Next"},
        "RateUsMenu": {"$scene": "Canvas/ScoreMenu/RateUs"},
        "XRewardMoneyText": {"$scene": "Canvas/ScoreMenu/RewardMoney/Amount"},
        "RewardBonus": {"$scene": "Canvas/ScoreMenu/UpgradePanel"},
        "RewardMoney": {"$scene": "Canvas/ScoreMenu/RewardMoney"},
        "NextButtonText": {"$scene": "Canvas/ScoreMenu/Next/Caption"},
        "LoseSprite": "StageLost",
        "Restart": {"$scene": "Canvas/ScoreMenu/Restart"},
        "ScoreMenuObj": {"$scene": "Canvas/ScoreMenu/Stats"},
        "Shine": {"$scene": "Canvas/ScoreMenu/Shine"},
        "Flag": {"$scene": "Canvas/ScoreMenu/Flag"}}],
     "children": [
       {"name": "Title", "components": [{"type": "Text"}]},
       {"name": "Clevel", "components": [{"type": "Text"}]},
       {"name": "Nlevel", "components": [{"type": "Text"}]},
       {"name": "Stats", "active": false, "children": [
         {"name": "Score", "components": [{"type": "Text"}]},
         {"name": "Size", "components": [{"type": "Text"}]},
         {"name": "Army", "components": [{"type": "Text"}]},
         {"name": "Influence", "components": [{"type": "Text"}]}]},
       {"name": "Progress", "components": [{"type": "Slider"}]},
       {"name": "Stages", "children": [
         {"name": "Stage0", "components": [{"type": "Image", "sprite": "Stage"}]},
         {"name": "Stage1", "components": [{"type": "Image", "sprite": "Stage"}]},
         {"name": "Stage2", "components": [{"type": "Image", "sprite": "Stage"}]},
         {"name": "Stage3", "components": [{"type": "Image", "sprite": "Stage"}]},
         {"name": "Stage4", "components": [{"type": "Image", "sprite": "Stage"}]}]},
       {"name": "Next", "components": [{"type": "Button"}, {"type": "ButtonShortcut", "keys": ["Return", "KeypadEnter"], "gamepadButton": "A"}],
        "children": [{"name": "Caption", "components": [{"type": "Text", "text": "CONTINUE"}]}]},
       {"name": "RateUs", "active": false},
       {"name": "RewardMoney", "components": [{"type": "Button"}],
        "children": [{"name": "Amount", "components": [{"type": "Text"}]}]},
       {"name": "UpgradePanel",
        "components": [{"type": "Velk.UI.UpgradeEndStage",
          "_player": {"$scene": "Player"},
          "_startScreen": {"$scene": "StartScreen"},
          "MoreUnitButton": {"$scene": "Canvas/ScoreMenu/UpgradePanel/Units"},
          "HpUpgradeButton": {"$scene": "Canvas/ScoreMenu/UpgradePanel/Hp"},
          "DpUpgradeButton": {"$scene": "Canvas/ScoreMenu/UpgradePanel/Dp"},
          "MoreUnitText": {"$scene": "Canvas/ScoreMenu/UpgradePanel/Units/Caption"},
          "HpUpgradText": {"$scene": "Canvas/ScoreMenu/UpgradePanel/Hp/Caption"},
          "DpUpgradText": {"$scene": "Canvas/ScoreMenu/UpgradePanel/Dp/Caption"},
          "_callExtraMoneyCounter": 0,
          "MoreUnitCostText": {"$scene": "Canvas/ScoreMenu/UpgradePanel/Units/Cost"},
          "HpUpgradCostText": {"$scene": "Canvas/ScoreMenu/UpgradePanel/Hp/Cost"},
          "DpUpgradCostText": {"$scene": "Canvas/ScoreMenu/UpgradePanel/Dp/Cost"},
          "MoreUnitAdIcon": {"$scene": "Canvas/ScoreMenu/UpgradePanel/Units/AdIcon"},
          "HpUpgradAdIcon": {"$scene": "Canvas/ScoreMenu/UpgradePanel/Hp/AdIcon"},
          "DpUpgradAdIcon": {"$scene": "Canvas/ScoreMenu/UpgradePanel/Dp/AdIcon"}}],
        "children": [
          {"name": "Units", "components": [{"type": "Button"}, {"type": "ButtonShortcut", "keys": ["Alpha1"]}],
           "children": [{"name": "Caption", "components": [{"type": "Text"}]}, {"name": "Cost", "components": [{"type": "Text"}]},
                        {"name": "AdIcon"}]},
          {"name": "Hp", "components": [{"type": "Button"}, {"type": "ButtonShortcut", "keys": ["Alpha2"]}],
           "children": [{"name": "Caption", "components": [{"type": "Text"}]}, {"name": "Cost", "components": [{"type": "Text"}]},
                        {"name": "AdIcon"}]},
          {"name": "Dp", "components": [{"type": "Button"}, {"type": "ButtonShortcut", "keys": ["Alpha3"]}],
           "children": [{"name": "Caption", "components": [{"type": "Text"}]}, {"name": "Cost", "components": [{"type": "Text"}]},
                        {"name": "AdIcon"}]}]},
       {"name": "Restart", "active": false},
       {"name": "Shine", "active": false},
       {"name": "Flag"}]}]}]})";
};

} // namespace Velk::UI::Testing
