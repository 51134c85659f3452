#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Template.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/routines/Routine.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class GameObject;
class Transform;
class Text;
template <class T>
class ComponentFields;
} // namespace Engine
namespace Velk::Core {
class Ship;
}
namespace Velk::World {
class Node;
}

namespace Velk::Balance {

class LevelSetting;
class StageSetting;

// The stage generator: lays a square grid of nodes over the sea for the current stage and builds
// ships on it; its modules (IGeneratorComponent components on the same object) fill the rest.
// Node (x, y) sits at world (2x - N, 0, 2y - N). Everything it creates is parented under its own
// object so the next stage's cleaning finds it; enemy crews are the exception and stand at the
// top level of the scene.
class Generator : public Engine::Behaviour {
public:
    // Levels a generator must hold: the level flow plays level indices 0 ... 4, later ones as
    // the last.
    static constexpr int kLevelCount = 5;
    // Two units between node centres: the raft lattice.
    static constexpr float kNodeSpacing = 2.0f;
    // How far beyond the screen's edges, as a share of its width and height, still counts as seen.
    static constexpr float kViewMargin = 0.1f;
    // Offsets of a ship's scattered rafts from its node, per axis: [-3, 3).
    static constexpr int kScatterMin = -3;
    static constexpr int kScatterMax = 3;
    // Raft placement attempts per unit of ship size.
    static constexpr int kAttemptsPerSize = 3;
    // Nodes nearer than this to a raft of the player's ship get nothing at a stage start: one
    // node spacing and a half keeps a raft-sized box clear of the hull at any heading.
    static constexpr float kPlayerClearance = 1.5f * kNodeSpacing;
    // Debug view: the flat square drawn on each node, and the colour of an empty one.
    static constexpr Engine::Vector3 kGizmoSize{1.75f, 0.0f, 1.75f};
    static constexpr Engine::Color kEmptyGizmo{0.56f, 0.0f, 1.0f, 1.0f};

    int CurrentLevelId = 0;
    int CurrentStageId = 0;
    int CurrentSize = 0;
    // Boss ships of the stage, appended as they are called.
    std::vector<Engine::Ref<Engine::GameObject>> EnemyIslands;
    std::vector<Engine::AssetRef<LevelSetting>> Levels;

    // Nodes still open to random placement, and nodes that have received an object. A node
    // whose object is later picked up does not come back to EmptyNodes.
    std::vector<std::shared_ptr<World::Node>> EmptyNodes;
    std::vector<std::shared_ptr<World::Node>> NonEmptyNodes;

    // The running stage's GameArea, set at stage start.
    inline static float AreaSize = 0.0f;

    // Raised when the boss is called, before any boss ship exists: the start screen shows the
    // boss announcement from here.
    Engine::Event<> OnBossCalled;
    // Raised when a boss ship dies: the level flow binds its win state here.
    Engine::Event<> OnBossDefeated;
    // Raised when the start help's advertisement closes: the start screen starts the game here.
    Engine::Event<> OnStartGame;

    // The player's ship, which the crew help boards; the level flow sets it.
    Engine::Ref<Core::Ship> PlayerShip;

    // Boss ship template, and the authored bar and label of the stage HUD.
    Engine::PrefabRef bossIslandPrefab;
    Engine::Ref<Engine::Transform> bossTimer;
    Engine::Ref<Engine::Text> StageText;

    const Engine::AssetRef<StageSetting>& CurrentStage() const { return _currentStage; }
    void SetCurrentStage(Engine::AssetRef<StageSetting> value) { _currentStage = std::move(value); }

    // Enemy strength bonus, 0 ... 4, growing every other stage across the levels.
    int EnemyModificator() const;

