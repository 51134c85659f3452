#pragma once

#include "support/EngineFixture.h"

#include "markers/Marker.h"
#include "markers/MarkerComponent.h"
#include "markers/MarkerData.h"
#include "markers/MarkerDisplayerSystem.h"
#include "markers/MarkerPool.h"
#include "markers/MarkerSortingSystem.h"
#include "platform/camera/Camera.h"
#include "platform/content/Resources.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>

namespace Markers::Testing {

// A camera straight above the origin looking down: world x runs to the screen's right, world z
// up the screen. At this height and the headless screen shape, the screen edge is a few units
// from the centre, so targets at kFar are well off screen.
class MarkerFixture : public Engine::Testing::EngineFixture {
protected:
    static constexpr float kHeight = 20.0f;
    static constexpr float kFar = 200.0f;

    MarkerFixture()
    {
        Engine::GameObject* eye = Make("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform()->SetPosition({0.0f, kHeight, 0.0f});
        eye->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
        camera = eye->AddComponent<Engine::Camera>();
    }

    Engine::Transform* Target(const Engine::Vector3& at, const std::string& name = "Target")
    {
        Engine::GameObject* object = Make(name);
        object->transform()->SetPosition(at);
        return object->transform();
    }

    static MarkerData Record(Engine::Transform* target, int priority, float radius = 100.0f, std::string icon = "")
    {
        MarkerData data;
        data.Target = target;
        data.ScreenRadius = radius;
        data.Priority = priority;
        data.Icon = std::move(icon);
        return data;
    }

    // A sorting service with its pool and displayer, `widgets` markers cloned from the shipped
    // widget template. Its start-up runs on the first frame.
    MarkerSortingSystem* MakeService(int widgets)
    {
        Engine::GameObject* root = Make("Markers");
        center = Target({}, "Center");
        pool = root->AddComponent<MarkerPool>();
        pool->SetPrefab(Engine::Resources::LoadTemplate("UI/Marker"));
        display = root->AddComponent<MarkerDisplayerSystem>();
        service = root->AddComponent<MarkerSortingSystem>();
        service->Wire(center, widgets, pool, camera, display);
        display->Wire(pool, service);
        return service;
    }

    Engine::Camera* camera = nullptr;
    Engine::Transform* center = nullptr;
    MarkerPool* pool = nullptr;
    MarkerDisplayerSystem* display = nullptr;
    MarkerSortingSystem* service = nullptr;
};

} // namespace Markers::Testing
