/*
 * Fills Markers with disabled clones of the template, parented to the pool's own transform;
 * StartMarkers asks for as many as its marker limit.
 */
#include "markers/MarkerPool.h"

#include "markers/Marker.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void MarkerPool::Init(int count)
{
    if (static_cast<int>(Markers.size()) >= count) return;
    Markers.clear();
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* widget = Engine::Instantiate(_prefab, transform());
        Marker* marker = widget != nullptr ? widget->GetComponent<Marker>() : nullptr;
        if (marker == nullptr) {
            Engine::Debug::LogError("The marker template has no Marker");
            // A clone without a Marker is skipped rather than stored as null, so Markers can end
            // up with fewer than count entries.
            continue;
        }
        widget->transform()->SetLocalScale({1.7f, 1.7f, 1.7f});
        marker->SetEnable(false);
        Markers.emplace_back(marker);
    }
}

void MarkerPool::AuthoredFields(Engine::ComponentFields<MarkerPool>& fields)
{
    fields.Field("_prefab", &MarkerPool::_prefab);
}

FLOTSAM_COMPONENT(MarkerPool, "MarkerPool", [](auto& f) { MarkerPool::AuthoredFields(f); });
