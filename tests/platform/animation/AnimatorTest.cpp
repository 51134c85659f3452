/*
 * Checks what the animator remembers: triggers, typed parameters, the state played on each layer,
 * and a bounded history of calls with the oldest first. The fixture supplies one animator on an
 * active object; the tests call it and read the result back directly, without stepping any frames.
 */
#include "platform/animation/Animator.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

class AnimatorTest : public Testing::EngineFixture {
protected:
    Animator* animator = Make("Unit")->AddComponent<Animator>();

    // Reduces the history to names, so that the order of calls can be compared in one expression.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (const auto& c : animator->History()) out.push_back(c.name);
        return out;
    }
};

TEST_F(AnimatorTest, TriggersStaySetUntilResetAndEveryCallIsRecordedInOrder)
{
    animator->SetTrigger("Onboat");
    animator->SetTrigger("Shoot");
    EXPECT_TRUE(animator->IsTriggerSet("Onboat"));
    animator->ResetTrigger("Onboat");
    EXPECT_FALSE(animator->IsTriggerSet("Onboat"));
    EXPECT_TRUE(animator->IsTriggerSet("Shoot"));

    // Two triggers leave three entries, since the reset is recorded as a call and does not erase
    // the one that set the trigger.
    ASSERT_EQ(animator->History().size(), 3u);
    EXPECT_EQ(animator->History()[0].kind, Animator::CallKind::SetTrigger);
    EXPECT_EQ(animator->History()[2].kind, Animator::CallKind::ResetTrigger);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Onboat", "Shoot", "Onboat"}));
}

TEST_F(AnimatorTest, TypedParametersReadBackAndDefaultWhenNeverSet)
{
    EXPECT_FALSE(animator->GetBool("Run"));
    EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
    EXPECT_EQ(animator->GetInteger("Pose"), 0);

    animator->SetBool("Run", true);
    animator->SetFloat("Speed", 2.5f);
    animator->SetInteger("Pose", 3);
    animator->SetBool("Run", false);
    EXPECT_FALSE(animator->GetBool("Run"));
    EXPECT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator->GetInteger("Pose"), 3);
    // The history stores values as floats whatever the parameter type, so setting a bool to false
    // is recorded as 0.
    EXPECT_EQ(animator->History().back().kind, Animator::CallKind::SetBool);
    EXPECT_EQ(animator->History().back().value, 0.0f);
}

TEST_F(AnimatorTest, PlaySetsTheStateOfItsLayerWithMinusOneMeaningTheBase)
{
    auto* go = Make("Dummy");
    go->SetActive(false);
    auto* authored = go->AddComponent<Animator>();
    authored->InitialState = "Idle";
    go->SetActive(true); // Awake runs now, after the field was authored
    EXPECT_EQ(authored->GetCurrentStateName(), "Idle");

    // Naming no layer replaces the authored state on layer 0, while layer 1 keeps a state of its
    // own.
    authored->Play("DummyAnimation");
    authored->Play("Wave", 1);
    EXPECT_EQ(authored->GetCurrentStateName(0), "DummyAnimation");
    EXPECT_EQ(authored->GetCurrentStateName(1), "Wave");
    EXPECT_EQ(authored->GetCurrentStateName(2), "");
    EXPECT_EQ(authored->History().front().layer, 0);
}

TEST_F(AnimatorTest, HistoryKeepsOnlyTheNewestCalls)
{
    // The calls carry the values 0 to limit + 4. Dropping the five oldest leaves 5 at the front
    // and limit + 4 at the back.
    for (std::size_t i = 0; i < Animator::kHistoryLimit + 5; ++i) animator->SetInteger("N", static_cast<int>(i));
    ASSERT_EQ(animator->History().size(), Animator::kHistoryLimit);
    EXPECT_EQ(animator->History().front().value, 5.0f);
    EXPECT_EQ(animator->History().back().value, static_cast<float>(Animator::kHistoryLimit + 4));
}

} // namespace
} // namespace Engine
