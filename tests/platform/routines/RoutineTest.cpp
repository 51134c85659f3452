/*
 * Checks when coroutines start, resume and end, by stepping frames and comparing recorded traces
 * and counters. StartCoroutine runs a routine up to its first wait at once, and each Step or
 * RunSeconds then drives the scheduler. Host writes its own frame callbacks into the same trace as
 * the routines, which makes the order within a frame visible. Routines write through references,
 * so what they refer to must outlive them or their last step. Counts follow one pattern: one tick
 * at the start, then one for each frame the routine survives.
 */
#include "support/EngineFixture.h"

#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"

namespace Engine::Testing {
namespace {

class Host : public Behaviour {
public:
    std::vector<std::string> trace;
    void Update() override { trace.push_back("Update"); }
    void LateUpdate() override { trace.push_back("LateUpdate"); }
    void FixedUpdate() override { trace.push_back("Fixed"); }
};

class RoutineTest : public EngineFixture {
protected:
    Host* host = nullptr;
    // The base class is already built here, so objects can be made. The host belongs to its game
    // object, and the fixture keeps a plain pointer that must not be deleted.
    RoutineTest() { host = Make("Host")->AddComponent<Host>(); }
    std::vector<std::string>& trace() { return host->trace; }
};

// Three steps with two waits between them: the first runs at the start, and the routine ends in
// the second frame.
Routine Steps(std::vector<std::string>& t)
{
    t.push_back("first");
    co_await NextFrame{};
    t.push_back("second");
    co_await NextFrame{};
    t.push_back("third");
}

TEST_F(RoutineTest, FirstStepRunsInsideStartCoroutine)
{
    auto handle = host->StartCoroutine(Steps(trace()));
    ASSERT_EQ(trace(), (std::vector<std::string>{"first"}));
    EXPECT_TRUE(handle.IsRunning());
    Step(1, 0.02f);
    EXPECT_EQ(trace(), (std::vector<std::string>{"first", "Fixed", "Update", "second", "LateUpdate"}))
        << "a frame wait resumes after Update and before LateUpdate";
    Step(1, 0.02f);
    EXPECT_EQ(trace().back(), "LateUpdate");
    // The second frame adds Fixed, Update, third and LateUpdate, so the last step sits just before
    // the end. The routine has no wait left and is over in that same frame.
    EXPECT_EQ(trace()[trace().size() - 2], "third");
    EXPECT_FALSE(handle.IsRunning());
}

// Waits twice in the same way, so that one frame must show exactly one "resumed". A scheduler that
// resumed the new wait within the same phase would show two.
Routine Marks(std::vector<std::string>& t, int kind)
{
    for (int i = 0; i < 2; ++i) {
        switch (kind) {
        case 0: co_await WaitForFixedUpdate{}; break;
        case 1: co_await WaitForEndOfFrame{}; break;
        default: co_await NextFrame{}; break;
        }
        t.push_back("resumed");
    }
}

TEST_F(RoutineTest, EachWaitResumesInItsPhase)
{
    struct Case {
        int kind;
        std::vector<std::string> firstFrame;
    };
    const Case cases[] = {
        {0, {"Fixed", "resumed", "Update", "LateUpdate"}},
        {1, {"Fixed", "Update", "LateUpdate", "resumed"}},
        {2, {"Fixed", "Update", "resumed", "LateUpdate"}},
    };
    for (const Case& c : cases) {
        trace().clear();
        host->StartCoroutine(Marks(trace(), c.kind));
        Step(1, 0.02f);
        EXPECT_EQ(trace(), c.firstFrame) << "wait kind " << c.kind;
        // The routine still has its second wait ahead. Left running, it would write into the trace
        // of the next row.
        host->StopAllCoroutines();
    }
}

Routine WaitSeconds(float& doneAt, float s)
{
    WaitForSeconds wait(s);
    co_await wait;
    co_await wait; // a kept wait object measures from each use
    doneAt = Time::time();
}

TEST_F(RoutineTest, WaitForSecondsUsesScaledTimeAndCanBeReused)
{
    float doneAt = -1.0f;
    host->StartCoroutine(WaitSeconds(doneAt, 0.25f));
    // Two waits of 0.25 need 0.5 s. At 0.45 s the routine must still wait, and at 0.55 s it must
    // be done. If the second use of the wait object kept its first start time, it would finish far
    // too early.
    RunSeconds(0.45f, 0.05f);
    EXPECT_LT(doneAt, 0.0f);
    RunSeconds(0.1f, 0.05f);
    // A wait can end only on a frame, so the tolerance is one frame of 0.05 s plus a little for
    // rounding.
    EXPECT_NEAR(doneAt, 0.5f, 0.051f);

    doneAt = -1.0f;
    Time::SetTimeScale(0.5f);
    float start = Time::time();
    host->StartCoroutine(WaitSeconds(doneAt, 0.25f));
    RunSeconds(0.9f, 0.05f);
    EXPECT_LT(doneAt, 0.0f) << "half speed: 0.9 s of frames is 0.45 s of game time";
    // Brings the frames to 1.1 s, which at half speed is 0.55 s of game time, past the 0.5 s
    // needed.
    RunSeconds(0.2f, 0.05f);
    EXPECT_NEAR(doneAt - start, 0.5f, 0.051f);
}

Routine Realtime(bool& done)
{
    co_await WaitForSecondsRealtime{0.3f};
    done = true;
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale)
{
    bool done = false;
    // At scale 0 game time stands still, so a scaled wait would never end. The real-time one is
    // checked on both sides of its 0.3 s, at 0.25 and 0.35.
    Time::SetTimeScale(0.0f);
    host->StartCoroutine(Realtime(done));
    RunSeconds(0.25f, 0.05f);
    EXPECT_FALSE(done);
    RunSeconds(0.1f, 0.05f);
    EXPECT_TRUE(done);
}

// Counts before it waits, so starting alone gives 1 and n frames give n + 1.
Routine Forever(int& ticks)
{
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, StopCoroutineAndStopAll)
{
    int a = 0, b = 0;
    auto ha = host->StartCoroutine(Forever(a));
    host->StartCoroutine(Forever(b));
    Step(2);
    host->StopCoroutine(ha);
    Step(2);
    // Routine a has its start and two frames, 1 + 2 = 3. Routine b also gets the two frames after
    // the stop, 1 + 4 = 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    host->StopAllCoroutines();
    Step(2);
    EXPECT_EQ(b, 5);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndDestructionKillsThem)
{
    int ticks = 0;
    host->StartCoroutine(Forever(ticks));
    host->gameObject()->SetActive(false);
    Step(3);
    host->gameObject()->SetActive(true);
    Step(3);
    EXPECT_EQ(ticks, 1) << "a routine does not come back with its object";

    Host* other = Make("Other")->AddComponent<Host>();
    int otherTicks = 0;
    other->StartCoroutine(Forever(otherTicks));
    Object::Destroy(other->gameObject());
    Step(3);
    // One tick at the start and one in the frame of the destruction make 2, since Destroy takes
    // effect late in that frame.
    EXPECT_EQ(otherTicks, 2) << "it runs until the sweep of its frame, then dies";
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFailsWithALogLine)
{
    LogCapture capture;
    host->gameObject()->SetActive(false);
    int ticks = 0;
    auto h = host->StartCoroutine(Forever(ticks));
    EXPECT_FALSE(h);
    // The count is 0, not 1, so the body did not even run up to its first wait.
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "inactive"));
}

