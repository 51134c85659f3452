#include "WorldFixture.h"

#include "core/ShipCensus.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraFraming.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/camera/Screen.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

#include <algorithm>

namespace Velk::World {
namespace {

// The player's authored ship under a rig set up as the game scene's (portrait screen, 50 degree
// view, looking down at 60 degrees): as it grows to 16 rafts and fights, every deck corner of it
// and of its opponent stays on screen, and the camera glides there.
class ShipFramingTest : public Testing::WorldFixture {
protected:
    ShipFramingTest()
    {
        Engine::Screen::SetSize(540, 960);
        Engine::GameObject* rig = Make("CameraRig");
        group = rig->AddComponent<Engine::CameraTargetGroup>();
        framing = rig->AddComponent<Engine::CameraFraming>();
        framing->angles = {60.0f, 0.0f, 0.0f};
        framing->padding = 1.3f;
        framing->damping = 0.4f;
        rig->transform()->SetPosition({0.0f, 20.0f, -11.5f});
        rig->transform()->SetRotation(Engine::Quaternion::Euler(60.0f, 0.0f, 0.0f));
        Engine::GameObject* view = Make("Main Camera");
        view->transform()->SetParent(rig->transform(), false);
        camera = view->AddComponent<Engine::Camera>();
        camera->fieldOfView = 50.0f;

        Core::MovementSystem::GlobalLock = false;
        Core::MovementSystem::AreaSize = 1000.0f;
        player = Spawn("Ships/PlayerShip", {0, 0, 0})->GetComponent<Core::Ship>();
        Step();
    }

    static Engine::GameObject* Spawn(const char* path, const Engine::Vector3& at)
    {
        return Engine::Instantiate(Engine::Resources::LoadTemplate(path), at, Engine::Quaternion::identity());
    }

    // Joins free rafts to `ship`, each on the side of the last one that points along `step`
    // (a straight line is the hardest shape to fit on a narrow screen).
    static void GrowInALine(Core::Ship* ship, int rafts, const Engine::Vector3& step)
    {
        Core::Raft* last = ship->Rafts.back().get();
        for (int i = 1; i < rafts; ++i) {
            auto* debris = Spawn("Rafts/Raft", last->WorldPosition() + step)->GetComponent<Core::Raft>();
            ship->OnRaftConnect(last, debris);
            last = debris;
        }
    }

    // The share of deck corners of `ship` that project inside the picture.
    float CornersInView(const Core::Ship& ship) const
    {
        int inside = 0, total = 0;
        Core::ShipCensus::ForEachRaft(ship, [&](const Core::Raft& raft) {
            for (float dx : {-kHalfDeck, kHalfDeck})
                for (float dz : {-kHalfDeck, kHalfDeck}) {
                    const Engine::Vector3 v = camera->WorldToViewportPoint(raft.WorldPosition() + Engine::Vector3(dx, 0.0f, dz));
                    ++total;
                    if (v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f) ++inside;
                }
        });
        return total == 0 ? 0.0f : static_cast<float>(inside) / static_cast<float>(total);
    }

    // How the camera moved over some frames, as shares of its distance to what it frames (so a
    // figure means the same on screen whatever the zoom).
    struct Motion {
        float largestStep = 0.0f;   // the most it moved in one frame
        float largestChange = 0.0f; // the most one frame's move differed from the last one's
        void Add(const Motion& m)
        {
            largestStep = std::max(largestStep, m.largestStep);
            largestChange = std::max(largestChange, m.largestChange);
        }
    };
    Motion Run(float seconds)
    {
        Motion m;
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            const Engine::Vector3 before = camera->transform()->position();
            Step();
            const Engine::Vector3 move = camera->transform()->position() - before;
            const float distance = Engine::Vector3::Distance(camera->transform()->position(), group->BoundingSphere().position);
            m.largestStep = std::max(m.largestStep, move.magnitude() / distance);
            m.largestChange = std::max(m.largestChange, (move - lastMove_).magnitude() / distance);
            lastMove_ = move;
        }
        return m;
    }

    static constexpr float kHalfDeck = 1.15f;

    Engine::CameraTargetGroup* group = nullptr;
    Engine::CameraFraming* framing = nullptr;
    Engine::Camera* camera = nullptr;
    Core::Ship* player = nullptr;

private:
    Engine::Vector3 lastMove_;
};

TEST_F(ShipFramingTest, TheShipIsFollowedBeforeItsFirstJoin)
{
    player->transform()->SetPosition({30.0f, 0.0f, 20.0f});
    Run(3.0f);
    EXPECT_FLOAT_EQ(CornersInView(*player), 1.0f);
}

TEST_F(ShipFramingTest, ASixteenRaftLineStaysWholeOnScreenAndSoDoesWhatGrowsFromIt)
{
    GrowInALine(player, 16, {2.0f, 0, 0}); // across the narrow screen
    Run(3.0f);
    EXPECT_FLOAT_EQ(CornersInView(*player), 1.0f);

    GrowInALine(player, 16, {0, 0, 2.0f}); // and on into an L of 31 rafts
    Run(3.0f);
    ASSERT_EQ(Core::ShipCensus::Rafts(*player), 31);
    EXPECT_FLOAT_EQ(CornersInView(*player), 1.0f);
}

TEST_F(ShipFramingTest, BothShipsOfABattleStayWholeOnScreen)
{
    // The opponent's rafts reach away from the player: its root alone would leave its far end out.
    GrowInALine(player, 6, {2.0f, 0, 0});
    Core::Ship* enemy = Spawn("Ships/EnemyShip", {-8.0f, 0, 6.0f})->GetComponent<Core::Ship>();
    Step();
    GrowInALine(enemy, 12, {-2.0f, 0, 0});
    ASSERT_EQ(Core::ShipCensus::Rafts(*enemy), 12);
    Run(2.0f);

    BattleOf(player)->StartBattle(BattleOf(enemy));
    Run(3.0f);
    EXPECT_FLOAT_EQ(CornersInView(*player), 1.0f);
    EXPECT_FLOAT_EQ(CornersInView(*enemy), 1.0f);
}

TEST_F(ShipFramingTest, GrowingAndFightingMoveTheCameraSmoothly)
{
    Run(2.0f); // from the authored pose onto the ship
    Motion growing, fighting;
    // One raft joins every quarter of a second, then a battle starts and ends.
    Core::Raft* last = player->Rafts.back().get();
    for (int i = 1; i < 16; ++i) {
        auto* debris = Spawn("Rafts/Raft", last->WorldPosition() + Engine::Vector3(0, 0, 2.0f))->GetComponent<Core::Raft>();
        player->OnRaftConnect(last, debris);
        last = debris;
        growing.Add(Run(0.25f));
    }
    growing.Add(Run(2.0f));
    Core::Ship* enemy = Spawn("Ships/EnemyShip", {25.0f, 0, 0})->GetComponent<Core::Ship>();
    Step();
    BattleOf(player)->StartBattle(BattleOf(enemy));
    fighting.Add(Run(2.0f));
    BattleOf(player)->EndBattle(BattleOf(enemy));
    fighting.Add(Run(2.0f));
    for (const Motion& m : {growing, fighting}) {
        EXPECT_LT(m.largestStep, 0.02f);
        EXPECT_LT(m.largestChange, 0.003f) << "the camera's speed jumped";
    }
    EXPECT_GT(growing.largestStep, 0.0f);
}

} // namespace
} // namespace Velk::World
