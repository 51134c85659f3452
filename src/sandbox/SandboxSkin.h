#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

#include <memory>

namespace Engine {
class Material;
}

namespace Velk::Core {
class Ship;
}

namespace Flotsam {

// Tells the sandbox's ships apart until the game's skins arrive: the border strips of every raft
// of `Ship`, and the figures of its crew, take this skin's colours. Rafts and
// castaways that join pick them up on the next frame, which is also how a joining shows.
// Authored as "Flotsam.SandboxSkin".
class SandboxSkin : public Engine::Behaviour {
public:
    Engine::Ref<Velk::Core::Ship> Ship;
    Engine::Color Border{0.15f, 0.55f, 0.95f, 1.0f};
    Engine::Color Crew{0.2f, 0.45f, 0.9f, 1.0f};

    void Awake() override;
    void LateUpdate() override;

private:
    std::shared_ptr<Engine::Material> _border;
    std::shared_ptr<Engine::Material> _crew;
    int _rafts = -1;
    int _units = -1;
};

} // namespace Flotsam
