#pragma once

#include "core/IDisableSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/events/Event.h"

namespace Engine {
template <class T>
class ComponentFields;
}

namespace Velk::World {

// Raises OnDeathEvent `_delay` seconds (scaled) after its ship dies; a boss's death wins the
// stage this way. A scene component: on its first frame it joins the Ship on its object or the
// nearest parent as one of that ship's systems.
class DeathEventSystem : public Engine::Behaviour, public Core::IDisableSystem {
public:
    Engine::Event<> OnDeathEvent;

    bool IsInit() const override { return _isInit; }
    void SetIsInit(bool value) override { _isInit = value; }
    void Init(Core::SystemConsumer* ship) override;
    // The delayed call belongs to this component: it is dropped if the component goes first.
    void DisableShip() override;
    void InvokeEvent();

    void Start() override;

    float Delay() const { return _delay; }
    void SetDelay(float value) { _delay = value; }

    // Template fields: "_delay" (seconds) and the event "OnDeathEvent".
    static void AuthoredFields(Engine::ComponentFields<DeathEventSystem>& fields);

private:
    bool _isInit = false;
    float _delay = 0.0f;
};

} // namespace Velk::World
