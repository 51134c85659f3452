/*
 * Exercises the sorting service directly: how records are grouped into lists by priority, how
 * start-up fills the pool and the display slots, and how a selection pass picks targets. A pass is
 * a coroutine that writes its choices to DisplayData and counts them in DisplayCount, one
 * candidate per frame. The tests therefore reset the count, start the pass on the displayer, step
 * frames and read back only the counted slots. Tests that need the pool or slots step one frame
 * first, since start-up runs then.
 */
#include "MarkerFixture.h"

#include "platform/core/Object.h"

#include <vector>

namespace Markers::Testing {
namespace {

class MarkerSortingSystemTest : public MarkerFixture {
protected:
    // Gives one number per list, in list order. An emptied list has no front record to read, so it
    // shows as -999, a value none of the tests use as a priority.
    std::vector<int> FirstPriorities() const
    {
        std::vector<int> out;
        for (const auto& list : service->DatasList) out.push_back(list.empty() ? -999 : list.front().Priority);
        return out;
    }
    // Reads only the first DisplayCount slots. DisplayData is filled with placeholders at
    // start-up, so later slots may hold entries that no pass has chosen.
    std::vector<Engine::Transform*> Chosen() const
    {
        std::vector<Engine::Transform*> out;
        for (int i = 0; i < service->DisplayCount; ++i) out.push_back(service->DisplayData[i].Target.get());
        return out;
    }
    // Enough frames for a pass over every registered record, short of the next display tick.
    void RunPass()
    {
        // Starting from zero makes Chosen() report this pass alone.
        service->DisplayCount = 0;
        display->StartCoroutine(service->UpdateDiplaySet());
        Step(10);
    }
};

TEST_F(MarkerSortingSystemTest, RecordsShareAListPerPriorityAndListsStayHighestFirst)
{
    MakeService(3);
    Engine::Transform* t = Target({});
    service->AddData(Record(t, 1));
    // Same target and priority but another radius: it counts as a separate record, yet joins the
    // same list, which is why the last list holds two at the end.
    service->AddData(Record(t, 1, 5.0f));
    EXPECT_EQ(FirstPriorities(), (std::vector<int>{1}));
    service->AddData(Record(t, 4));
    service->AddData(Record(t, 2));
    EXPECT_EQ(FirstPriorities(), (std::vector<int>{4, 2, 1}));
    EXPECT_EQ(service->DatasList.back().size(), 2u);

    // An emptied list stays, and the next new priority refills it without re-sorting.
    service->RemoveData(Record(t, 2));
    EXPECT_EQ(FirstPriorities(), (std::vector<int>{4, -999, 1}));
    service->AddData(Record(t, 7));
    EXPECT_EQ(FirstPriorities(), (std::vector<int>{4, 7, 1}));
}

TEST_F(MarkerSortingSystemTest, RemovalTakesOnlyTheFirstEqualRecord)
{
    MakeService(3);
    Engine::Transform* t = Target({});
    service->AddData(Record(t, 1));
    service->AddData(Record(t, 1));
    service->RemoveData(Record(t, 1, 3.0f)); // differs in radius: not the same record
    EXPECT_EQ(service->DatasList[0].size(), 2u);
    service->RemoveData(Record(t, 1));
    EXPECT_EQ(service->DatasList[0].size(), 1u);
}

TEST_F(MarkerSortingSystemTest, StartUpFillsPoolAndPlaceholderSlots)
{
    MakeService(3);
    Engine::LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains("init"));
    ASSERT_EQ(pool->Markers.size(), 3u);
    for (const auto& marker : pool->Markers) {
        ASSERT_TRUE(marker);
        EXPECT_FALSE(marker->Enable());
        EXPECT_FALSE(marker->gameObject()->activeSelf());
        EXPECT_EQ(marker->transform()->parent(), pool->transform());
        EXPECT_EQ(marker->transform()->localScale(), Engine::Vector3(1.7f, 1.7f, 1.7f));
    }
    ASSERT_EQ(service->DisplayData.size(), 3u);
    // A placeholder is a record on the centre with priority 0 and radius -1, the same radius that
    // marks a withdrawn record.
    EXPECT_EQ(service->DisplayData[2], Record(center, 0, -1.0f));

