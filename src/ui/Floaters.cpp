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
#include "platform/services/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/RectTransform.h"
#include "progress/Money.h"
#include "ui/BattleBanner.h"
#include "ui/HudBands.h"
#include "units/Unit.h"

#include <algorithm>
#include <cmath>
#include <optional>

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
    // A new label's rectangle takes its authored place when first read, over any position
    // written before: read it now, so the first frame draws it where it is placed.
    if (const auto* rect = label->GetComponent<Engine::RectTransform>()) rect->anchoredPosition();
    if (auto* caption = label->GetComponent<Engine::Text>()) caption->SetText(text);
    const float lift = LiftFor(*label, at);
    _shown.push_back({Engine::Ref<Engine::GameObject>(label), at, 0.0f, lift});
    if (!Engine::Application::presentsFrames()) return;
    Place(_shown.back());
    KeepBelowBanner();
}

Engine::Vector3 Floaters::Origin(const Engine::Vector3& at)
{
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return {};
    const Engine::Vector3 viewport = camera->WorldToViewportPoint(at);
    return {(viewport.x - 0.5f) * Engine::Canvas::kReferenceWidth, (viewport.y - 0.5f + kAbovePoint) * Engine::Canvas::kReferenceHeight, 0.0f};
}

float Floaters::Rise(float age)
{
    const float t = std::clamp(age / kLifetime, 0.0f, 1.0f);
    // Eased out: a quick start that settles, the way a pop reads.
    return kRise * (1.0f - (1.0f - t) * (1.0f - t));
}

float Floaters::LiftFor(const Engine::GameObject& label, const Engine::Vector3& at) const
{
    const auto* rect = label.GetComponent<Engine::RectTransform>();
    if (rect == nullptr) return 0.0f;
    const Engine::Vector2 size = rect->rect().size();
    const Engine::Vector3 origin = Origin(at);
    // The rise eases out, so a newer label gains on an older one: it is clear of it if it starts
    // above it, or if it is still below it when the older one is gone. Otherwise it is set a
    // line above it.
    float lift = 0.0f;
    for (bool moved = true; moved;) {
        moved = false;
        for (const Floater& other : _shown) {
            if (!other.label || other.age >= kStackWindow) continue;
            const Engine::Vector3 from = Origin(other.at);
            const float otherY = from.y + other.lift + Rise(other.age);
            // A hair of slack, so a label set exactly a line above is not found touching again.
            if (std::abs(from.x - origin.x) >= size.x || origin.y + lift >= otherY + size.y - 0.01f) continue;
            if (origin.y + lift + Rise(kLifetime - other.age) + size.y <= from.y + other.lift + kRise) continue;
            const float above = otherY + size.y - origin.y;
            if (above <= lift) continue;
            lift = above;
            moved = true;
        }
    }
    return lift;
}

void Floaters::KeepBelowBanner()
{
    const BattleBanner* banner = _banner.get();
    const auto* holder = GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = holder != nullptr ? holder->rootCanvas() : nullptr;
    if (banner == nullptr || canvas == nullptr || !banner->gameObject()->activeInHierarchy()) return;
    // Hidden, the banner's caption is inactive and draws nothing.
    const std::optional<Engine::Rect> caption = HudBands::DrawnBox(*banner->gameObject());
    const float pixels = canvas->scaleFactor() * holder->CanvasScale().y;
    if (!caption || pixels <= 0.0f) return;
    struct Drawn {
        Engine::Transform* label;
        Engine::Rect box;
    };
    std::vector<Drawn> under;
    for (const Floater& f : _shown)
        if (Engine::GameObject* label = f.label.get())
            if (const auto* rect = label->GetComponent<Engine::RectTransform>()) {
                const Engine::Rect box = rect->ScreenRect();
                if (box.xMin() < caption->xMax() && caption->xMin() < box.xMax() && box.yMin() < caption->yMax())
                    under.push_back({label->transform(), box});
            }
    // Highest first, each pushed below the banner and below the ones pushed before it, so a
    // stack stays a stack.
    std::sort(under.begin(), under.end(), [](const Drawn& a, const Drawn& b) { return a.box.yMax() > b.box.yMax(); });
    float floor = caption->yMin();
    for (const Drawn& d : under) {
        if (d.box.yMax() <= floor) continue;
        const float down = d.box.yMax() - floor;
        d.label->SetLocalPosition(d.label->localPosition() - Engine::Vector3{0.0f, down / pixels, 0.0f});
        floor = d.box.yMin() - down;
    }
}

void Floaters::Update()
{
    const float dt = Engine::Time::deltaTime();
    // Where nobody looks (the headless runner) the labels only age: placing and fading them is
    // for the eye alone.
    const bool seen = Engine::Application::presentsFrames();
    for (Floater& f : _shown) {
        f.age += dt;
        if (seen) Place(f);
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
    if (seen) KeepBelowBanner();
}

void Floaters::Place(Floater& f) const
{
    Engine::GameObject* label = f.label.get();
    const Engine::Camera* camera = Engine::Camera::main();
    if (label == nullptr || camera == nullptr) return;
    const float t = std::clamp(f.age / kLifetime, 0.0f, 1.0f);
    label->transform()->SetLocalPosition(Origin(f.at) + Engine::Vector3{0.0f, f.lift + Rise(f.age), 0.0f});
    if (auto* caption = label->GetComponent<Engine::Text>()) {
        Engine::Color c = caption->color();
        // Fully shown for the first half, then fading out.
        c.a = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
        caption->SetColor(c);
    }
}

void Floaters::AuthoredFields(Engine::ComponentFields<Floaters>& fields)
{
    fields.Field("Ship", &Floaters::Ship).Field("_prefab", &Floaters::_prefab).Field("_banner", &Floaters::_banner);
}

} // namespace Velk::UI

FLOTSAM_COMPONENT(Velk::UI::Floaters, "Velk.UI.Floaters", [](auto& f) { Velk::UI::Floaters::AuthoredFields(f); });