    // Starts stage `stage` (0 ... 4) of level `level` (clamped to 4): cleans the previous stage,
    // sets the area, generates the sea with every module and starts the boss timer.
    void StartStage(int level, int stage);
    // Destroys every child of the generator's object but the first, at the end of the frame.
    void Clean();
    // Counts CurrentStage's TimeBeforeBoss down frame by frame and calls the boss at zero.
    Engine::Routine TimerProcess();
    // Announces the boss and, when the stage has one, builds its ship out of view.
    void CallBoss();
    // The start help: a rewarded advertisement whose reward places SpawnHelp; OnStartGame is
    // raised when it closes.
    void HelpPlayer();
    // Two rafts and two castaways from the current stage around the player's start at the origin,
    // at the top level of the scene so that the next cleaning leaves them.
    void SpawnHelp();
    // `count` castaways from the current stage, each offered to a random raft of PlayerShip;
    // a ship without rafts gets four left in the sea at its position instead.
    void HelpOnEndStage(int count);

    // "stage_start" and "stage_finish" for the current stage, each followed by a flush.
    void SendStageStartEvent();
    void SendStageFinishEvent(bool isWin);

    // Drops the previous grid and lays a fresh one for CurrentStage, every node empty but those
    // the player's ship floats on (TakeNodesUnderPlayer). Throws when no stage is set.
    void Generate();
    // Marks every node within kPlayerClearance of a raft of PlayerShip as taken by the ship
    // (its object on the node, off EmptyNodes), so that nothing is placed in or against its hull.
    void TakeNodesUnderPlayer();

    // A random node from EmptyNodes (left in the list), or null when none is left.
    std::shared_ptr<World::Node> GetRandomEmptyNode() const;
    // Where the node shows on the generator's camera: x and y 0 ... 1 across the screen.
    Engine::Vector3 GetNodeOnViewport(const World::Node& node) const;
    // A random empty node off screen by more than the view margin. The random draws are given
    // a budget; after that the empty nodes are searched in order, and null means every empty
    // node is in view (or none is left).
    std::shared_ptr<World::Node> GetNodeOutOfView() const;
    // The empty node farthest from the player's ship: where the boss comes in when the whole sea
    // is on screen. Null when no node is empty.
    std::shared_ptr<World::Node> FarthestEmptyNodeFromPlayer() const;

    // A ship cloned from spawnObject at the node, with 3 x debrisSize attempts at scattering free
    // rafts from the stage's Debris bag on empty nodes around it (an attempt on a filled node is
    // spent). The rafts are not joined; they float where the ship can take them. A non-empty
    // name names the ship's object. Null when the template has no ship.
    Core::Ship* CreateShip(int debrisSize, const std::string& name, const std::shared_ptr<World::Node>& node,
                           const Engine::PrefabRef& spawnObject);

    // The grid cell at column x, row y; null outside the grid.
    std::shared_ptr<World::Node> NodeAt(int x, int y) const;

    // Takes a node off EmptyNodes and records it on NonEmptyNodes once something is placed on it.
    void MarkFilled(const std::shared_ptr<World::Node>& node);

    // Debug view: a flat wire square on every node, violet while empty, red once occupied.
    // Nothing before the first grid.
    void OnDrawGizmos() const;

    // Template fields: "Levels", "zoneMask", "mainCamera", "bossIslandPrefab", "bossTimer",
    // "StageText", and the events "OnBossCalled", "OnBossDefeated", "OnStartGame". Without an
    // authored camera the main camera is used. An authored "Levels" must name kLevelCount level
    // assets or more, none of them null; left out, the list stays empty for generators filled in
    // code. Authored calls may name "HelpOnEndStage" (int), "CallBoss" and "SpawnHelp".
    static void AuthoredFields(Engine::ComponentFields<Generator>& fields);

private:
    Engine::Camera* ViewCamera() const;
    static bool InView(const Engine::Vector3& viewport);

    Engine::AssetRef<StageSetting> _currentStage;
    Engine::Ref<Engine::Transform> zoneMask;
    Engine::Ref<Engine::Camera> mainCamera;
    // Column-major: nodes[x * CurrentSize + y].
    std::vector<std::shared_ptr<World::Node>> nodes;
};

} // namespace Velk::Balance
