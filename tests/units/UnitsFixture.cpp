/*
 * Registers the fixture's two ship systems, so that test ships can hold them.
 */
#include "UnitsFixture.h"

#include "core/ShipSystemRegistry.h"

FLOTSAM_SHIP_SYSTEM(Velk::Units::Testing::CountingFeedback, "Velk.Tests.CountingFeedback", "Velk.Tests");
FLOTSAM_SHIP_SYSTEM(Velk::Units::Testing::JoinLog, "Velk.Tests.JoinLog", "Velk.Tests");
