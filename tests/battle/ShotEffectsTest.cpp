#include "BattleFixture.h"

#include "battle/ShotEffects.h"
#include "platform/animation/Animator.h"
#include "units/Infantry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Velk::Battle::Testing {
namespace {

class ShotEffectsTest : public BattleFixture {};

// The effect keeps its unit and the animator's "Shoot" between frames: it must still fire only
// while "Shoot" is on, see "Shoot" set after its first look, and follow a new animator or the
// unit's loss instead of reading what it found first.
TEST_F(ShotEffectsTest, FiresOnlyWhileTheCurrentAnimatorSaysShoot)
{
    Units::Unit* shooter = MakeUnit({0.0f, 0.0f, 0.0f});
    Units::Unit* target = MakeUnit({4.0f, 0.0f, 0.0f});
    for (Units::Unit* u : {shooter, target}) {
        u->SetMaxHealty(10.0f);
        u->SetHealty(10.0f);
    }
    shooter->SetCurrentTarget(target);
    auto* effects = shooter->gameObject()->AddComponent<ShotEffects>();

    auto swapAnimator = [&] {
        Engine::Object::Destroy(shooter->UnitAnimator());
        Step();
        shooter->gameObject()->AddComponent<Engine::Animator>();
        shooter->Reset();
    };
    struct Case {
        std::string change;
        std::function<void()> apply;
        bool fires;
    };
    const std::vector<Case> cases = {
        {"\"Shoot\" never set", [] {}, false},
        {"\"Shoot\" set after the first looks", [&] { shooter->UnitAnimator()->SetBool("Shoot", true); }, true},
        {"\"Shoot\" off", [&] { shooter->UnitAnimator()->SetBool("Shoot", false); }, false},
        {"on again", [&] { shooter->UnitAnimator()->SetBool("Shoot", true); }, true},
        {"a new animator without \"Shoot\"", swapAnimator, false},
        {"the new animator shoots", [&] { shooter->UnitAnimator()->SetBool("Shoot", true); }, true},
        {"the unit component gone", [&] { Engine::Object::Destroy(shooter); }, false},
    };
    for (const Case& c : cases) {
        c.apply();
        Step();
        const int before = effects->shots();
        Step(60);
        EXPECT_EQ(effects->shots() > before, c.fires) << c.change << ": " << effects->shots() - before << " shots";
    }
}

} // namespace
} // namespace Velk::Battle::Testing
