/*
 * Drives the menu shown before a level. Each time it is enabled it redraws the name, level
 * numbers, stage bar and skin row from the saved progress and the score menu. A tap on a skin
 * either wears it at once or requests a rewarded advertisement whose callback unlocks it first,
 * and both ways end in ApplySkin. Name edits go to the store and to the ship's displayer. Starting
 * the game raises the static event, then swaps this screen for the play-time UI.
 */
#include "ui/StartScreen.h"

#include "ads/AdvertManager.h"
#include "ads/AnalyticsEvents.h"
#include "core/Ship.h"
#include "localization/LocalizationManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/RecordFields.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"
#include "skins/ShipSkin.h"
#include "skins/SkinCollector.h"
#include "skins/SkinSystem.h"
#include "ui/InGameUI.h"
#include "ui/ScoreMenu.h"
#include "utility/ShipDisplayer.h"

#include <algorithm>
#include <cctype>

namespace Velk::UI {

namespace {

constexpr const char* kDefaultName = "Player";
constexpr const char* kUnlockPlacement = "unlock_skin_ads";
constexpr float kStageShare = 0.2f;

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active)
{
    if (Engine::GameObject* go = object.get()) go->SetActive(active);
}

// Empty text counts as blank too, since all_of is true for an empty range. The cast matters
// because isspace is undefined for negative char values, which bytes of non-ASCII names can be.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

void RefreshMoney()
{
    if (InGameUI* ui = InGameUI::Instance.get()) ui->UpdateMoney();
}

} // namespace

void StartScreen::Start()
{
    // Cleared before the refresh, so the money display is not redrawn from the state before the
    // clear.
    SavedProgress::ClearExtraMoney();
    RefreshMoney();
    audio = GetComponent<Engine::AudioSource>();
}

void StartScreen::OnEnable() { Refresh(); }

void StartScreen::Refresh()
{
    Engine::Text* name = Name.get();
    // Fills a blank label first, so it has some text even if the steps below leave it alone.
    if (name != nullptr && IsBlank(name->text())) name->SetText(kDefaultName);
    SkinActivasion();
    SetActive(OnlyInGameUI, false);
    StartScr();
    if (Engine::Text* t = Clevel.get()) t->SetText(std::to_string(SavedProgress::Level()));
    if (Engine::Text* t = Nlevel.get()) t->SetText(std::to_string(SavedProgress::Level() + 1));
    // Has to run before the shown name is read below, so that the read finds a name in the store.
    SavedProgress::EnsureName();
    // A stored name that cannot be shown as it is (too long, not text) is shown cleaned up but
    // kept in the store: it may have come from a newer version of the game.
    const std::string shown = SavedProgress::ShownName();
    // Set without notifying, so that displaying the cleaned-up name is not taken for an edit,
    // which would store it over the original.
    if (Engine::InputField* input = NameInput()) input->SetTextWithoutNotify(shown);
    else if (name != nullptr) name->SetText(shown);
    if (Utility::ShipDisplayer* displayer = Displayer.get()) displayer->SetName(name != nullptr ? name->text() : shown);
}

// Looks on the label's own object first, then on its direct parent and no higher. Returns null
// when there is no label or no input, and callers then write to the label itself.
Engine::InputField* StartScreen::NameInput() const
{
    Engine::Text* name = Name.get();
    if (name == nullptr) return nullptr;
    if (auto* input = name->GetComponent<Engine::InputField>()) return input;
    const Engine::Transform* parent = name->transform()->parent();
    return parent != nullptr ? parent->gameObject()->GetComponent<Engine::InputField>() : nullptr;
}

void StartScreen::StartScr()
{
    // Without a score menu the last known count stays, which is 0 on a fresh screen.
    if (const ScoreMenu* menu = scoreMenu.get()) stage = menu->stage;
    // With 3 stages won the bar stands at 3 * 0.2 = 0.6, and the loop below lights markers 0, 1
    // and 2 and turns the others off.
    if (Engine::Slider* bar = Progress.get()) bar->SetValue(static_cast<float>(stage) * kStageShare);
    for (std::size_t i = 0; i < Stages.size(); ++i) SetActive(Stages[i], static_cast<int>(i) < stage);
    if (Engine::Text* text = StageText.get())
        text->SetText(Lamrik::Localization::LocalizationManager::Plural("STAGESCLEARED", stage));
}

void StartScreen::SkinActivasion()
{
    // Skin 0 is unlocked on every redraw and before the active skin is looked up, so the row has
    // at least one skin that can be worn.
    SavedProgress::UnlockSkin(0);
    const int active = SavedProgress::ActiveSkinOf(static_cast<int>(Skins.size()));
    for (std::size_t i = 0; i < Skins.size(); ++i) {
        const Skin& skin = Skins[i];
        SetActive(skin.Selekted, static_cast<int>(i) == active);
        SetActive(skin.Locked, !SavedProgress::IsSkinUnlocked(static_cast<int>(i)));
        if (Engine::Image* preview = skin.Preview.get()) {
            // A skin without a material keeps the preview's current colour.
            if (auto material = Skins::SkinCollector::GetColor(static_cast<int>(i))) preview->SetColor(material->color);
        }
    }
}

