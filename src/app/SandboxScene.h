#pragma once

namespace Flotsam {

// The test sea, built in code: the player's ship steered by stick, keys or gamepad, free rafts
// of every kind, castaways, two wandering crewed enemy ships, both water looks (toggled with
// the console command "water.toggle") and the camera following the player's ship.
class SandboxScene {
public:
    static constexpr const char* kName = "sandbox";
    // Builds everything into the active scene.
    static void Build();
};

} // namespace Flotsam
