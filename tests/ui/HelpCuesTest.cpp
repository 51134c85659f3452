/*
 * Runs the sandbox scene and checks that help cues sit over exactly those units in view that
 * belong to no ship. Each test steps two frames first, then asks the HelpCues component which cue
 * a unit has and which units are cued. Changes to a unit (boarding, hiding, losing its component)
 * are followed by one more frame, because the cues catch up while the engine steps.
 */
#include "support/SandboxFixture.h"

#include "core/Raft.h"
#include "core/Ship.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/HelpCues.h"
#include "units/Unit.h"
#include "units/UnitSystem.h"

#include <string>
#include <vector>

namespace Flotsam::Testing {
namespace {

using Velk::UI::HelpCues;
using Velk::Units::Unit;

class HelpCuesTest : public SandboxFixture {
protected:
    // Runs after the sandbox is loaded but before any frame, so the first step already sees this
    // size; the pixel tolerances below are shares of it.
    HelpCuesTest() { Engine::Screen::SetSize(540, 960); }

    static HelpCues& Cues()
    {
        Engine::GameObject* go = Engine::GameObject::Find("HelpCues");
        EXPECT_NE(go, nullptr) << "the sandbox's canvas has no HelpCues";
        return *go->GetComponent<HelpCues>();
    }
    static Unit* UnitNamed(const char* name)
    {
        // Null means either no such object or an object without a Unit, so callers assert on the
        // result.
        Engine::GameObject* go = Engine::GameObject::Find(name);
        return go != nullptr ? go->GetComponent<Unit>() : nullptr;
    }
    static int ActiveCues()
    {
        int n = 0;
        // Counts by each child's own active flag, so cue objects that are kept but switched off do
        // not count.
        for (const Engine::Transform* child : Cues().transform()->children()) n += child->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(HelpCuesTest, ACastawayCarriesALifeRingAboveItUntilItBoards)
{
    Step(2);
    Unit* castaway = UnitNamed("Castaway1");
    ASSERT_NE(castaway, nullptr);
    ASSERT_TRUE(HelpCues::IsNeutral(*castaway));
    Engine::GameObject* cue = Cues().CueOf(*castaway);
    ASSERT_NE(cue, nullptr) << "no cue over a castaway in view";
    EXPECT_TRUE(cue->activeInHierarchy());
    EXPECT_EQ(cue->GetComponent<Engine::Image>()->sprite(), "help");

    // Over the castaway on screen (perspective leans it a little outwards), not beside it.
    const Engine::Vector3 feet = Engine::Camera::main()->WorldToScreenPoint(castaway->WorldPosition());
    const Engine::Rect box = cue->GetComponent<Engine::RectTransform>()->ScreenRect();
    // Screen y grows upwards. The cue's middle may be 27 pixels off sideways, and its lower edge
    // must be less than 192 pixels above the feet.
    EXPECT_NEAR(box.x + box.width * 0.5f, feet.x, 0.05f * 540.0f);
    EXPECT_GT(box.y, feet.y);
    EXPECT_LT(box.y, feet.y + 0.2f * 960.0f);
    const int before = ActiveCues();
    // One active cue object for each cued unit; the count also serves as the baseline for the
    // boarding below.
    EXPECT_EQ(before, static_cast<int>(Cues().Cued().size()));

    Velk::Core::Ship* player = ShipNamed("Player");
    ASSERT_TRUE(castaway->TryConnectTo(player->GetSystem<Velk::Units::UnitSystem>(), player->Rafts[0].get(), false));
    Step();
    EXPECT_FALSE(HelpCues::IsNeutral(*castaway));
    EXPECT_EQ(Cues().CueOf(*castaway), nullptr) << "a boarded castaway still asks for help";
    // Exactly one fewer: boarding must remove this cue and leave the others alone.
    EXPECT_EQ(ActiveCues(), before - 1);
}

TEST_F(HelpCuesTest, OnlyUnitsOfNoCrewAreCued)
{
    Step(2);
    int crew = 0, neutral = 0;
    for (Engine::GameObject* go : Engine::GameObject::FindGameObjectsWithTag(HelpCues::kUnitTag)) {
        const Unit* unit = go->GetComponent<Unit>();
        ASSERT_NE(unit, nullptr) << go->name << " is tagged as a unit";
        const Velk::Core::Ship* ship = unit->GetComponentInParent<Velk::Core::Ship>();
        const Engine::Vector3 at = Engine::Camera::main()->WorldToViewportPoint(unit->WorldPosition());
        // Viewport coordinates run from 0 to 1 across the screen, and z above 0 means in front of
        // the camera; without that test a point behind it could pass as visible.
        const bool inView = at.z > 0.0f && at.x > 0.0f && at.x < 1.0f && at.y > 0.0f && at.y < 1.0f;
        SCOPED_TRACE(go->name + (ship != nullptr ? " on " + ship->gameObject()->name : std::string(" at sea")));
        if (ship != nullptr) {
            ++crew;
            EXPECT_EQ(Cues().CueOf(*unit), nullptr) << "a ship's crew member is cued as a castaway";
        } else if (inView) {
            // Neutral units out of view are neither counted nor checked.
            ++neutral;
            EXPECT_NE(Cues().CueOf(*unit), nullptr) << "a unit of no crew in view has no cue";
        }
    }
    // The sandbox has crewed ships of both sides, castaways and free gun rafts near the start.
    EXPECT_GT(crew, 0);
    // Without these counts the loop could pass by finding nothing to check.
    EXPECT_GT(neutral, 2);
}

// The cues are matched to the tagged objects frame after frame; an object leaving the list or
// losing its unit must not leave a cue on the wrong unit or on none.
TEST_F(HelpCuesTest, CuesFollowTheUnitsWhenTheTaggedObjectsChange)
{
    Step(2);
    Unit* castaway = UnitNamed("Castaway1");
    ASSERT_NE(castaway, nullptr);
    Engine::GameObject* object = castaway->gameObject();
    // References rather than raw pointers, so that a unit destroyed along the way reads as null in
    // othersCued.
    std::vector<Engine::Ref<Unit>> others;
    for (const Engine::Ref<Unit>& cued : Cues().Cued())
        if (cued.get() != castaway) others.push_back(cued);
    ASSERT_EQ(others.size() + 1, Cues().Cued().size()) << "Castaway1 is in view and cued";
    // With no other units, othersCued would be true whatever happened.
    ASSERT_FALSE(others.empty());
    auto othersCued = [&] {
        for (const Engine::Ref<Unit>& other : others)
            if (other.get() == nullptr || Cues().CueOf(*other) == nullptr) return false;
        return true;
    };

    // Hiding the object takes it out of the middle of the matching, which is where a cue could
    // slip to a neighbour.
    object->SetActive(false);
    Step();
    EXPECT_EQ(Cues().Cued().size(), others.size()) << "a hidden castaway keeps its cue";
    EXPECT_TRUE(othersCued()) << "the units after the hidden one lost their cues";

    object->SetActive(true);
    Step();
    EXPECT_NE(Cues().CueOf(*castaway), nullptr);
    EXPECT_EQ(Cues().Cued().size(), others.size() + 1);

    // The object stays, tagged and active, without its unit.
    Engine::Object::Destroy(castaway);
    // From here on the castaway pointer must not be used; the checks go through its object, which
    // lives on.
    Step();
    EXPECT_EQ(Cues().Cued().size(), others.size()) << "a destroyed unit is still cued";
    for (const Engine::Ref<Unit>& cued : Cues().Cued()) EXPECT_NE(cued->gameObject(), object);
    EXPECT_TRUE(othersCued());
}

} // namespace
} // namespace Flotsam::Testing