Routine Child(std::vector<std::string>& t)
{
    t.push_back("child-1");
    co_await NextFrame{};
    t.push_back("child-2");
}

Routine Parent(std::vector<std::string>& t)
{
    t.push_back("parent-1");
    // The child starts within this await, without a frame in between, and the parent resumes in
    // the very frame in which the child ends.
    co_await Child(t);
    t.push_back("parent-2");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn)
{
    std::vector<std::string> t;
    host->StartCoroutine(Parent(t));
    EXPECT_EQ(t, (std::vector<std::string>{"parent-1", "child-1"}));
    Step();
    EXPECT_EQ(t, (std::vector<std::string>{"parent-1", "child-1", "child-2", "parent-2"}));
}

Routine Throws()
{
    // The wait moves the throw out of StartCoroutine and into a step run by the scheduler, which
    // must catch it and end the routine.
    co_await NextFrame{};
    throw std::runtime_error("routine broke");
}

TEST_F(RoutineTest, AnExceptionInALaterStepIsLogged)
{
    LogCapture capture;
    auto h = host->StartCoroutine(Throws());
    Step();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "routine broke"));
}

class SelfStopper : public Behaviour {
public:
    int ticks = 0;
    Routine Body()
    {
        ++ticks;
        co_await NextFrame{};
        ++ticks;
        // The stop cannot cut off a body in mid-run: it goes on to the next wait and is not
        // resumed from there. So ticks ends at 2.
        gameObject()->SetActive(false); // stops this very routine while it runs
        co_await NextFrame{};
        ++ticks;
    }
};

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsSafely)
{
    auto* s = Make("S")->AddComponent<SelfStopper>();
    s->StartCoroutine(s->Body());
    Step(3);
    EXPECT_EQ(s->ticks, 2);
}

