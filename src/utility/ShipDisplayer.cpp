/*
 * Joins a label to its ship and then keeps it near that ship on the screen. Start finds the ship
 * and registers with it; Init takes the ship and camera, moves the label under the shared holder
 * and makes the first placement. After that each FixedUpdate projects the anchor, picks the stats
 * or the arrow view and eases the label towards a clamped position. Place sets _rawPoint before it
 * calls OnFarDistance, which reads it, so the order inside Place matters. A label without a ship
 * deactivates itself, and a clear-check destroys it.
 */
#include "utility/ShipDisplayer.h"

#include "core/JoystickToShip.h"
#include "core/Raft.h"
#include "localization/LocalizationManager.h"
#include "core/Ship.h"
#include "platform/camera/Camera.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameException.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "utility/WholeNumber.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Velk::Utility {

namespace {

constexpr const char* kHolderTag = "HolderStats";
// The side marks' colours; the shapes differ too, so neither side depends on telling them apart.
const Engine::Color kFriendColor{0.31f, 0.76f, 0.97f, 1.0f};
const Engine::Color kFoeColor{1.0f, 0.37f, 0.34f, 1.0f};

// An unset or lost reference is skipped, here and in Write, so a template may leave out parts of
// the label.
void Show(const Engine::Ref<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* o = object.get()) o->SetActive(shown);
}

void Write(const Engine::Ref<Engine::Text>& label, std::string text)
{
    if (Engine::Text* t = label.get()) t->SetText(std::move(text));
}

} // namespace

void ShipDisplayer::Awake()
{
    SetRandomName();
}

void ShipDisplayer::Start()
{
    Core::Ship* ship = GetComponentInParent<Core::Ship>();
    if (ship == nullptr) {
        Engine::Debug::LogError("Ship label '" + gameObject()->name + "' has no ship among its ancestors");
        return;
    }
    ship->AddSystem(static_cast<Core::IShipSystem&>(*this));
    OnClearCheckEvent.AddListener(*this, [this] { OnClearCheck(); });
}

void ShipDisplayer::Init(Core::SystemConsumer* consumer)
{
    auto* ship = dynamic_cast<Core::Ship*>(consumer);
    // A null consumer ends here too, before any field has changed.
    if (ship == nullptr) throw GameException("A ship label can only follow a Ship");
    _ship = ship;
    _camera = Engine::Camera::main();
    if (!_canvasPlace) {
        Engine::GameObject* holder = Engine::GameObject::FindWithTag(kHolderTag);
        if (holder == nullptr)
            throw GameException("No object that hold ship text. Add object in canvas with tag -HolderStats-");
        _canvasPlace = holder->transform();
    }
    if (Engine::Image* side = _sideIcon.get()) {
        // Decided once, from the ship's own object: a JoystickToShip added after Init does not
        // change the mark.
        const bool friendly = ship->GetComponent<Joystiks::JoystickToShip>() != nullptr;
        side->SetSprite(friendly ? "shield" : "skull");
        side->SetColor(friendly ? kFriendColor : kFoeColor);
    }
    transform()->SetParent(_canvasPlace.get(), false);
    // Follows the reparenting because the position is local to the holder. It jumps because
    // _placed holds no earlier placement to ease from.
    Place(true);
    transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
}

void ShipDisplayer::FixedUpdate()
{
    Place(false);
}

// Shifts the ship's position by the average raft offset: a _midPoint of (2, 0, 4) with 2 rafts
// adds (1, 0, 2). The ship is used without a null check, so callers must test _ship first, as
// Place does.
Engine::Vector3 ShipDisplayer::Anchor() const
{
    const Core::Ship* ship = _ship.get();
    Engine::Vector3 anchor = ship->WorldPosition();
    if (!ship->Rafts.empty()) anchor += _midPoint / static_cast<float>(ship->Rafts.size());
    return anchor;
}

void ShipDisplayer::Place(bool jump)
{
    // Only Init sets _ship, so a step taken before it hides the label as well.
    if (!_ship) {
        DisableShip();
        return;
    }
    const Engine::Camera* camera = _camera.get();
    if (camera == nullptr) return;

    // Viewport coordinates run from 0 to 1 across the screen, so subtracting 0.5 measures from the
    // centre: 0.9 becomes 0.4 and is on screen, 1.2 becomes 0.7 and is off.
    const Engine::Vector3 viewport = camera->WorldToViewportPoint(Anchor());
    _pointOnCamera = {viewport.x - 0.5f, viewport.y - 0.5f, 0.0f};
    const bool offScreen = std::abs(_pointOnCamera.x) > 0.5f || std::abs(_pointOnCamera.y) > 0.5f;
    // Added after the off-screen test, so the lift cannot push a visible ship into the arrow view,
    // and left out for far ships, so it does not bend the arrow or the distance.
    if (!offScreen) _pointOnCamera.y += kAboveShip;
    // Stored before the read-out and the arrow use it, so both describe this step.
    _rawPoint = _pointOnCamera;
    if (offScreen) OnFarDistance();
    else OnCloseDistance();

    // An offset of 0.4 is held at 0.35, which on a canvas 1080 wide is 378 units.
    _pointOnCamera.x = Engine::Mathf::Clamp(_pointOnCamera.x, -MaxOffsetX, MaxOffsetX) * Engine::Canvas::kReferenceWidth;
    // The vertical band sits 0.05 lower than an even one: -0.45 to 0.35, or -864 to 672 units on a
    // canvas 1920 high.
    _pointOnCamera.y = Engine::Mathf::Clamp(_pointOnCamera.y, -(MaxOffsetY + 0.05f), MaxOffsetY - 0.05f) *
                       Engine::Canvas::kReferenceHeight;

    // Eased from where the last step placed it, not from where the label is drawn: the HUD may
    // have slid the drawn label out of its bands.
    if (jump) {
        _placed = _pointOnCamera;
    } else {
        // A step of 0.02 s gives a share of 0.16, so a label 100 units away moves 16. Steps longer
        // than 0.125 s are capped at 1 and land on the target instead of passing it.
        const float share = Engine::Mathf::Clamp01(Engine::Time::deltaTime() * kFollowRate);
        _placed = Engine::Vector3::Lerp(_placed, _pointOnCamera, share);
    }
    transform()->SetLocalPosition(_placed);
}

