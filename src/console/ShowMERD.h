#pragma once

#include "platform/core/Behaviour.h"

namespace Velk::Console {

// "show.merd": the advertisement network's own test page, for checking ad units on a device.
class ShowMERD : public Engine::Behaviour {
public:
    static void Show();
};

} // namespace Velk::Console
