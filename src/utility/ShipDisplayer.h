#pragma once

#include "core/IConnectNonInitRaftSystem.h"
#include "core/IDisableSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Vector3.h"

#include <string>

namespace Engine {
class Camera;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
template <class T>
class ComponentFields;
} // namespace Engine

namespace Velk::Core {
class Ship;
}

namespace Velk::Utility {

// A ship's floating label on the screen-space UI: name, health and damage above the ship while
// it is on screen, or an arrow at the screen edge with the distance when it is not. It is
// authored under the ship's object; on its first frame it joins its ship as a system (to hear
// about joins and the ship's death) and moves under the UI holder tagged "HolderStats", where
// it is placed every physics step on the 1080 x 1920 reference canvas. The ship's stats push
// HealtyData and DamageData into it every step.
//
// Moved under the holder without keeping its world pose: the ship's yaw must not tilt the label.
// A label whose ship lists no rafts anchors on the ship's position, and one without a main
// camera stays where it is: there is nothing to project through.
class ShipDisplayer : public Engine::Behaviour,
                      public Core::IDisableSystem,
                      public Core::IConnectNonInitRaftSystem {
public:
    // The farthest the label goes from the screen centre, as fractions of the screen.
    static constexpr float MaxOffsetY = 0.4f;
    static constexpr float MaxOffsetX = 0.35f;
    // How far above the ship the label sits, as a fraction of the screen height.
    static constexpr float kAboveShip = 0.16f;
    // The share of the way to its place the label covers per second of physics steps.
    static constexpr float kFollowRate = 8.0f;
    // Distances shown are screen offsets scaled by this.
    static constexpr float kDistanceScale = 10.0f;
    // Close enough to 180/pi for the arrow; kept as the game has always drawn it.
    static constexpr float kArrowDegreesPerRadian = 57.2f;

    // Sweeps away labels whose ships are gone or inactive. Lives for the whole process;
    // listeners whose label was destroyed are skipped.
    inline static Engine::Event<> OnClearCheckEvent;

    float DamageData = 0.0f;
    float HealtyData = 0.0f;

    bool IsInit() const override { return _isInit; }
    void SetIsInit(bool value) override { _isInit = value; }
    // Takes the ship and the main camera, moves the label under the UI holder and places it at
    // once. Throws "No object that hold ship text. Add object in canvas with tag -HolderStats-"
    // when the scene has no holder.
    void Init(Core::SystemConsumer* ship) override;
    void DisableShip() override;
    // Counts the touched raft of this ship towards the label's anchor.
    void ConnectRaftAction(Core::Raft* selfRaft, Core::Raft* otherRaft) override;

    void SetName(const std::string& name);
    // "Player" and four digits, each 0 to 8.
    void SetRandomName();

    // Where the last placement step put the label, in its holder's units; what is drawn may be
    // moved off the HUD from here.
    const Engine::Vector3& Placed() const { return _placed; }
    // The ship it follows, once joined.
    Core::Ship* ship() const { return _ship.get(); }

    void OnCloseDistance();
    void OnFarDistance();

    void Awake() override;
    // Joins the ship found among the ancestors and starts listening for clear-checks.
    void Start() override;
    void FixedUpdate() override;

    // Template fields: "_statsObject", "_distanceObject", "_needShowFarInfo", "_nameText",
    // "_healtyText", "_damageText", "_distanceText", "_distanceRect", "_sideIcon".
    static void AuthoredFields(Engine::ComponentFields<ShipDisplayer>& fields);

private:
    // One placement step; the first one (from Init) jumps instead of easing.
    void Place(bool jump);
    Engine::Vector3 Anchor() const;
    void OnClearCheck();

    Engine::Ref<Engine::GameObject> _statsObject;
    Engine::Ref<Engine::GameObject> _distanceObject;
    bool _needShowFarInfo = false;
    Engine::Ref<Engine::Text> _nameText;
    Engine::Ref<Engine::Text> _healtyText;
    // Optional: a filled image showing the health against the most the ship has had.
    Engine::Ref<Engine::Image> _healtyBar;
    float _healtyPeak = 0.0f;
    Engine::Ref<Engine::Text> _damageText;
    Engine::Ref<Engine::Text> _distanceText;
    Engine::Ref<Engine::RectTransform> _distanceRect;
    // A shape that tells sides apart without colour: a shield on the ship the player steers,
    // a skull on every other.
    Engine::Ref<Engine::Image> _sideIcon;
    Engine::Ref<Core::Ship> _ship;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Vector3 _pointOnCamera;
    Engine::Vector3 _rawPoint;
    Engine::Vector3 _midPoint;
    Engine::Vector3 _placed;
    // Found once and kept while it exists (a scene reload replaces it).
    inline static Engine::Ref<Engine::Transform> _canvasPlace;
    bool _isInit = false;
};

} // namespace Velk::Utility
