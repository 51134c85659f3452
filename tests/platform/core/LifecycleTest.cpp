/*
 * Drives a scene frame by frame and checks which lifecycle callbacks run and in what order, when
 * destroyed objects vanish, and how fixed steps follow frame time. A RecordingBehaviour writes
 * callback names to a log kept by the fixture; a test changes objects, advances frames with Step
 * and compares what Take returns with an expected list. Since Take empties the log, each
 * comparison covers just the calls since the previous one, so the order of changes, steps and
 * Takes is part of every test. Small local behaviours stand in where a counter, a throw or a spawn
 * is needed.
 */
#include "support/EngineFixture.h"

#include "platform/core/Ref.h"

namespace Engine::Testing {
namespace {

class LifecycleTest : public EngineFixture {
protected:
    std::vector<std::string> Take() { return TakeCalls(); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, CallbacksFollowTheFrameOrder)
{
    // One frame of 0.02 s holds exactly one fixed step.
    GameObject* go = Make("A");
    go->AddComponent<RecordingBehaviour>();
    EXPECT_EQ(Take(), (Calls{"Awake", "OnEnable"})) << "creation";

    Step(1, 0.02f);
    EXPECT_EQ(Take(), (Calls{"Start", "FixedUpdate", "Update", "LateUpdate"})) << "first frame";

    // Half a step of time is only stored, so this frame has no FixedUpdate; the next 0.01 s brings
    // the sum to 0.02 and releases one.
    Step(1, 0.01f);
    EXPECT_EQ(Take(), (Calls{"Update", "LateUpdate"})) << "a frame shorter than a step";
    Step(1, 0.01f);
    EXPECT_EQ(Take(), (Calls{"FixedUpdate", "Update", "LateUpdate"})) << "the accumulator completes a step";

    go->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"OnDisable"})) << "deactivation";
    Step(3, 0.02f);
    EXPECT_TRUE(Take().empty()) << "an inactive object gets no callbacks";

    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"OnEnable"})) << "reactivation does not wake or start again";

    Object::Destroy(go);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the sweep";
    // A marked object still gets its full set of frame callbacks; OnDisable and OnDestroy come
    // last because the sweep runs after LateUpdate.
    Step(1, 0.02f);
    EXPECT_EQ(Take(), (Calls{"FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"})) << "the sweep";
    Step(1, 0.02f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation)
{
    GameObject* parent = Make("P");
    parent->SetActive(false);
    // The child is created at the top and moved under the inactive parent before it gets its
    // component. Adding the component first would wake it at once and the log would not be empty.
    GameObject* child = Make("C");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<RecordingBehaviour>();
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"Awake", "OnEnable"}));
    Step(1, 0.02f);
    EXPECT_EQ(Take().front(), "Start");
}

// Records how many RecordingBehaviours are reachable at the moment of its own Awake. The initial 0
// means an Awake that never ran fails the test as well.
class ChildCounter : public Behaviour {
public:
    std::size_t seenAtAwake = 0;
    void Awake() override { seenAtAwake = GetComponentsInChildren<RecordingBehaviour>().size(); }
};

TEST_F(LifecycleTest, AnAwakeThatLooksDownTheTreeSeesItsActiveChildren)
{
    // As when a template is built or a branch is switched on: every object is active before any wakes.
    GameObject* parent = Make("P");
    parent->SetActive(false);
    // Added while the parent is inactive, so its Awake is held back until SetActive(true) below,
    // when both children are in place.
    auto* counter = parent->AddComponent<ChildCounter>();
    for (int i = 0; i < 2; ++i) {
        GameObject* child = Make("C");
        child->transform()->SetParent(parent->transform());
        child->AddComponent<RecordingBehaviour>();
    }
    parent->SetActive(true);
    EXPECT_EQ(counter->seenAtAwake, 2u);
}

