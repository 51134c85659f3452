#pragma once

#include <functional>
#include <string>

namespace Velk::Core {
class Ship;
}

namespace Velk::UI {

// One end-of-stage offer. Every grant (bought or paid by an advertisement) makes the next one of
// the same kind dearer and stronger, through Counter; the panel that owns the deal lives for one
// scene load, so counters start again at every level.
//
// DealAction captures the deal itself, so a deal stays where it was made (no copies, no moves).
class UpgradeDeal {
public:
    using Action = std::function<void(Core::Ship* player)>;

    UpgradeDeal() = default;
    UpgradeDeal(const UpgradeDeal&) = delete;
    UpgradeDeal& operator=(const UpgradeDeal&) = delete;
    virtual ~UpgradeDeal() = default;

    // What a grant does to the player's ship; installed by Init.
    Action DealAction;
    // Grants so far in this level.
    int Counter = 0;
    // Granted through an advertisement since the panel was last reset; greys the offer out.
    bool isUseAds = false;

    // Advertisement placement, also reported to analytics.
    virtual std::string PlacemantName() const = 0;
    virtual std::string DispalayText() const = 0;
    // Price in soft currency.
    virtual int Cost() const = 0;
    // Clears isUseAds and installs DealAction.
    virtual void Init() = 0;

protected:
    // A caption figure with its sign: "+4", "+20".
    static std::string Signed(int value);
};

} // namespace Velk::UI
