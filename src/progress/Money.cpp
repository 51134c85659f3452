/*
 * Reads, writes and spends the stored balance, with TryBuyForMoney as the path that checks,
 * deducts and announces a purchase.
 */
#include "progress/Money.h"

#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "progress/StoredKeys.h"

namespace Velk::UI {

int Money::SoftCurrency() { return Engine::Services::Settings().GetInt(StoredKeys::Money); }

void Money::SetSoftCurrency(int value) { Engine::Services::Settings().SetInt(StoredKeys::Money, value); }

bool Money::isEnoughMoney(int moneyCount) { return SoftCurrency() >= moneyCount; }

bool Money::TryBuyForMoney(int moneyCount)
{
    if (!isEnoughMoney(moneyCount)) return false;
    SetSoftCurrency(SoftCurrency() - moneyCount);
    // Raised after the write, so a listener that reads the balance gets the reduced amount.
    UpdateMoneyLabel.Invoke();
    return true;
}

} // namespace Velk::UI
