#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace Velk::Core {
class Ship;
}

namespace Flotsam {

// The sandbox's readout of the player's ship: the raft and crew counts as numbers beside their
// icons (the Counters row, whose labels are Rafts and Crew), and a line on the Text of its own
// object when the ship is gone. Without the count labels the counts go on that line in words
// ("3 rafts  4 crew"). Authored as "Flotsam.SandboxHud".
class SandboxHud : public Engine::Behaviour {
public:
    Engine::Ref<Velk::Core::Ship> Ship;
    Engine::Ref<Engine::GameObject> Counters;
    Engine::Ref<Engine::Text> Rafts;
    Engine::Ref<Engine::Text> Crew;

    void LateUpdate() override;

private:
    int _rafts = -1;
    int _crew = -1;
    bool _shown = false;
};

} // namespace Flotsam
