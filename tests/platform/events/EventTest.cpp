/*
 * Checks the two callback lists, Event and Delegate: call order, changes made while a call is
 * running, and entries bound to an owner object. An owned entry keeps being called after Destroy
 * and drops out only when the sweep in Step has removed its owner. Event hands its arguments to
 * every listener, while Delegate also returns a result, that of the last entry called.
 */
#include "support/EngineFixture.h"

#include "platform/events/Delegate.h"
#include "platform/events/Event.h"

namespace Engine::Testing {
namespace {

class EventTest : public EngineFixture {};

TEST_F(EventTest, InvokesInOrderAndSkipsDestroyedOwners)
{
    Event<int> ev;
    std::vector<std::string> got;
    GameObject* owner = Make("Owner");
    ev.AddListener([&](int v) { got.push_back("a" + std::to_string(v)); });
    ev.AddListener(*owner, [&](int v) { got.push_back("owned" + std::to_string(v)); });
    ev.AddListener([&](int v) { got.push_back("c" + std::to_string(v)); });
    ev.Invoke(1);
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "owned1", "c1"}));

    got.clear();
    Object::Destroy(owner);
    ev.Invoke(2);
    EXPECT_EQ(got, (std::vector<std::string>{"a2", "owned2", "c2"})) << "the owner exists until the sweep";
    Step();
    got.clear();
    ev.Invoke(3);
    EXPECT_EQ(got, (std::vector<std::string>{"a3", "c3"}));
    // The dead owner's listener is no longer counted either: two of three remain.
    EXPECT_EQ(ev.GetListenerCount(), 2);
}

TEST_F(EventTest, ListenersAddedDuringInvokeWaitForTheNextOne)
{
    Event<> ev;
    int calls = 0;
    ev.AddListener([&] {
        ++calls;
        // Each run of the outer listener adds another one. The first Invoke gives 1; the second
        // adds 1 from the outer listener and 10 from the one added before, making 12, while the
        // newest waits.
        ev.AddListener([&] { calls += 10; });
    });
    ev.Invoke();
    EXPECT_EQ(calls, 1);
    ev.Invoke();
    EXPECT_EQ(calls, 12);
}

TEST_F(EventTest, EveryListenerSeesTheCallersValueItself)
{
    // Values are handed on by reference: no listener works on a copy, and a listener that takes
    // its own copy gets the same contents.
    Event<std::string> ev;
    const std::string value(80, 'x'); // beyond any in-place string storage
    // Addresses are stored rather than contents, since an equal copy would pass a comparison by
    // value.
    std::vector<const std::string*> seen;
    std::string copied;
    ev.AddListener([&](const std::string& s) { seen.push_back(&s); });
    ev.AddListener([&](std::string s) { copied = std::move(s); });
    ev.AddListener([&](const std::string& s) { seen.push_back(&s); });
    ev.Invoke(value);
    EXPECT_EQ(seen, (std::vector<const std::string*>{&value, &value}));
    EXPECT_EQ(copied, value);

    Event<int, const std::string&> pair;
    int sum = 0;
    pair.AddListener([&](int n, const std::string& s) { sum += n + static_cast<int>(s.size()); });
    pair.Invoke(2, value);
    // The int 2 plus the 80 characters of value.
    EXPECT_EQ(sum, 82);
}

TEST_F(EventTest, DelegateReplaceAppendPrependAndClear)
{
    Delegate<void()> d;
    std::string order;
    EXPECT_FALSE(d) << "an empty delegate is unset";
    d = [&] { order += "A"; };
    d += [&] { order += "B"; };
    d.Prepend([&] { order += "C"; });
    d();
    EXPECT_EQ(order, "CAB");
    // Assignment drops all three earlier entries, where += and Prepend keep them.
    d = [&] { order += "X"; };
    order.clear();
    d();
    EXPECT_EQ(order, "X");
    d.Clear();
    EXPECT_FALSE(d);
}

TEST_F(EventTest, DelegateOwnerBoundEntryIsSkippedOnceItsOwnerIsGone)
{
    Delegate<int(int)> d;
    GameObject* owner = Make();
    d.Add([](int v) { return v + 1; });
    d.Add(*owner, [](int v) { return v * 100; });
    // Both entries receive the original 2, not each other's result: the first gives 3, the second
    // 200, and the last one is returned.
    EXPECT_EQ(d(2), 200) << "the last entry's result";
    Object::Destroy(owner);
    Step();
    // With the owned entry gone, the remaining one is last and its 2 + 1 is the result.
    EXPECT_EQ(d(2), 3);
    EXPECT_EQ(d.Count(), 1);
}

} // namespace
} // namespace Engine::Testing
