/*
 * Scatters the stage's free rafts: each pass takes a random empty node from the generator, clones
 * a drawn template under the generator's transform, gives the raft to the node and marks the node
 * filled.
 */
#include "balance/RaftGenerator.h"

#include "balance/Generator.h"
#include "balance/StageSetting.h"
#include "core/Raft.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "world/Node.h"

#include <string>

namespace Velk::Balance {

void RaftGenerator::Generate(Generator& generator)
{
    const StageSetting& stage = *generator.CurrentStage();
    for (int placed = 0; placed < stage.DebrisCount; ++placed) {
        const std::shared_ptr<World::Node> node = generator.GetRandomEmptyNode();
        // The node is asked for before anything is cloned, so running out leaves no raft object
        // without a node. With DebrisCount 10 and 7 empty nodes, the warning reports 7 of 10.
        if (!node) {
            Engine::Debug::LogWarning("No empty node left: placed " + std::to_string(placed) + " of " +
                                      std::to_string(stage.DebrisCount) + " free rafts");
            return;
        }
        Engine::GameObject* raftObject = Engine::Instantiate(stage.Debris.GetRandom(), generator.transform());
        node->SetIsland(raftObject != nullptr ? raftObject->GetComponent<Core::Raft>() : nullptr);
        // Marked even when the clone is null or carries no Raft, so each pass uses up one node.
        generator.MarkFilled(node);
    }
}

} // namespace Velk::Balance

FLOTSAM_COMPONENT(Velk::Balance::RaftGenerator, "Velk.Balance.RaftGenerator");
