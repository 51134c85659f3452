#include "pathfinding/Heap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velk::Pathfinding {
namespace {

// A heap item whose key is one number; the larger key leaves first.
class Item final : public IHeapItem<Item> {
public:
    Item(int key, std::string name) : key(key), name(std::move(name)) {}
    int key;
    std::string name;
    int HeapIndex() const override { return index; }
    void SetHeapIndex(int value) override { index = value; }
    int CompareTo(const Item& other) const override { return (key > other.key) - (key < other.key); }

private:
    int index = -1;
};

std::vector<std::string> Drain(Heap<Item>& heap)
{
    std::vector<std::string> out;
    while (heap.Count() > 0) out.push_back(heap.RemoveFirst()->name);
    return out;
}

struct OrderCase {
    std::vector<int> keys;  // added in this order, named by their position: "0", "1", ...
    std::vector<std::string> removed;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.keys); }

class HeapOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(HeapOrder, RemovesGreatestFirstAndKeepsTheSiftRules)
{
    const OrderCase& c = GetParam();
    std::vector<Item> items;
    items.reserve(c.keys.size());
    for (std::size_t i = 0; i < c.keys.size(); ++i) items.emplace_back(c.keys[i], std::to_string(i));
    Heap<Item> heap(static_cast<int>(items.size()));
    for (Item& item : items) heap.Add(&item);
    EXPECT_EQ(Drain(heap), c.removed);
}

INSTANTIATE_TEST_SUITE_P(Heap, HeapOrder,
                         ::testing::Values(
                             // Plain ordering, whatever the insertion order.
                             OrderCase{{3, 9, 1, 7, 5}, {"1", "3", "4", "0", "2"}},
                             // A later equal item stays below the earlier one.
                             OrderCase{{5, 5}, {"0", "1"}},
                             // Sifting down picks the left child when both children tie, so the
                             // earlier of the two equal fives comes out first.
                             OrderCase{{9, 5, 5, 1}, {"0", "1", "2", "3"}},
                             // Sifting up stops at an equal parent.
                             OrderCase{{4, 2, 4}, {"0", "2", "1"}}));

TEST(Heap, UpdateItemLiftsAnImprovedItemAtOnce)
{
    Item a(8, "a"), b(6, "b"), c(4, "c"), d(2, "d");
    Heap<Item> heap(4);
    for (Item* item : {&a, &b, &c, &d}) heap.Add(item);

    d.key = 10;
    heap.UpdateItem(&d);

    EXPECT_EQ(d.HeapIndex(), 0);
    EXPECT_EQ(Drain(heap), (std::vector<std::string>{"d", "a", "b", "c"}));
}

TEST(Heap, ContainsFollowsAdditionsAndRemovals)
{
    Item a(1, "a"), b(2, "b"), outsider(3, "outsider");
    Heap<Item> heap(2);
    heap.Add(&a);
    heap.Add(&b);
    EXPECT_TRUE(heap.Contains(&a));
    EXPECT_TRUE(heap.Contains(&b));
    EXPECT_FALSE(heap.Contains(&outsider));

    EXPECT_EQ(heap.RemoveFirst(), &b);
    EXPECT_FALSE(heap.Contains(&b));
    EXPECT_TRUE(heap.Contains(&a));

    // The last item out keeps slot 0 as its index, and slot 0 still points at it.
    EXPECT_EQ(heap.RemoveFirst(), &a);
    EXPECT_FALSE(heap.Contains(&a));
}

TEST(Heap, RefusesToOverfillOrUnderflow)
{
    Item a(1, "a"), b(2, "b");
    Heap<Item> heap(1);
    heap.Add(&a);
    EXPECT_THROW(heap.Add(&b), std::length_error);
    heap.RemoveFirst();
    EXPECT_THROW(heap.RemoveFirst(), std::out_of_range);
}

} // namespace
} // namespace Velk::Pathfinding
