/*
 * Draws random nodes from the generator's EmptyNodes for a module, puts a clone of the given
 * template on each and moves the node over to NonEmptyNodes, until the count is reached or the
 * nodes run out.
 */
#include "balance/GeneratorModule.h"

#include "balance/Generator.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "world/Node.h"

#include <string>

namespace Velk::Balance {

void GeneratorModule::Spawn(Generator& generator, int count, const Engine::PrefabRef& objectToSpawn)
{
    for (int placed = 0; placed < count; ++placed) {
        if (generator.EmptyNodes.empty()) {
            Engine::Debug::LogWarning("No empty node left: placed " + std::to_string(placed) + " of " +
                                      std::to_string(count) + " on " + gameObject()->name);
            return;
        }
        const auto k = static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(generator.EmptyNodes.size())));
        // The node leaves one list for the other, so a later draw cannot pick it again. The erase
        // below reuses k, so nothing in between may add to or remove from EmptyNodes.
        const std::shared_ptr<World::Node> node = generator.EmptyNodes[k];
        generator.NonEmptyNodes.push_back(node);
        node->SetObject(Engine::Instantiate(objectToSpawn, transform()));
        generator.EmptyNodes.erase(generator.EmptyNodes.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

} // namespace Velk::Balance
