/*
 * Exercises a ship system that holds one raw health and one raw damage figure for the whole crew,
 * both read and written through a multiplier. Boarding units raises the two figures, and health
 * lost through the setter builds up in a running loss that is paid for with a unit. The tests
 * board a crew, drive the setters, then compare the raw fields, the crew list and the units' own
 * health. The crew system has to come before this one in a ship's system list, because it is
 * looked up while the ship is being built.
 */
#include "BattleFixture.h"

#include "battle/CountStats.h"
#include "platform/core/Debug.h"
#include "platform/core/GameException.h"
#include "utility/ShipDisplayer.h"

#include <cmath>
#include <gmock/gmock.h>
#include <limits>

namespace Velk::Battle::Testing {
namespace {

class CountStatsTest : public BattleFixture {
protected:
    CountStatsTest()
    {
        ship = MakeNamedShip("A", {TypeOf<Units::UnitSystem>(), TypeOf<CountStats>()}, {{0, 0, 0}, {2, 0, 0}});
        stats = ship->GetSystem<CountStats>();
        crew = ship->GetSystem<Units::UnitSystem>();
    }
    // Goes by the units' own health rather than the crew list, since a killed unit leaves that
    // list while the test still holds its pointer.
    int Dead(const std::vector<Units::Unit*>& units) const
    {
        int n = 0;
        for (const Units::Unit* u : units) n += u->Healty() <= 0.0f ? 1 : 0;
        return n;
    }

    Core::Ship* ship = nullptr;
    CountStats* stats = nullptr;
    Units::UnitSystem* crew = nullptr;
};

TEST_F(CountStatsTest, EveryJoiningUnitAddsFiveToBothAndDealsNoDamageItself)
{
    EXPECT_FALSE(stats->IsAlive()) << "no crew";
    const std::vector<Units::Unit*> units = Board(ship, 3);
    EXPECT_FLOAT_EQ(stats->Healty(), 15.0f);
    EXPECT_FLOAT_EQ(stats->Damage(), 15.0f);
    EXPECT_FLOAT_EQ(stats->HealtyMod(), 1.0f) << "Init raises the multipliers to 1";
    EXPECT_FLOAT_EQ(stats->DamageMod(), 1.0f);
    EXPECT_TRUE(stats->IsAlive());
    for (const Units::Unit* u : units) EXPECT_EQ(u->Damage(), 0.0f);
}

// The loss has to go above 5, not just reach it: 15 to 12 to 9.5 loses 3 + 2.5 = 5.5 and costs a
// unit, while 15 to 12 to 10 loses exactly 5 and costs none. Paying sets the running loss to 0 and
// drops the remainder, so even a single fall of 12 takes one unit. In the last row the rise to 14
// is ignored and the fall to 13 adds 1 to the 3 already counted, giving 4.
TEST_F(CountStatsTest, EveryFiveHealthLostCostsOneUnitAndFiveDamage)
{
    // Each row lowers health from the previous row's value (or 15 for a fresh ship).
    const struct {
        std::vector<float> settings;
        float delta;
        int lost;
        float rawDamage;
    } cases[] = {
        {{12.0f}, 3.0f, 0, 15.0f},
        {{12.0f, 9.5f}, 0.0f, 1, 10.0f},
        {{3.0f}, 0.0f, 1, 10.0f},              // a single drop of 12: one unit only
        {{12.0f, 10.0f}, 5.0f, 0, 15.0f},      // exactly 5 in total: nobody
        {{12.0f, 14.0f, 13.0f}, 4.0f, 0, 15.0f}, // a gain leaves the running loss alone
    };
    for (const auto& c : cases) {
        // A new ship for every row, because the running loss and the dead units would otherwise
        // carry over.
        Core::Ship* fresh = MakeNamedShip("S", {TypeOf<Units::UnitSystem>(), TypeOf<CountStats>()}, {{0, 0, 0}});
        auto* s = fresh->GetSystem<CountStats>();
        const std::vector<Units::Unit*> units = Board(fresh, 3);
        for (float value : c.settings) s->SetHealty(value);
        // The sacrificed unit lowers raw damage only; health stays at the value that was set.
        EXPECT_FLOAT_EQ(s->Healty(), c.settings.back()) << c.settings.size();
        EXPECT_FLOAT_EQ(s->HealtyDelta(), c.delta) << c.settings.back();
        EXPECT_EQ(Dead(units), c.lost) << c.settings.back();
        EXPECT_EQ(fresh->GetSystem<Units::UnitSystem>()->Units.size(), 3u - static_cast<std::size_t>(c.lost));
        EXPECT_FLOAT_EQ(s->DamageRawData, c.rawDamage) << c.settings.back();
    }
}

TEST_F(CountStatsTest, MultipliersScaleTheRawFiguresAndSettersWriteThroughThem)
{
    Board(ship, 2);
    stats->SetHealtyMod(1.5f);
    EXPECT_FLOAT_EQ(stats->Healty(), 15.0f) << "raw 10 x 1.5";
    // The setter divides by the multiplier: 12 / 1.5 = 8 raw. The loss is therefore 10 - 8 = 2,
    // not the visible 15 - 12 = 3.
    stats->SetHealty(12.0f);
    EXPECT_FLOAT_EQ(stats->HealtyRawData, 8.0f);
    EXPECT_FLOAT_EQ(stats->HealtyDelta(), 2.0f) << "the loss is counted raw";

    stats->SetDamageMod(2.0f);
    EXPECT_FLOAT_EQ(stats->Damage(), 20.0f);
    stats->SetDamage(30.0f);
    EXPECT_FLOAT_EQ(stats->DamageRawData, 15.0f);
    EXPECT_FLOAT_EQ(stats->Damage(), 30.0f);
}

TEST_F(CountStatsTest, MultipliersThatAreNotPositiveNumbersAreRefused)
{
    Board(ship, 2);
    stats->SetHealtyMod(2.0f);
    stats->SetDamageMod(3.0f);
    // Negative zero is not below zero and NaN fails every ordered comparison, so a plain "less
    // than zero" test would let both through.
    for (const float bad : {0.0f, -0.0f, -1.5f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()}) {
        Engine::LogCapture log;
        stats->SetHealtyMod(bad);
        stats->SetDamageMod(bad);
        EXPECT_FLOAT_EQ(stats->HealtyMod(), 2.0f) << bad;
        EXPECT_FLOAT_EQ(stats->DamageMod(), 3.0f) << bad;
        EXPECT_EQ(log.Entries().size(), 2u) << bad;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "refused")) << bad;
        // Setting health divides by the multiplier, so an accepted zero or NaN would spoil the raw
        // figure here. The five passes lose 0.5 raw each, 2.5 in all, too little to cost a unit.
        stats->SetHealty(stats->Healty() - 1.0f);
        EXPECT_TRUE(std::isfinite(stats->HealtyRawData)) << bad;
    }
    stats->SetHealtyMod(0.25f);
    EXPECT_FLOAT_EQ(stats->HealtyMod(), 0.25f) << "a small positive multiplier is fine";
}