TEST_F(LifecycleTest, DisabledBehaviourStartsOnlyWhenEnabled)
{
    GameObject* go = Make();
    auto* b = go->AddComponent<RecordingBehaviour>();
    b->SetEnabled(false);
    // Drops what creation and disabling recorded, so the next check sees the two disabled frames
    // alone.
    Take();
    Step(2, 0.02f);
    EXPECT_EQ(Take(), (Calls{})) << "Start waits until the behaviour is enabled";
    b->SetEnabled(true);
    Step(1, 0.02f);
    EXPECT_EQ(Take(), (Calls{"OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

class Spawner : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    bool spawned = false;
    void Update() override
    {
        // Limits the spawning to one object; a second one in the next frame would add its own
        // Awake and OnEnable to the log.
        if (spawned) return;
        spawned = true;
        auto* r = GameObject::Create("Spawned")->AddComponent<RecordingBehaviour>();
        // The label is set after AddComponent has returned, so Awake and OnEnable are logged
        // without a prefix and only later calls read "S.Start" and so on.
        r->label = "S";
    }
};

TEST_F(LifecycleTest, ObjectCreatedDuringAPassGetsCallbacksFromTheNextFrame)
{
    Make()->AddComponent<Spawner>();
    Step(1, 0.02f);
    EXPECT_EQ(Take(), (Calls{"Awake", "OnEnable"})) << "woken at creation, inside the pass";
    Step(1, 0.02f);
    EXPECT_EQ(Take(), (Calls{"S.Start", "S.FixedUpdate", "S.Update", "S.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheSweep)
{
    GameObject* parent = Make("P");
    GameObject* child = Make("C");
    child->transform()->SetParent(parent->transform());
    auto* b = child->AddComponent<RecordingBehaviour>();
    // A Ref turns false once its object has been swept, which lets the test ask about parent and
    // child after the raw pointers are no longer valid.
    Ref<GameObject> parentRef(parent);
    Ref<RecordingBehaviour> childRef(b);
    Object::Destroy(parent);
    EXPECT_TRUE(parentRef) << "still exists until the end of the frame";
    EXPECT_TRUE(childRef);
    EXPECT_EQ(parent->transform()->childCount(), 1);
    Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_EQ(scene->ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyUsesScaledTime)
{
    GameObject* go = Make();
    Ref<GameObject> ref(go);
    Object::Destroy(go, 0.5f);
    // Nine frames reach 0.45 s, short of the 0.5 s delay; two more reach 0.55 s. Staying a frame
    // clear on both sides keeps float rounding from deciding the result.
    RunSeconds(0.45f, 0.05f);
    EXPECT_TRUE(ref);
    RunSeconds(0.1f, 0.05f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject)
{
    GameObject* go = Make();
    auto* b = go->AddComponent<RecordingBehaviour>();
    Ref<RecordingBehaviour> ref(b);
    Take();
    Object::Destroy(b);
    // The component lives through this frame like a destroyed object would, so it even gets its
    // first Start before OnDisable and OnDestroy.
    Step(1, 0.02f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<RecordingBehaviour>(), nullptr);
    EXPECT_EQ(Take(), (Calls{"Start", "FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
}

class Thrower : public Behaviour {
public:
    int updates = 0;
    void Update() override
    {
        // Counted before the throw, so the number shows how often Update was entered: a throwing
        // behaviour is called again in the next frame.
        ++updates;
        throw std::runtime_error("boom");
    }
};

TEST_F(LifecycleTest, AnExceptionInUpdateIsLoggedAndTheFrameGoesOn)
{
    LogCapture capture;
    auto* t = Make("Bad")->AddComponent<Thrower>();
    Make("Good")->AddComponent<RecordingBehaviour>();
    Take();
    Step(2, 0.02f);
    EXPECT_EQ(t->updates, 2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Update of"));
    EXPECT_TRUE(capture.Contains("boom"));
    // Read straight from the log, which still holds both frames: the recording behaviour on the
    // other object was updated in each of them.
    EXPECT_EQ(std::count(callLog.begin(), callLog.end(), "Update"), 2);
}

TEST_F(LifecycleTest, FixedStepsAreCappedPerFrame)
{
    // A 1 s hitch feeds at most 0.333 s of fixed steps: 16 steps of 0.02 s.
    int steps = 0;
    struct Counter : Behaviour {
        int* n = nullptr;
        void FixedUpdate() override { ++*n; }
    };
    // The pointer must be set before the first Step, because FixedUpdate writes through it
    // unchecked.
    Make()->AddComponent<Counter>()->n = &steps;
    Step(1, 1.0f);
    EXPECT_EQ(steps, 16);
    // The cap applies to the fixed steps alone; the frame's delta time still reports the whole
    // second.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f);
}

TEST_F(LifecycleTest, TimeScaleScalesFixedSteps)
{
    int steps = 0;
    struct Counter : Behaviour {
        int* n = nullptr;
        void FixedUpdate() override { ++*n; }
    };
    Make()->AddComponent<Counter>()->n = &steps;
    Time::SetTimeScale(0.5f);
    // Ten frames give 0.2 s of real time and, at half scale, 0.1 s of game time: five fixed steps
    // of 0.02 s.
    Step(10, 0.02f);
    EXPECT_EQ(steps, 5);
    EXPECT_NEAR(Time::time(), 0.1f, 1e-5f);
    EXPECT_NEAR(Time::unscaledTime(), 0.2f, 1e-5f);
}

} // namespace
} // namespace Engine::Testing
