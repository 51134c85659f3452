#pragma once

#include "platform/core/Behaviour.h"

// The tap hint shown when play starts: it goes away at the player's first touch or click.
class LoopObj : public Engine::Behaviour {
public:
    void Update() override;
};
