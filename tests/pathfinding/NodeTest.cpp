/*
 * Checks the order in which a search picks nodes: CompareTo is positive for the node that should
 * leave the heap first, by lower fCost (gCost + hCost), then by lower hCost. One table drives the
 * comparison directly, and the last test confirms the same order through a Heap.
 */
#include "pathfinding/Heap.h"
#include "pathfinding/Node.h"

#include <gtest/gtest.h>

namespace Velk::Pathfinding {
namespace {

Node Costed(int gCost, int hCost)
{
    Node node(true, Engine::Vector3(), 0, 0);
    node.gCost = gCost;
    node.hCost = hCost;
    return node;
}

struct CompareCase {
    int g1, h1, g2, h2;
    int expected;  // sign of the first node's CompareTo(second)
};

void PrintTo(const CompareCase& c, std::ostream* os)
{
    *os << "g" << c.g1 << " h" << c.h1 << " vs g" << c.g2 << " h" << c.h2;
}

class NodeCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(NodeCompare, LowerFCostThenLowerHCostComesFirst)
{
    const CompareCase& c = GetParam();
    const Node first = Costed(c.g1, c.h1);
    const Node second = Costed(c.g2, c.h2);
    EXPECT_EQ(first.CompareTo(second), c.expected);
    // Swapping the nodes must flip the sign, so a pair is checked in both directions.
    EXPECT_EQ(second.CompareTo(first), -c.expected);
}

INSTANTIATE_TEST_SUITE_P(Node, NodeCompare,
                         ::testing::Values(CompareCase{10, 20, 20, 20, 1},   // f 30 beats f 40
                                           CompareCase{30, 20, 10, 20, -1},  // f 50 loses to f 30
                                           CompareCase{24, 10, 14, 20, 1},   // equal f, lower h first
                                           CompareCase{14, 20, 24, 10, -1},
                                           CompareCase{14, 20, 14, 20, 0}));

// The fCosts are 10 + 44 = 54, 40 + 14 = 54 and 10 + 50 = 60. The tied node with hCost 14 is added
// last, so insertion order cannot put it first.
TEST(Node, OpenSetExpandsTheNodeNearerTheTargetOnEqualFCost)
{
    Node fartherFromTarget = Costed(10, 44);
    Node nearerTarget = Costed(40, 14);
    Node worse = Costed(10, 50);
    Heap<Node> openSet(3);
    openSet.Add(&fartherFromTarget);
    openSet.Add(&worse);
    openSet.Add(&nearerTarget);
    EXPECT_EQ(openSet.RemoveFirst(), &nearerTarget);
    EXPECT_EQ(openSet.RemoveFirst(), &fartherFromTarget);
    EXPECT_EQ(openSet.RemoveFirst(), &worse);
}

} // namespace
} // namespace Velk::Pathfinding
