#pragma once

#include "markers/MarkerData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/routines/Routine.h"

#include <vector>

namespace Engine {
class Camera;
class Transform;
template <class T>
class ComponentFields;
} // namespace Engine

class MarkerDisplayerSystem;
class MarkerPool;

// The scene's register of marked targets, one list per priority (highest first), and the pass
// that picks which of them get one of the few marker widgets.
class MarkerSortingSystem : public Engine::Behaviour {
public:
    std::vector<std::vector<MarkerData>> DatasList;
    std::vector<MarkerData> DisplayData;
    int DisplayCount = 0;

    // Without a service in the scene the record is simply not registered.
    static void Add(MarkerData& data);
    // Without a service the caller's record is marked withdrawn instead.
    static void Remove(MarkerData& data);
    static MarkerSortingSystem* Instance() { return _instance.get(); }

    void AddData(const MarkerData& data);
    void RemoveData(const MarkerData& data);
    // Highest first priority first.
    void SortLists();
    void StartMarkers();
    // Handles one candidate per frame; runs on the displayer's object.
    Engine::Routine UpdateDiplaySet();

    Engine::Vector3 CenterPoint() const;
    int MaxMarker() const { return _maxMarker; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Template fields: "_centerObject", "_maxMarker", "_pool", "_camera", "_display".
    static void AuthoredFields(Engine::ComponentFields<MarkerSortingSystem>& fields);

    // Authored references, public to code that builds a scene by hand.
    void Wire(Engine::Transform* center, int maxMarker, MarkerPool* pool, Engine::Camera* camera,
              MarkerDisplayerSystem* display);

private:
    void SortWithinList(std::vector<MarkerData>& list);

    Engine::Ref<Engine::Transform> _centerObject;
    int _maxMarker = 0;
    Engine::Ref<MarkerPool> _pool;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<MarkerDisplayerSystem> _display;
    float _distance = 0.0f;
    Engine::Vector3 _position;
    inline static Engine::Ref<MarkerSortingSystem> _instance;
};
