/*
 * Checks how a marker component puts its record into the sorting service's lists and takes it out
 * again, and what that does to the widgets on display. The tests build the service first, attach a
 * component, fill in its Data and then step frames, because registration happens on the
 * component's first frame. Longer runs let display ticks pick targets and hand them to pooled
 * widgets.
 */
#include "MarkerFixture.h"

#include "platform/core/Object.h"

namespace Markers::Testing {
namespace {

class MarkerComponentTest : public MarkerFixture {
protected:
    std::size_t Registered() const
    {
        std::size_t n = 0;
        for (const auto& list : service->DatasList) n += list.size();
        return n;
    }
};

TEST_F(MarkerComponentTest, RegistersOnFirstFrameAndWithdrawsOnDisableAndDestroy)
{
    MakeService(2);
    Engine::Transform* raft = Target({kFar, 0, 0}, "Raft");
    auto* marked = raft->gameObject()->AddComponent<MarkerComponent>();
    marked->Data = Record(raft, 2);
    EXPECT_EQ(Registered(), 0u);
    Step();
    EXPECT_EQ(Registered(), 1u);

    marked->SetEnabled(false);
    EXPECT_EQ(Registered(), 0u);
    marked->SetEnabled(true);
    Step();
    EXPECT_EQ(Registered(), 0u) << "enabling again does not register again";
    marked->Add();
    EXPECT_EQ(Registered(), 1u);

    // The explicit Add() above put the record back, so the drop to zero here comes from the
    // destruction and not from the earlier disable.
    Engine::Object::Destroy(raft->gameObject());
    Step();
    EXPECT_EQ(Registered(), 0u);
}

TEST_F(MarkerComponentTest, DisplayTicksShowChosenOffScreenTargetsOnly)
{
    MakeService(2);
    // Two widgets serve two records of equal priority, so a lack of slots cannot explain why only
    // one stays shown. Far lies 200 units out, Near about 0.7 from the screen centre.
    Engine::Transform* far = Target({kFar, 0, 0}, "Far");
    Engine::Transform* near = Target({0.5f, 0, 0.5f}, "Near");
    for (Engine::Transform* t : {far, near}) t->gameObject()->AddComponent<MarkerComponent>()->Data = Record(t, 1);
    RunSeconds(2.2f);

    int shown = 0;
    for (const auto& marker : pool->Markers) {
        ASSERT_TRUE(marker);
        if (!marker->Enable()) continue;
        ++shown;
        EXPECT_EQ(marker->Data().Target.get(), far);
    }
    EXPECT_EQ(shown, 1) << "the off-screen target holds a widget; the one in view has faded out";
}

TEST_F(MarkerComponentTest, WithdrawnTargetLosesItsWidgetAtTheNextTick)
{
    MakeService(1);
    Engine::Transform* far = Target({kFar, 0, 0}, "Far");
    auto* marked = far->gameObject()->AddComponent<MarkerComponent>();
    marked->Data = Record(far, 1);
    RunSeconds(1.2f);
    ASSERT_EQ(pool->Markers.size(), 1u);
    ASSERT_TRUE(pool->Markers[0]->Enable());
    Engine::Object::Destroy(far->gameObject());
    RunSeconds(1.2f);
    EXPECT_FALSE(pool->Markers[0]->Enable());
}

TEST_F(MarkerComponentTest, RecordPointingAtAnotherObjectIsStillRemovedAfterThatObjectIsGone)
{
    MakeService(1);
    Engine::Transform* chest = Target({kFar, 0, 0}, "Chest");
    // The component sits on the holder while its record points at the chest, so destroying the
    // chest leaves the component alive and its record registered.
    Engine::GameObject* holder = Make("Holder");
    auto* marked = holder->AddComponent<MarkerComponent>();
    marked->Data = Record(chest, 1);
    Step();
    Engine::Object::Destroy(chest->gameObject());
    RunSeconds(1.2f); // selection passes run over the dead record
    Engine::Object::Destroy(holder);
    Step();
    EXPECT_EQ(Registered(), 0u);
}

} // namespace
} // namespace Markers::Testing