    // Asking for no more widgets than the pool holds keeps the same ones.
    const Marker* first = pool->Markers[0].get();
    pool->Init(2);
    pool->Init(3);
    ASSERT_EQ(pool->Markers.size(), 3u);
    EXPECT_EQ(pool->Markers[0].get(), first);
}

TEST_F(MarkerSortingSystemTest, PassPrefersPriorityThenClosenessAndSkipsOutOfRange)
{
    MakeService(3);
    Step();
    Engine::Transform* nearLow = Target({kFar * 0.2f, 0, 0}, "nearLow");
    Engine::Transform* farLow = Target({kFar, 0, 0}, "farLow");
    Engine::Transform* midLow = Target({0, 0, kFar * 0.5f}, "midLow");
    Engine::Transform* farHigh = Target({-kFar, 0, 0}, "farHigh");
    // Only 20 units out and of top priority, so it would win a slot if its radius of 0.1 did not
    // rule it out.
    Engine::Transform* outOfRange = Target({kFar * 0.1f, 0, 0}, "tooFarForItsRadius");
    service->AddData(Record(farLow, 1));
    service->AddData(Record(outOfRange, 5, 0.1f));
    service->AddData(Record(midLow, 1));
    service->AddData(Record(nearLow, 1));
    service->AddData(Record(farHigh, 5));

    RunPass();
    // Three slots for five records: priority 5 goes first although it is 200 units out, then the
    // priority 1 records at 40 and 100. The one at 200 finds no slot left, and the order of adding
    // plays no part.
    EXPECT_EQ(Chosen(), (std::vector<Engine::Transform*>{farHigh, nearLow, midLow}));
}

TEST_F(MarkerSortingSystemTest, DestroyedTargetIsNeverChosenAndSortsBehind)
{
    MakeService(3);
    Step();
    // The doomed target is 1 unit from the centre and the other 200, so closeness alone would put
    // the doomed one first.
    Engine::Transform* gone = Target({1, 0, 0}, "gone");
    Engine::Transform* kept = Target({kFar, 0, 0}, "kept");
    service->AddData(Record(gone, 1));
    service->AddData(Record(kept, 1));
    // Taken while the target lives: afterwards only its handle may be asked about it.
    MarkerData dead = Record(gone, 1);
    Engine::Object::Destroy(gone->gameObject());
    Step();

    MarkerData live = Record(kept, 1);
    Engine::Vector3 pos;
    float dist = 0.0f;
    EXPECT_FALSE(dead.IsAcceptable(camera, pos));
    EXPECT_FALSE(dead.Comapre(camera, live, pos, dist));
    EXPECT_EQ(dead.ScreenRadius, -1.0f) << "a record whose target is gone is marked withdrawn";
    // The comparison is asked both ways round, so a dead record loses whether it is the left or
    // the right operand.
    EXPECT_TRUE(live.Comapre(camera, dead, pos, dist));

    RunPass();
    EXPECT_EQ(Chosen(), (std::vector<Engine::Transform*>{kept}));
    // The kept record was added second; finding it at the front shows that the pass reorders the
    // stored list itself.
    EXPECT_EQ(service->DatasList[0][0].Target.get(), kept);
}

TEST_F(MarkerSortingSystemTest, PassHandlesOneCandidatePerFrameAndStopsWhenSlotsAreFull)
{
    MakeService(2);
    Step();
    // Four acceptable targets, 200 to 800 units out, compete for two slots, so the pass has to
    // stop with candidates left over.
    for (int i = 1; i <= 4; ++i) service->AddData(Record(Target({kFar * static_cast<float>(i), 0, 0}), 1));
    service->DisplayCount = 0;
    display->StartCoroutine(service->UpdateDiplaySet());
    EXPECT_EQ(service->DisplayCount, 1) << "the first step runs at once";
    Step();
    EXPECT_EQ(service->DisplayCount, 2);
    Step(5);
    EXPECT_EQ(service->DisplayCount, 2);
}

TEST_F(MarkerSortingSystemTest, RecordsWithdrawnMidPassDoNotUpsetIt)
{
    // Four slots for three records: the pass cannot end early because the slots are full.
    MakeService(4);
    Step();
    std::vector<MarkerData> records;
    for (int i = 1; i <= 3; ++i) records.push_back(Record(Target({kFar * static_cast<float>(i), 0, 0}), 1));
    for (const auto& r : records) service->AddData(r);
    service->DisplayCount = 0;
    display->StartCoroutine(service->UpdateDiplaySet());
    // The first step has already run inside StartCoroutine and taken the nearest record. These
    // removals shrink the list from three to one while the pass is suspended, so an index or end
    // kept from before would point past the list.
    service->RemoveData(records[1]);
    service->RemoveData(records[2]);
    Step(5);
    EXPECT_EQ(Chosen(), (std::vector<Engine::Transform*>{records[0].Target.get()}));
}

TEST_F(MarkerSortingSystemTest, WithoutServiceRemovalMarksTheRecordWithdrawn)
{
    MakeService(1);
    Step();
    // The pool and displayer sit on the same object and go with it, so the fixture's pointers to
    // them must not be used after this.
    Engine::Object::Destroy(service->gameObject());
    Step();
    ASSERT_EQ(MarkerSortingSystem::Instance(), nullptr);
    MarkerData data = Record(Target({}), 1);
    // With no instance to search, the call changes the caller's own record: its radius goes from
    // 100 to -1.
    MarkerSortingSystem::Remove(data);
    EXPECT_EQ(data.ScreenRadius, -1.0f);
}

} // namespace
} // namespace Markers::Testing
