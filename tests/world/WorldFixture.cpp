#include "WorldFixture.h"

#include "core/ShipSystemRegistry.h"

// The battle probes, registered for this suite as the battle suite registers them for its own.
FLOTSAM_SHIP_SYSTEM(Velk::Battle::Testing::FixedStats, "Velk.Tests.FixedStats", "Velk.Tests");
FLOTSAM_SHIP_SYSTEM(Velk::Battle::Testing::CommanderLog, "Velk.Tests.CommanderLog", "Velk.Tests");
FLOTSAM_SHIP_SYSTEM(Velk::Battle::Testing::ReciverLog, "Velk.Tests.ReciverLog", "Velk.Tests");
FLOTSAM_SHIP_SYSTEM(Velk::Battle::Testing::DeathCount, "Velk.Tests.DeathCount", "Velk.Tests");
FLOTSAM_SHIP_SYSTEM(Velk::Battle::Testing::JoinCount, "Velk.Tests.JoinCount", "Velk.Tests");
