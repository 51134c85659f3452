#pragma once

#include "core/IShipSystem.h"
#include "platform/core/Ref.h"

namespace Velk::Core {

// Base of most ship systems: remembers its ship. Init deliberately leaves IsInit alone; each
// system decides when it counts as initialised.
class AbstractShipSystem : public virtual IShipSystem {
public:
    bool IsInit() const override { return _isInit; }
    void SetIsInit(bool value) override { _isInit = value; }
    void Init(SystemConsumer* ship) override;

protected:
    // Weak: a system may be kept (by a registry, a routine) after its ship object is gone.
    Engine::Ref<SystemConsumer> _systemConsumer;

private:
    bool _isInit = false;
};

} // namespace Velk::Core