void StartScreen::ChangeSkin(int i)
{
    // The index comes from authored button calls, so it is checked here; ApplySkin indexes the
    // list without a check of its own.
    if (i < 0 || i >= static_cast<int>(Skins.size())) {
        Engine::Debug::LogError("StartScreen on \"" + gameObject()->name + "\": there is no skin " + std::to_string(i) + " (" +
                                std::to_string(Skins.size()) + " in \"Skins\")");
        return;
    }
    if (SavedProgress::IsSkinUnlocked(i)) {
        ApplySkin(i);
        return;
    }
    // Replaces whatever reward was pending; bound to this screen so that a reward arriving after
    // the scene was reloaded does nothing.
    Ads::AdvertManager::OnReward.Clear();
    // The index is captured by value because the callback runs long after this call has returned.
    // Unlocking happens only in here, so a request that brings no reward leaves the skin locked.
    Ads::AdvertManager::OnReward.Add(*this, [this, i](const Engine::AdReward&) {
        Engine::Debug::Log("Get skin for ad");
        SavedProgress::UnlockSkin(i);
        ApplySkin(i);
        SendSkinUnlockData(i);
    });
    Ads::AdvertManager::ShowRewardAd(kUnlockPlacement);
}

// Expects an index inside Skins. The choice is stored before anything is drawn, so it is kept even
// when there is no ship to paint.
void StartScreen::ApplySkin(int i)
{
    SavedProgress::SetActiveSkin(i);
    // Clearing every mark first leaves exactly one lit, whichever skin was worn before.
    for (const Skin& skin : Skins) SetActive(skin.Selekted, false);
    SetActive(Skins[static_cast<std::size_t>(i)].Selekted, true);
    // Needed for a skin just unlocked by an advertisement, as the row is not redrawn as a whole
    // here.
    SetActive(Skins[static_cast<std::size_t>(i)].Locked, false);
    RefreshMoney();
    Play(PurchaseSound);
    if (const Core::Ship* ship = Player.get()) Skins::ShipSkin::GetSkin(*ship)->ApplySkin(i);
    else Engine::Debug::LogError("StartScreen on \"" + gameObject()->name + "\": no \"Player\" ship to paint");
}

void StartScreen::SendSkinUnlockData(int i) { Ads::AnalyticsEvents::SendSkinUnlock(i); }

void StartScreen::NameEdit(const std::string& inputName)
{
    std::string name = inputName;
    // Blank or unprintable input is replaced by the default, and the visible field is corrected to
    // match. Accepted input is already on screen, so only the store and the displayer need it.
    if (IsBlank(name) || !SavedProgress::IsPrintableText(name)) {
        name = kDefaultName;
        if (Engine::InputField* input = NameInput()) input->SetTextWithoutNotify(name);
        else if (Engine::Text* label = Name.get()) label->SetText(name);
    }
    SavedProgress::SetName(name);
    Engine::Debug::Log(SavedProgress::Name());
    if (Utility::ShipDisplayer* displayer = Displayer.get()) displayer->SetName(name);
}

void StartScreen::StartGame()
{
    Engine::Debug::Log("StartGame");
    // Listeners run while this screen is still active, before any of the objects below are
    // switched.
    CallStartGame.Invoke();
    SetActive(Loop, true);
    SetActive(Joystick, true);
    gameObject()->SetActive(false);
    // Counterpart of Refresh, which hides this object each time the menu comes up.
    SetActive(OnlyInGameUI, true);
}

void StartScreen::CallBossOnMenu() { SetActive(BossText, true); }

void StartScreen::PlaySound(const std::string& clipName) { Play(Engine::AudioClip::Named(clipName)); }

void StartScreen::Play(const std::shared_ptr<Engine::AudioClip>& clip)
{
    if (!clip) return;
    // Looked up on demand as well as in Start, so a sound requested before Start has run still
    // finds its source.
    if (!audio) audio = GetComponent<Engine::AudioSource>();
    if (Engine::AudioSource* source = audio.get()) source->PlayOneShot(clip);
}

// The strings are the keys used by authored templates. Renaming a member is harmless to them,
// while changing a string breaks the templates that use it.
void StartScreen::AuthoredFields(Engine::ComponentFields<StartScreen>& fields)
{
    fields.Field("Skins", &StartScreen::Skins)
        .Field("PurchaseSound", &StartScreen::PurchaseSound)
        .Field("Progress", &StartScreen::Progress)
        .Field("Clevel", &StartScreen::Clevel)
        .Field("Nlevel", &StartScreen::Nlevel)
        .Field("Name", &StartScreen::Name)
        .Field("Displayer", &StartScreen::Displayer)
        .Field("scoreMenu", &StartScreen::scoreMenu)
        .Field("Stages", &StartScreen::Stages)
        .Field("Joystick", &StartScreen::Joystick)
        .Field("Loop", &StartScreen::Loop)
        .Field("OnlyInGameUI", &StartScreen::OnlyInGameUI)
        .Field("BossText", &StartScreen::BossText)
        .Field("Player", &StartScreen::Player)
        .Field("StageText", &StartScreen::StageText)
        .Method("StartGame", &StartScreen::StartGame)
        .Method("NameEdit", &StartScreen::NameEdit)
        .Method("ChangeSkin", &StartScreen::ChangeSkin)
        .Method("CallBossOnMenu", &StartScreen::CallBossOnMenu)
        .Method("PlaySound", &StartScreen::PlaySound);
}

} // namespace Velk::UI

FLOTSAM_COMPONENT(Velk::UI::StartScreen, "Velk.UI.StartScreen",
                  [](auto& f) { Velk::UI::StartScreen::AuthoredFields(f); });
