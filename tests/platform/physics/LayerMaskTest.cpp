/*
 * Tests the mapping between layer names, numbers and bit masks, and the table of layer pairs that
 * ignore each other. Names and pairs live in shared physics settings, so the fixture resets them
 * before and after each test. Invalid layers and unknown names are reported through the log, which
 * the tests read with a capture.
 */
#include "platform/core/Debug.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace PhysicsTests {
namespace {

using Engine::LayerMask;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Physics;

class LayerMaskTest : public ::testing::Test {
protected:
    LayerMaskTest()
    {
        // The reset comes first, as it would otherwise wipe the names set below.
        Engine::PhysicsSettings::Reset();
        LayerMask::SetLayerName(8, "Raft");
        LayerMask::SetLayerName(15, "Unit");
    }
    ~LayerMaskTest() override { Engine::PhysicsSettings::Reset(); }
};

TEST_F(LayerMaskTest, NamesAndLayersLookEachOtherUp)
{
    EXPECT_EQ(LayerMask::NameToLayer("Raft"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Unit"), 15);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Kraken"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1); // unnamed layers do not answer to ""
    EXPECT_EQ(LayerMask::LayerToName(8), "Raft");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    // Layer 20 lies beyond the physics range and gives the same empty name as an unnamed layer.
    EXPECT_EQ(LayerMask::LayerToName(20), "");
}

TEST_F(LayerMaskTest, GetMaskCombinesNamedLayersAndReportsUnknownOnes)
{
    // Each layer sets the bit of its number: 256 for layer 8 plus 32768 for layer 15 gives 33024.
    EXPECT_EQ(LayerMask::GetMask({"Raft", "Unit"}), (1 << 8) | (1 << 15));
    const std::vector<std::string> authored{"Default", "Raft"};
    EXPECT_EQ(LayerMask::GetMask(authored), (1 << 0) | (1 << 8));

    LogCapture log;
    // The unknown name is reported and adds no bit, while the known one still counts.
    EXPECT_EQ(LayerMask::GetMask({"Raft", "Rafts"}), 1 << 8);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no layer is named 'Rafts'"));
}

TEST_F(LayerMaskTest, LayersAbovePhysicsAreRefused)
{
    // Created before the calls whose messages it has to catch.
    LogCapture log;
    LayerMask::SetLayerName(16, "Sky");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot name layer 16 'Sky': physics layers are numbered 0..15"));
    EXPECT_EQ(LayerMask::NameToLayer("Sky"), -1);

    Physics::IgnoreLayerCollision(3, 31);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "layers 3 and 31"));
    // The refused call must leave no trace, so the query answers false for the invalid pair.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 31));
}

TEST_F(LayerMaskTest, CollisionMatrixIsSymmetricAndReversible)
{
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 15));
    Physics::IgnoreLayerCollision(8, 15);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 15));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(15, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(15, 14));
    // Passing false lifts the ignore. The layers are given in the opposite order to show that both
    // orders address the same entry.
    Physics::IgnoreLayerCollision(15, 8, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 15));
}

} // namespace
} // namespace PhysicsTests