TEST_F(RoutineTest, InvokeRunsAfterItsDelayUnlessTheBehaviourIsGone)
{
    // Each callback adds a different amount, 1, 10 or 100, so the sum shows which of them ran.
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.1f);
    Host* doomed = Make("Doomed")->AddComponent<Host>();
    doomed->Invoke([&] { calls += 100; }, 0.1f);
    Object::Destroy(doomed->gameObject());
    RunSeconds(0.05f, 0.025f);
    EXPECT_EQ(calls, 0);
    RunSeconds(0.1f, 0.025f);
    EXPECT_EQ(calls, 1) << "the destroyed behaviour's call never runs";

    host->Invoke([&] { calls += 10; }, 0.05f);
    host->CancelInvoke();
    RunSeconds(0.2f);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, StoppingOneBehavioursRoutinesLeavesEveryOtherRunning)
{
    // Routines of several owners interleaved in the scheduler, some of them finished and gone
    // already, so that an owner's own list must track starts, ends and stops exactly.
    Host* other = Make("Other")->AddComponent<Host>();
    int mine = 0, theirs = 0, shortLived = 0;
    host->StartCoroutine(Forever(mine));
    // These end in the second frame, between two endless routines of the same host. Their removal
    // must not upset the records kept for the others.
    for (int i = 0; i < 3; ++i) host->StartCoroutine(Steps(trace()));
    other->StartCoroutine(Forever(theirs));
    auto finishing = other->StartCoroutine(Steps(other->trace));
    host->StartCoroutine(Forever(shortLived));
    Step(3); // the Steps routines end and leave the scheduler
    EXPECT_FALSE(finishing.IsRunning());

    host->gameObject()->SetActive(false);
    Step(2);
    // Start plus three frames gives 4 for both of the host's counters, and the two inactive frames
    // add nothing. The other object has 1 + 3 + 2 = 6.
    EXPECT_EQ(mine, 4);
    EXPECT_EQ(shortLived, 4);
    EXPECT_EQ(theirs, 6) << "deactivating one object stops none of another's routines";

    host->gameObject()->SetActive(true);
    host->StartCoroutine(Forever(mine));
    other->StopAllCoroutines();
    Step(2);
    // The new routine goes on counting in the same variable: 4, plus 1 at its start, plus 2
    // frames, is 7.
    EXPECT_EQ(mine, 7) << "a routine started after the stop runs";
    EXPECT_EQ(theirs, 6);
}

TEST_F(RoutineTest, CancelInvokeStillCancelsAfterEarlierCallsRan)
{
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.05f);
    // Still pending at 0.1 s, when the first call has already run. The cancel must find it
    // although the list of calls has changed since.
    host->Invoke([&] { calls += 10; }, 0.5f);
    RunSeconds(0.1f, 0.025f);
    EXPECT_EQ(calls, 1);
    host->CancelInvoke();
    host->Invoke([&] { calls += 100; }, 0.05f);
    host->CancelInvoke();
    // Runs past both due times, so a call that had only been delayed would show up in the sum.
    RunSeconds(1.0f, 0.025f);
    EXPECT_EQ(calls, 1) << "both pending calls were cancelled";

    host->Invoke([&] { calls += 1000; }, 0.05f);
    RunSeconds(0.1f, 0.025f);
    EXPECT_EQ(calls, 1001) << "a call made after the cancel runs";
}

} // namespace
} // namespace Engine::Testing
