#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"

namespace Engine {
template <class T>
class ComponentFields;
}

class MarkerPool;
class MarkerSortingSystem;

// Twice a second starts a selection pass and hands the chosen records to the widgets.
class MarkerDisplayerSystem : public Engine::Behaviour {
public:
    static constexpr float kPeriod = 0.5f;

    void StartDisplay();
    Engine::Routine Display();
    // One tick's hand-out: widget i takes slot i of the last pass's `count` chosen records.
    void AssignWidgets(int count);

    void Wire(MarkerPool* pool, MarkerSortingSystem* system);
    // Template fields: "_pool", "_system".
    static void AuthoredFields(Engine::ComponentFields<MarkerDisplayerSystem>& fields);

private:
    Engine::Ref<MarkerPool> _pool;
    Engine::Ref<MarkerSortingSystem> _system;
};
