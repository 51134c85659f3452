/*
 * Settles the spelling of a requested scene name and registers two console commands for the
 * sandbox. The commands look up their objects by name when they run, so they do nothing in a scene
 * without them.
 */
#include "sandbox/SandboxScene.h"

#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/services/ConsoleCommand.h"

#include <algorithm>
#include <cctype>

namespace Flotsam {

std::string SandboxScene::SceneName(const std::string& asked)
{
    const std::string name = kName;
    // The sizes are compared first because std::equal reads as many characters from name as asked
    // has.
    const bool same = asked.size() == name.size() &&
                      std::equal(asked.begin(), asked.end(), name.begin(), [](char a, char b) {
                          // The cast is needed because tolower is undefined for negative char
                          // values other than EOF.
                          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                      });
    return same ? name : asked;
}

namespace {

// Both water looks are children of "Sea", one of them inactive; the command swaps them.
const Engine::ConsoleCommand toggleWater("water.toggle", "Switch between the plain and the animated water", [] {
    Engine::GameObject* sea = Engine::GameObject::Find("Sea");
    if (sea == nullptr) return;
    // Each child is flipped on its own, so one look shows at a time only if the scene starts that
    // way.
    for (Engine::Transform* child : sea->transform()->children()) child->gameObject()->SetActive(!child->gameObject()->activeSelf());
});

const Engine::ConsoleCommand explode("fx.explode", "Set off an explosion next to the player's ship", [] {
    Engine::GameObject* player = Engine::GameObject::Find("Player");
    if (player == nullptr) return;
    auto fx = Engine::Resources::Load("Effects/Explosion");
    // The offset is a fixed vector added to the position; it does not turn with the ship.
    if (fx) Engine::Instantiate(fx, player->transform()->position() + Engine::Vector3{0.0f, 1.0f, 3.0f}, Engine::Quaternion::identity());
});

} // namespace

} // namespace Flotsam
