#include "markers/MarkerSortingSystem.h"

#include "markers/MarkerDisplayerSystem.h"
#include "markers/MarkerPool.h"
#include "platform/camera/Camera.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <limits>

void MarkerSortingSystem::Add(MarkerData& data)
{
    // A scene without the HUD (a sandbox, a test bench) simply shows no markers.
    if (MarkerSortingSystem* service = _instance.get()) service->AddData(data);
}

void MarkerSortingSystem::Remove(MarkerData& data)
{
    if (MarkerSortingSystem* service = _instance.get()) service->RemoveData(data);
    else data.ScreenRadius = -1.0f;
}

void MarkerSortingSystem::AddData(const MarkerData& data)
{
    for (auto& list : DatasList) {
        if (list.empty() || list.front().Priority == data.Priority) {
            list.push_back(data);
            return;
        }
    }
    std::vector<MarkerData> list;
    list.reserve(3);
    list.push_back(data);
    DatasList.push_back(std::move(list));
    SortLists();
}

void MarkerSortingSystem::RemoveData(const MarkerData& data)
{
    for (auto& list : DatasList) {
        const auto found = std::find(list.begin(), list.end(), data);
        if (found != list.end()) list.erase(found);
    }
}

void MarkerSortingSystem::SortLists()
{
    // Emptied lists have no priority of their own; they go last until something refills them.
    std::stable_sort(DatasList.begin(), DatasList.end(), [](const auto& a, const auto& b) {
        if (a.empty() || b.empty()) return !a.empty() && b.empty();
        return a.front().Priority > b.front().Priority;
    });
}

void MarkerSortingSystem::SortWithinList(std::vector<MarkerData>& list)
{
    // Comapre alone is not a consistent ordering (it never calls two records equal), which
    // std::sort may not be given; so each record is keyed once by the same test: records in
    // range by their distance from the centre, everything else behind them.
    constexpr float kOutOfRange = std::numeric_limits<float>::infinity();
    std::vector<std::pair<float, MarkerData>> keyed;
    keyed.reserve(list.size());
    const Engine::Camera* camera = _camera.get();
    const MarkerData none;
    for (const MarkerData& record : list) {
        // Compared on a copy: a record marked withdrawn in the list would no longer match its
        // component's, and could never be removed.
        MarkerData probe = record;
        _distance = kOutOfRange;
        const bool inRange = probe.Comapre(camera, none, _position, _distance);
        keyed.emplace_back(inRange ? _distance : kOutOfRange, record);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].second;
}

Engine::Routine MarkerSortingSystem::UpdateDiplaySet()
{
    // Records may come and go between the frames of a pass, so everything is re-read by index.
    const Engine::Ref<MarkerSortingSystem> self(this);
    DisplayCount = 0;
    for (std::size_t l = 0; self && l < DatasList.size(); ++l) {
        if (DatasList[l].empty()) continue;
        SortWithinList(DatasList[l]);
        for (std::size_t r = 0; self && l < DatasList.size() && r < DatasList[l].size(); ++r) {
            const MarkerData record = DatasList[l][r];
            if (record.IsAcceptable(_camera.get(), _position) &&
                DisplayCount < static_cast<int>(DisplayData.size())) {
                DisplayData[static_cast<std::size_t>(DisplayCount)] = record;
                ++DisplayCount;
                if (DisplayCount >= _maxMarker) co_return;
            }
            co_await Engine::NextFrame{};
        }
    }
}

Engine::Vector3 MarkerSortingSystem::CenterPoint() const
{
    const Engine::Transform* center = _centerObject.get();
    return center != nullptr ? center->position() : Engine::Vector3{};
}

void MarkerSortingSystem::Awake()
{
    // Registered at once: marked objects may reach their first frame before this one does.
    DatasList.reserve(5);
    _instance = this;
}

void MarkerSortingSystem::Start()
{
    StartMarkers();
}

void MarkerSortingSystem::StartMarkers()
{
    Engine::Debug::Log("init");
    _instance = this;
    if (MarkerPool* pool = _pool.get()) pool->Init(_maxMarker);
    MarkerData placeholder;
    placeholder.Target = _centerObject;
    placeholder.ScreenRadius = -1.0f;
    DisplayData.assign(static_cast<std::size_t>(std::max(_maxMarker, 0)), placeholder);
    if (MarkerDisplayerSystem* display = _display.get()) {
        display->StopAllCoroutines();
        display->StartDisplay();
    }
}

void MarkerSortingSystem::OnDestroy()
{
    if (_instance.get() == this) _instance = nullptr;
}

void MarkerSortingSystem::Wire(Engine::Transform* center, int maxMarker, MarkerPool* pool, Engine::Camera* camera,
                               MarkerDisplayerSystem* display)
{
    _centerObject = center;
    _maxMarker = maxMarker;
    _pool = pool;
    _camera = camera;
    _display = display;
}

void MarkerSortingSystem::AuthoredFields(Engine::ComponentFields<MarkerSortingSystem>& fields)
{
    fields.Field("_centerObject", &MarkerSortingSystem::_centerObject)
        .Field("_maxMarker", &MarkerSortingSystem::_maxMarker)
        .Field("_pool", &MarkerSortingSystem::_pool)
        .Field("_camera", &MarkerSortingSystem::_camera)
        .Field("_display", &MarkerSortingSystem::_display);
}

FLOTSAM_COMPONENT(MarkerSortingSystem, "MarkerSortingSystem", [](auto& f) { MarkerSortingSystem::AuthoredFields(f); });
