#pragma once

#include "platform/core/Behaviour.h"

namespace Velk::UI {

// The advertisement waiting screen's close control: the player gives up waiting, and whatever
// waited on the advertisement's close (the next stage) goes ahead without it.
class CloseAdScreenButton : public Engine::Behaviour {
public:
    void CloseAd();
};

} // namespace Velk::UI
