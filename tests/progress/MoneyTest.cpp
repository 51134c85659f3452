/*
 * Checks how soft currency is read, spent and credited, with an in-memory settings store in place
 * of the real one. The tests put a balance under the "Money" key, call Money's static functions
 * and read the key back, so the returned value and the stored one are checked separately.
 * Listeners on the shared UpdateMoneyLabel event, each tied to an "InGameUI" object, reveal when a
 * label refresh fires.
 */
#include "progress/Money.h"

#include "support/EngineFixture.h"

#include "platform/services/MemorySettingsStore.h"
#include "platform/services/Services.h"

namespace {

using Velk::UI::Money;

class MoneyTest : public Engine::Testing::EngineFixture {
protected:
    // The member initializer of store runs before this body, so the service receives a live store.
    MoneyTest() { Engine::Services::SetSettings(store); }

    std::shared_ptr<Engine::MemorySettingsStore> store = std::make_shared<Engine::MemorySettingsStore>();
};

TEST_F(MoneyTest, PurchaseSpendsOnlyWhatTheBalanceCovers)
{
    struct Case {
        bool stored;  // false: a fresh install, the key was never written
        int balance;
        int price;
        bool bought;
        int after;
    };
    const Case cases[] = {
        {false, 0, 0, true, 0}, {false, 0, 10, false, 0}, {true, 20, 20, true, 0},
        {true, 19, 20, false, 19}, {true, 50, 20, true, 30}, {true, 7, 0, true, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "balance " << c.balance << ", price " << c.price);
        store->DeleteAll();
        if (c.stored) store->SetInt("Money", c.balance);
        // No case leaves a balance of -1, so finding it afterwards proves the listener did not
        // run.
        int labelShows = -1;
        auto* ui = Make("InGameUI");
        Money::UpdateMoneyLabel.AddListener(*ui, [&] { labelShows = Money::SoftCurrency(); });

        // Asked before buying, because the sale changes the answer: 20 covers a price of 20, but
        // the 0 left afterwards would not.
        EXPECT_EQ(Money::isEnoughMoney(c.price), c.bought);
        EXPECT_EQ(Money::TryBuyForMoney(c.price), c.bought);
        EXPECT_EQ(store->GetInt("Money"), c.after);
        // A refused purchase leaves the label alone; an accepted one shows the new balance.
        EXPECT_EQ(labelShows, c.bought ? c.after : -1);
        // Accepting a price of 0 on a fresh install still writes the key, with 0, while a refused
        // price of 10 leaves it absent.
        EXPECT_EQ(store->HasKey("Money"), c.stored || c.bought);

        // The listener captures labelShows by reference, and that variable ends with this pass.
        // Left registered, it would write to a dead local during the next case's purchase.
        Money::UpdateMoneyLabel.RemoveAllListeners();
    }
}

TEST_F(MoneyTest, BalanceIsTheStoredValueAndCreditingDoesNotTouchTheLabel)
{
    int refreshes = 0;
    auto* ui = Make("InGameUI");
    Money::UpdateMoneyLabel.AddListener(*ui, [&] { ++refreshes; });

    store->SetInt("Money", 40);
    EXPECT_EQ(Money::SoftCurrency(), 40);
    Money::SetSoftCurrency(Money::SoftCurrency() + 15);
    EXPECT_EQ(store->GetInt("Money"), 55);
    EXPECT_EQ(refreshes, 0);

    store->DeleteAll();
    EXPECT_EQ(Money::SoftCurrency(), 0);
}

TEST_F(MoneyTest, PurchaseCompletesWhenTheSceneHasNoLiveInGameUi)
{
    // The UI of the scene before a reload is gone; its refresh must not run, nor stop the sale.
    int staleRefreshes = 0;
    auto* oldUi = Make("InGameUI");
    Money::UpdateMoneyLabel.AddListener(*oldUi, [&] { ++staleRefreshes; });
    Engine::Object::Destroy(oldUi);
    Step();

    store->SetInt("Money", 30);
    EXPECT_TRUE(Money::TryBuyForMoney(10));
    EXPECT_EQ(Money::SoftCurrency(), 20);
    EXPECT_EQ(staleRefreshes, 0);

    int freshRefreshes = 0;
    auto* newUi = Make("InGameUI");
    Money::UpdateMoneyLabel.AddListener(*newUi, [&] { ++freshRefreshes; });
    EXPECT_TRUE(Money::TryBuyForMoney(10));
    EXPECT_EQ(freshRefreshes, 1);
    EXPECT_EQ(staleRefreshes, 0);
}

} // namespace
