/*
 * Registers the fixture's two counting systems under names, so ships can be given them.
 */
#include "SpecFixture.h"

#include "core/ShipSystemRegistry.h"

FLOTSAM_SHIP_SYSTEM(Velk::TileSpecialization::Testing::FeedbackCount, "Velk.Tests.FeedbackCount", "Velk.Tests");
FLOTSAM_SHIP_SYSTEM(Velk::TileSpecialization::Testing::JoinCount, "Velk.Tests.JoinCount", "Velk.Tests");
