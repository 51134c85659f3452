#pragma once

#include "core/IShipSystem.h"

namespace Velk::Skins {

// Dresses the player's ship in the skin the player chose ("ActiveSkin", skin 0 until one is
// stored) as soon as the ship is built. The ship's SkinSystem must come before it in the ship's
// system list.
class PlayerSkin : public virtual Core::IShipSystem {
public:
    bool IsInit() const override { return _isInit; }
    void SetIsInit(bool value) override { _isInit = value; }
    // Throws "No such system in ship" when the ship has no SkinSystem yet.
    void Init(Core::SystemConsumer* ship) override;

private:
    bool _isInit = false;
};

} // namespace Velk::Skins
