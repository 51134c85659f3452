/*
 * Refreshes the pooled marker widgets at a fixed period. Each round of the coroutine starts a new
 * sorting pass and fills the widgets from the choice already there, pairing widget i with
 * DisplayData[i]. The loop ends once the sorting system is gone.
 */
#include "markers/MarkerDisplayerSystem.h"

#include "markers/Marker.h"
#include "markers/MarkerPool.h"
#include "markers/MarkerSortingSystem.h"
#include "platform/content/ComponentRegistry.h"

// Each call starts another endless loop, so one call is enough.
void MarkerDisplayerSystem::StartDisplay()
{
    StartCoroutine(Display());
}

Engine::Routine MarkerDisplayerSystem::Display()
{
    const Engine::WaitForSeconds wait(kPeriod);
    for (;;) {
        co_await wait;
        // Fetched anew after each wait, because the system may disappear while the coroutine is
        // suspended.
        MarkerSortingSystem* system = _system.get();
        if (system == nullptr) co_return;
        // Widgets show what the previous pass chose: the new pass has barely begun.
        const int chosen = system->DisplayCount;
        StartCoroutine(system->UpdateDiplaySet());
        AssignWidgets(chosen);
    }
}

void MarkerDisplayerSystem::AssignWidgets(int count)
{
    MarkerPool* pool = _pool.get();
    const MarkerSortingSystem* system = _system.get();
    if (pool == nullptr || system == nullptr) return;
    for (std::size_t i = 0; i < pool->Markers.size(); ++i) {
        Marker* marker = pool->Markers[i].get();
        if (marker == nullptr) continue;
        // count limits how many slots were chosen and size keeps the index in range. With count 3
        // and five widgets, widgets 3 and 4 are switched off.
        const bool filled = static_cast<int>(i) < count && i < system->DisplayData.size();
        // A chosen record may have been withdrawn or lost its target since the pass, so it is
        // checked again.
        if (filled && system->DisplayData[i].ScreenRadius > 0.0f && system->DisplayData[i].Target) {
            marker->SetData(system->DisplayData[i]);
            marker->SetEnable(true);
        } else {
            marker->SetEnable(false);
        }
    }
}

void MarkerDisplayerSystem::Wire(MarkerPool* pool, MarkerSortingSystem* system)
{
    _pool = pool;
    _system = system;
}

void MarkerDisplayerSystem::AuthoredFields(Engine::ComponentFields<MarkerDisplayerSystem>& fields)
{
    fields.Field("_pool", &MarkerDisplayerSystem::_pool).Field("_system", &MarkerDisplayerSystem::_system);
}

FLOTSAM_COMPONENT(MarkerDisplayerSystem, "MarkerDisplayerSystem",
                  [](auto& f) { MarkerDisplayerSystem::AuthoredFields(f); });
