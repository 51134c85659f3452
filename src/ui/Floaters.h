#pragma once

#include "core/IConnectNonInitRaftSystem.h"
#include "platform/content/Template.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "units/IUnitSystem.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
template <class T>
class ComponentFields;
} // namespace Engine

namespace Velk::Core {
class Ship;
}

namespace Velk::UI {

class BattleBanner;

// Short labels that rise and fade where something was gained: "+1 raft" on a raft that joins
// the player's ship, "+1 crew" on a castaway who boards it, "+N coins" over the ship when a
// chest pays out. Authored on a full-canvas object with the player's ship and the label
// template; it joins the ship as a system to hear about joins. The texts are the localized
// plural keys FLOATRAFT, FLOATCREW and FLOATMONEY.
class Floaters : public Engine::Behaviour, public Core::IConnectNonInitRaftSystem, public Units::IUnitSystem {
public:
    // How long a label shows, and how far it rises meanwhile on the 1080 x 1920 canvas.
    static constexpr float kLifetime = 1.2f;
    static constexpr float kRise = 160.0f;
    // Where a label starts, as a share of the screen height above the point it names.
    static constexpr float kAbovePoint = 0.03f;
    // Labels shown within this long of each other and close on the screen are stacked, the
    // newer one a line above the older, rather than printed over one another.
    static constexpr float kStackWindow = 0.5f;

    Engine::Ref<Core::Ship> Ship;

    // One label on screen: what it says and where in the world it happened.
    struct Floater {
        Engine::Ref<Engine::GameObject> label;
        Engine::Vector3 at;
        float age = 0.0f;
        // Canvas units above its starting point, to clear labels shown just before it.
        float lift = 0.0f;
    };

    bool IsInit() const override { return _isInit; }
    void SetIsInit(bool value) override { _isInit = value; }
    void Init(Core::SystemConsumer* ship) override;
    void ConnectRaftAction(Core::Raft* selfRaft, Core::Raft* otherRaft) override;
    void UnitConnect(Units::Unit* unit, Core::Raft* raft) override;

    void Start() override;
    void Update() override;

    // Shows `text` rising from the world point `at`.
    void Show(const std::string& text, const Engine::Vector3& at);
    const std::vector<Floater>& Shown() const { return _shown; }

    // Template fields: "Ship", "_prefab" (the label, a RectTransform with a Text), "_banner"
    // (optional: labels keep below its caption while it shows).
    static void AuthoredFields(Engine::ComponentFields<Floaters>& fields);

private:
    void OnMoneyChanged();
    void Place(Floater& floater) const;
    // Where a label starts on the canvas, before it rises.
    static Engine::Vector3 Origin(const Engine::Vector3& at);
    static float Rise(float age);
    float LiftFor(const Engine::GameObject& label, const Engine::Vector3& at) const;
    void KeepBelowBanner();

    Engine::PrefabRef _prefab;
    Engine::Ref<BattleBanner> _banner;
    std::vector<Floater> _shown;
    std::vector<Engine::Ref<Engine::GameObject>> _spare;
    int _money = 0;
    bool _isInit = false;
};

} // namespace Velk::UI