void ShipDisplayer::OnCloseDistance()
{
    Show(_statsObject, true);
    Show(_distanceObject, false);
    Write(_healtyText, WholeNumber(HealtyData));
    Write(_damageText, WholeNumber(DamageData));
    if (Engine::Image* bar = _healtyBar.get()) {
        // Health only grows with crew and upgrades, so the highest seen is the full bar.
        _healtyPeak = std::max(_healtyPeak, HealtyData);
        bar->SetType(Engine::ImageType::Filled);
        bar->SetFillMethod(Engine::FillMethod::Horizontal);
        // Health 50 against a peak of 200 fills 0.25. Until some positive health has come in the
        // peak is 0, and the bar is left empty rather than dividing by it.
        bar->SetFillAmount(_healtyPeak > 0.0f ? std::max(HealtyData, 0.0f) / _healtyPeak : 0.0f);
    }
}

void ShipDisplayer::OnFarDistance()
{
    Show(_statsObject, false);
    Show(_distanceObject, _needShowFarInfo);
    if (!_needShowFarInfo) return;
    // An offset of (0, 2), two screen heights above the centre, gives 20.
    Write(_distanceText, Lamrik::Localization::LocalizationManager::Fill(
                             Lamrik::Localization::LocalizationManager::Pattern("DISTANCE", "{0}m"), {WholeNumber(_rawPoint.magnitude() * kDistanceScale)}));
    if (Engine::RectTransform* arrow = _distanceRect.get()) {
        // The angle is 0 to the right and grows counter-clockwise, so an arrow drawn pointing
        // right aims at the ship; straight up gives about 89.85 degrees.
        const float degrees = std::atan2(_rawPoint.y, _rawPoint.x) * kArrowDegreesPerRadian;
        arrow->transform()->SetRotation(Engine::Quaternion::AngleAxis(degrees, Engine::Vector3::forward()));
    }
}

void ShipDisplayer::DisableShip()
{
    gameObject()->SetActive(false);
}

void ShipDisplayer::ConnectRaftAction(Core::Raft* selfRaft, Core::Raft* /*otherRaft*/)
{
    // Keeps a running sum; Anchor turns it into an average with the raft count of the moment.
    if (selfRaft != nullptr) _midPoint += selfRaft->transform()->localPosition();
}

void ShipDisplayer::SetName(const std::string& name)
{
    Write(_nameText, name);
}

void ShipDisplayer::SetRandomName()
{
    std::string name = "Player";
    for (int i = 0; i < 4; ++i) name += static_cast<char>('0' + Engine::Random::Range(0, 9));
    Write(_nameText, std::move(name));
}

void ShipDisplayer::OnClearCheck()
{
    const Core::Ship* ship = _ship.get();
    // The reference is empty once the ship is destroyed, so dead and merely inactive ships both
    // remove the whole label object.
    if (ship == nullptr || !ship->gameObject()->activeInHierarchy()) Destroy(gameObject());
}

void ShipDisplayer::AuthoredFields(Engine::ComponentFields<ShipDisplayer>& fields)
{
    fields.Field("_statsObject", &ShipDisplayer::_statsObject)
        .Field("_distanceObject", &ShipDisplayer::_distanceObject)
        .Field("_needShowFarInfo", &ShipDisplayer::_needShowFarInfo)
        .Field("_nameText", &ShipDisplayer::_nameText)
        .Field("_healtyText", &ShipDisplayer::_healtyText)
        .Field("_healtyBar", &ShipDisplayer::_healtyBar)
        .Field("_damageText", &ShipDisplayer::_damageText)
        .Field("_distanceText", &ShipDisplayer::_distanceText)
        .Field("_distanceRect", &ShipDisplayer::_distanceRect)
        .Field("_sideIcon", &ShipDisplayer::_sideIcon);
}

} // namespace Velk::Utility

FLOTSAM_COMPONENT(Velk::Utility::ShipDisplayer, "Velk.Utility.ShipDisplayer",
                  [](auto& f) { Velk::Utility::ShipDisplayer::AuthoredFields(f); });
