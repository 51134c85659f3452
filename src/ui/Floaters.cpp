#include "ui/Floaters.h"

#include "core/Raft.h"
#include "core/Ship.h"
#include "localization/LocalizationManager.h"
#include "platform/camera/Camera.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "progress/Money.h"
#include "units/Unit.h"

#include <algorithm>

namespace Velk::UI {

void Floaters::Init(Core::SystemConsumer*) { _isInit = true; }

void Floaters::Start()
{
    _money = Money::SoftCurrency();
    Money::UpdateMoneyLabel.AddListener(*this, [this] { OnMoneyChanged(); });
    if (Core::Ship* ship = Ship.get()) ship->AddSystem(static_cast<Core::IShipSystem&>(*this));
}

void Floaters::ConnectRaftAction(Core::Raft* /*selfRaft*/, Core::Raft* otherRaft)
{
    if (otherRaft == nullptr) return;
    Show(Lamrik::Localization::LocalizationManager::Plural("FLOATRAFT", 1), otherRaft->WorldPosition());
}

void Floaters::UnitConnect(Units::Unit* unit, Core::Raft* raft)
{
    if (unit == nullptr) return;
    Show(Lamrik::Localization::LocalizationManager::Plural("FLOATCREW", 1), raft != nullptr ? raft->WorldPosition() : unit->WorldPosition());
}

void Floaters::OnMoneyChanged()
{
    const int money = Money::SoftCurrency();
    const int gained = money - _money;
    _money = money;
    // Spending and resets change the balance too; only a gain is news.
    const Core::Ship* ship = Ship.get();
    if (gained <= 0 || ship == nullptr) return;
    Show(Lamrik::Localization::LocalizationManager::Plural("FLOATMONEY", gained), ship->WorldPosition());
}

void Floaters::Show(const std::string& text, const Engine::Vector3& at)
{
    Engine::GameObject* label = nullptr;
    while (!_spare.empty() && label == nullptr) {
        label = _spare.back().get();
        _spare.pop_back();
    }
    if (label == nullptr) {
        if (!_prefab) {
            Engine::Debug::LogError("Floaters on " + gameObject()->name + " has no label template (_prefab)");
            return;
        }
        label = Engine::Instantiate(_prefab, transform());
    }
    label->SetActive(true);
    if (auto* caption = label->GetComponent<Engine::Text>()) caption->SetText(text);
    _shown.push_back({Engine::Ref<Engine::GameObject>(label), at, 0.0f});
    Place(_shown.back());
}

void Floaters::Update()
{
    const float dt = Engine::Time::deltaTime();
    for (Floater& f : _shown) {
        f.age += dt;
        Place(f);
    }
    // Labels whose time is up go back to the spares, hidden.
    auto done = std::remove_if(_shown.begin(), _shown.end(), [this](const Floater& f) {
        if (f.label && f.age < kLifetime) return false;
        if (Engine::GameObject* label = f.label.get()) {
            label->SetActive(false);
            _spare.push_back(f.label);
        }
        return true;
    });
    _shown.erase(done, _shown.end());
}

void Floaters::Place(Floater& f) const
{
    Engine::GameObject* label = f.label.get();
    const Engine::Camera* camera = Engine::Camera::main();
    if (label == nullptr || camera == nullptr) return;
    const float t = std::clamp(f.age / kLifetime, 0.0f, 1.0f);
    const Engine::Vector3 viewport = camera->WorldToViewportPoint(f.at);
    // Eased out: a quick start that settles, the way a pop reads.
    const float rise = kRise * (1.0f - (1.0f - t) * (1.0f - t));
    label->transform()->SetLocalPosition({(viewport.x - 0.5f) * Engine::Canvas::kReferenceWidth,
                                          (viewport.y - 0.5f + kAbovePoint) * Engine::Canvas::kReferenceHeight + rise, 0.0f});
    if (auto* caption = label->GetComponent<Engine::Text>()) {
        Engine::Color c = caption->color();
        // Fully shown for the first half, then fading out.
        c.a = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
        caption->SetColor(c);
    }
}

void Floaters::AuthoredFields(Engine::ComponentFields<Floaters>& fields)
{
    fields.Field("Ship", &Floaters::Ship).Field("_prefab", &Floaters::_prefab);
}

} // namespace Velk::UI

FLOTSAM_COMPONENT(Velk::UI::Floaters, "Velk.UI.Floaters", [](auto& f) { Velk::UI::Floaters::AuthoredFields(f); });
