/*
 * Shows a battle's start word or verdict for a set time and fades it out. Start hides the caption
 * and joins the ship's systems; BattleStart and BattleEnd then pick a key and hold time for Show,
 * and Update counts the time down until Hide. A non-empty _key is what marks the banner as
 * running, so it is set and cleared together with _left.
 */
#include "ui/BattleBanner.h"

#include "battle/BattleSystem.h"
#include "core/Ship.h"
#include "localization/LocalizationManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Velk::UI {

void BattleBanner::Init(Core::SystemConsumer*) { _isInit = true; }

void BattleBanner::Start()
{
    Hide();
    if (Core::Ship* ship = Ship.get()) ship->AddSystem(static_cast<Core::IShipSystem&>(*this));
}

void BattleBanner::BattleStart(Battle::BattleSystem* self, Battle::BattleSystem* /*enemy*/)
{
    // A second opponent joining a fight already on is no news.
    if (self == nullptr || self->BattleList.Count() != 1) return;
    Show("BATTLESTART", kStartHold);
}

void BattleBanner::BattleEnd(Battle::BattleSystem* self, Battle::BattleSystem* enemy)
{
    // While other opponents remain in the list there is no verdict yet.
    if (self == nullptr || self->BattleList.Count() != 0) return;
    // The ship's own loss is tested first, so if both sides are down the banner says DEFEAT.
    if (!self->IsAlive())
        Show("DEFEAT", kResultHold);
    else if (enemy == nullptr || !enemy->IsAlive())
        Show("BATTLEWON", kResultHold);
    else
        Hide();
}

void BattleBanner::Show(const std::string& key, float hold)
{
    Engine::Text* caption = _caption.get();
    if (caption == nullptr) return;
    _key = key;
    _left = hold;
    caption->SetText(Lamrik::Localization::LocalizationManager::Text(key));
    Engine::Color c = caption->color();
    // An earlier fade may have left the caption nearly transparent.
    c.a = 1.0f;
    caption->SetColor(c);
    caption->gameObject()->SetActive(true);
}

void BattleBanner::Hide()
{
    _key.clear();
    _left = 0.0f;
    if (Engine::Text* caption = _caption.get()) caption->gameObject()->SetActive(false);
}

void BattleBanner::Update()
{
    if (_key.empty()) return;
    _left -= Engine::Time::unscaledDeltaTime();
    if (_left <= 0.0f) {
        Hide();
        return;
    }
    if (Engine::Text* caption = _caption.get()) {
        Engine::Color c = caption->color();
        // Stays at 1 until less than kFade is left, then falls in a line: 0.2 s left gives 0.5.
        c.a = std::clamp(_left / kFade, 0.0f, 1.0f);
        caption->SetColor(c);
    }
}

void BattleBanner::AuthoredFields(Engine::ComponentFields<BattleBanner>& fields)
{
    fields.Field("Ship", &BattleBanner::Ship).Field("_caption", &BattleBanner::_caption);
}

} // namespace Velk::UI

FLOTSAM_COMPONENT(Velk::UI::BattleBanner, "Velk.UI.BattleBanner", [](auto& f) { Velk::UI::BattleBanner::AuthoredFields(f); });
