#pragma once

#include "platform/core/Behaviour.h"

namespace Engine {

// Asks for a scene load on its first frame: the boot scene's way of handing over to the game.
class SceneLoadOnStart : public Behaviour {
public:
    int sceneIndex = 1;
    void Start() override;
};

} // namespace Engine
