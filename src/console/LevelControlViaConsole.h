#pragma once

#include "platform/core/Behaviour.h"

namespace Velk::Console {

// Console commands that end the running stage: "call.win" and "call.lose".
class LevelControlViaConsole : public Engine::Behaviour {
public:
    void Start() override;
};

} // namespace Velk::Console
