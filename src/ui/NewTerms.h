#pragma once

#include "platform/core/Behaviour.h"

namespace Velk::UI {

// A diagnostic: logs how many whole days have passed since the rate prompt was last shown.
class NewTerms : public Engine::Behaviour {
public:
    // Logs "days1 " and the day count, then "days1 " again; nothing when "LastOpen" is missing
    // or cannot be read.
    void Time();
};

} // namespace Velk::UI
