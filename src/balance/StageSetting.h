#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Template.h"
#include "utility/Bag.h"

namespace Velk::Balance {

// Every number that shapes one stage of play. Read-only at run time; several levels may share
// one. Loading refuses what the stage generator could not lay out: an empty Debris or Drowers
// bag (it clones whatever they draw), a missing or out-of-range GameArea, a negative count, size
// or timer, and counts that need more nodes than the sea has.
class StageSetting : public Engine::Asset {
public:
    // Largest sea side accepted: the generator keeps GameArea x GameArea nodes in memory, and
    // a side past this is a typing mistake rather than a design.
    static constexpr int kMaxGameArea = 512;

    // Sea: side of the node grid, also the half-side of the movement area.
    int GameArea = 0;

    // Free rafts.
    int DebrisCount = 0;
    int DebrisSize = 0;
    // Raft templates for debris, enemy and boss ships and the help.
    Utility::Bag<Engine::PrefabRef> Debris;

    // Castaways: templates carrying a crew unit, for the sea, enemy and boss crews and the help.
    int DrowersCount = 0;
    Utility::Bag<Engine::PrefabRef> Drowers;

    // Enemy ships: size drawn from [EnemySize / 3, EnemySize), crew from [EnemyInfluence / 2, EnemyInfluence).
    int EnemesCount = 0;
    int EnemySize = 0;
    int EnemyInfluence = 0;

    // Pickups: 2 x Chests chests and Mines barrels.
    int Chests = 0;
    int Mines = 0;

    // Boss: BossSize 0 means no boss ship; it gets BossInfluence - 1 castaways.
    int BossSize = 0;
    int BossInfluence = 0;
    int TimeBeforeBoss = 0;

    // Nodes the stage takes whatever the draws: one for every free raft, castaway, chest and
    // barrel, one for every enemy ship and one for the boss ship. Rafts scattered around ships
    // are left out; an attempt that finds no room is simply spent.
    long long NodesNeeded() const;

    // Authoring step: refreshes the stored running sums of both bags.
    void Reoreder();

    static const Engine::RecordFields<StageSetting>& Fields();
};

} // namespace Velk::Balance
