#pragma once

#include <string>

namespace Flotsam {

// The test sea, authored as content/scenes/Sandbox.json: the player's ship steered by stick,
// keys or gamepad, free rafts of every kind, castaways, two wandering crewed enemy ships, both
// water looks (swapped with the console command "water.toggle") and a camera that follows the
// player's ship. The front-ends load it like any other scene file.
class SandboxScene {
public:
    static constexpr const char* kName = "Sandbox";
    // The scene file a --scene name stands for: "sandbox" in any case is the sandbox, so the
    // short lower-case spelling keeps working; every other name is passed through.
    static std::string SceneName(const std::string& asked);
};

} // namespace Flotsam
