/*
 * Registers the six probe systems declared in the fixture header, each under its own "Velk.Tests."
 * name, in one source file, so that test files sharing the header do not repeat the registrations.
 */
#include "BattleFixture.h"

#include "core/ShipSystemRegistry.h"

FLOTSAM_SHIP_SYSTEM(Velk::Battle::Testing::FixedStats, "Velk.Tests.FixedStats", "Velk.Tests");
FLOTSAM_SHIP_SYSTEM(Velk::Battle::Testing::CommanderLog, "Velk.Tests.CommanderLog", "Velk.Tests");
FLOTSAM_SHIP_SYSTEM(Velk::Battle::Testing::ReciverLog, "Velk.Tests.ReciverLog", "Velk.Tests");
FLOTSAM_SHIP_SYSTEM(Velk::Battle::Testing::Detector, "Velk.Tests.Detector", "Velk.Tests");
FLOTSAM_SHIP_SYSTEM(Velk::Battle::Testing::DeathCount, "Velk.Tests.DeathCount", "Velk.Tests");
FLOTSAM_SHIP_SYSTEM(Velk::Battle::Testing::JoinCount, "Velk.Tests.JoinCount", "Velk.Tests");
