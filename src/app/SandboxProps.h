#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <string>

namespace Engine {
class GameObject;
} // namespace Engine

namespace Flotsam {

// The look of the sandbox's things, built from the render model's primitives: rafts (a deck of
// planks with a skin-coloured border strip and an open-edge glow on each side), crew figures
// and the small deck props that tell the special rafts apart.
class SandboxProps {
public:
    // Lattice spacing between neighbouring raft centres.
    static constexpr float kRaftSpacing = 2.0f;

    enum class RaftKind { Plain, Harpoon, Tower, Vent, Turret };

    // A raft centred on `parent`'s origin + localPosition; `border` is the shared border material.
    static Engine::GameObject* Raft(Engine::GameObject* parent, const Engine::Vector3& localPosition, RaftKind kind,
                                    const std::string& border);
    // A crew figure standing at localPosition, wearing the shared unit material.
    static Engine::GameObject* Figure(Engine::GameObject* parent, const Engine::Vector3& localPosition, const std::string& skin);
    // A primitive child: mesh by name, scaled box of `size`, coloured by a shared material.
    static Engine::GameObject* Part(Engine::GameObject* parent, const std::string& name, const char* mesh,
                                    const Engine::Vector3& localPosition, const Engine::Vector3& size, const std::string& material);
};

} // namespace Flotsam
