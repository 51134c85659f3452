#pragma once

#include "platform/events/Event.h"

namespace Velk::UI {

// The soft currency. It keeps no balance of its own: every read and write goes to the stored
// "Money", so the balance survives scene reloads and a full reset clears it with the rest.
class Money {
public:
    Money() = delete;

    // The money label of the in-game UI listens here, bound to its own object: a purchase
    // refreshes whichever UI the current scene has, and with no UI in the scene (tools, tests,
    // the moment between a reload and the new UI's creation) a purchase still completes.
    inline static Engine::Event<> UpdateMoneyLabel;

    static int SoftCurrency();
    // Writes the balance as given, without refreshing the label; callers add to it.
    static void SetSoftCurrency(int value);

    static bool isEnoughMoney(int moneyCount);
    // Spends moneyCount when the balance covers it (an equal balance does) and refreshes the
    // label; otherwise changes nothing and returns false.
    static bool TryBuyForMoney(int moneyCount);
};

} // namespace Velk::UI
