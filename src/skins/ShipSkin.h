#pragma once

namespace Velk::Core {
class Ship;
}

namespace Velk::Skins {

class SkinSystem;

class ShipSkin {
public:
    ShipSkin() = delete;

    // The ship's SkinSystem; "No such system in ship" when it has none.
    static SkinSystem* GetSkin(const Core::Ship& ship);
};

} // namespace Velk::Skins