TEST_F(CountStatsTest, HealRestoresHealthToTheRawDamageLevel)
{
    Board(ship, 3);
    // A fall from 15 to 4 costs one unit and leaves raw damage at 10, so healing goes up to 10 and
    // not back to the original 15.
    stats->SetHealty(4.0f);
    stats->Heal();
    EXPECT_FLOAT_EQ(stats->HealtyRawData, 10.0f) << "three taken on, one sacrificed";
    EXPECT_FLOAT_EQ(stats->HealtyRawData, stats->DamageRawData);
}

TEST_F(CountStatsTest, AShipWithoutCrewIsNotAliveWhateverItsHealthAndLosingHealthThenCostsNothing)
{
    // Writing the raw field goes round the setter and counts no loss. The later drop of 10 would
    // be enough to cost a unit, but there is none to take, and damage must not go below 0.
    stats->HealtyRawData = 50.0f;
    EXPECT_FALSE(stats->IsAlive());
    stats->SetHealty(40.0f);
    EXPECT_FLOAT_EQ(stats->HealtyRawData, 40.0f);
    EXPECT_FLOAT_EQ(stats->DamageRawData, 0.0f);
}

TEST_F(CountStatsTest, DisablingTheShipKillsTheWholeCrew)
{
    const std::vector<Units::Unit*> units = Board(ship, 3);
    Step();
    ship->Disable();
    EXPECT_EQ(Dead(units), 3);
    EXPECT_TRUE(crew->Units.empty());
    EXPECT_EQ(crew->DeadUnits.size(), 3u);
    EXPECT_EQ(crew->DeadUnits.front().get(), units.back()) << "from the last to the first";
    EXPECT_FALSE(stats->IsAlive());
}

TEST_F(CountStatsTest, EveryStepPushesTheFiguresToTheLabelOnceTheShipHasOne)
{
    Board(ship, 2);
    // This step runs before any label exists, so the update also has to cope with a ship that
    // lacks one.
    Step(1, 0.02f);
    // The label joins its ship as a system on its own first frame, under the UI holder.
    Make("Holder")->SetTag("HolderStats");
    Engine::GameObject* labelObject = Make("Label");
    labelObject->transform()->SetParent(ship->transform(), false);
    auto* label = labelObject->AddComponent<Utility::ShipDisplayer>();
    stats->SetDamageMod(1.5f);
    Step(1, 0.02f);
    EXPECT_FLOAT_EQ(label->HealtyData, 10.0f);
    EXPECT_FLOAT_EQ(label->DamageData, 15.0f);
    stats->SetHealty(7.0f);
    Step(1, 0.02f);
    EXPECT_FLOAT_EQ(label->HealtyData, 7.0f);
}

TEST_F(CountStatsTest, NeedsTheCrewSystemFirst)
{
    try {
        MakeShip({TypeOf<CountStats>(), TypeOf<Units::UnitSystem>()});
        FAIL();
    } catch (const GameException& e) {
        EXPECT_STREQ(e.what(), "No such system in ship");
    }
}

} // namespace
} // namespace Velk::Battle::Testing
