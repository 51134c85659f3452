#pragma once

#include "platform/content/Template.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Engine {
template <class T>
class ComponentFields;
}

class Marker;

// The marker widgets, cloned once from one template under the pool's object.
class MarkerPool : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Marker>> Markers;

    // Nothing when the pool already holds `count` widgets.
    void Init(int count);

    void SetPrefab(Engine::PrefabRef prefab) { _prefab = std::move(prefab); }
    // Template field: "_prefab".
    static void AuthoredFields(Engine::ComponentFields<MarkerPool>& fields);

private:
    Engine::PrefabRef _prefab;
};
