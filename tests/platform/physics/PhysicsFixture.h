#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/EngineLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace PhysicsTests {

// Appends "enter:<other>" for every trigger callback its object receives; an optional reaction
// lets a test change the world from inside the callback.
class TriggerLog final : public Engine::Behaviour {
public:
    std::vector<std::string> events;
    std::function<void(Engine::Collider&)> onEnter;

    void OnTriggerEnter(Engine::Collider& other) override
    {
        events.push_back("enter:" + other.gameObject()->name);
        if (onEnter) onEnter(other);
    }
};

// Appends "touch:<other>" for every solid touch its object receives.
class TouchLog final : public Engine::Behaviour {
public:
    std::vector<std::string> events;
    void OnCollisionEnter(Engine::Collider& other) override { events.push_back("touch:" + other.gameObject()->name); }
};

// A scene with its frame loop, stepped one fixed step (0.02 s) per frame.
class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() { Engine::PhysicsSettings::Reset(); }
    ~PhysicsFixture() override { Engine::PhysicsSettings::Reset(); }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) loop.Step(0.02f);
    }

    // An object at `position` with a box collider (1 x 1 footprint unless told) and a trigger log.
    Engine::GameObject* Box(const std::string& name, const Engine::Vector3& position, bool trigger = false,
                            const Engine::Vector3& size = Engine::Vector3::one())
    {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        go->AddComponent<TriggerLog>();
        return go;
    }

    static Engine::Rigidbody* Moving(Engine::GameObject* go, const Engine::Vector3& velocity = Engine::Vector3::zero())
    {
        auto* rb = go->AddComponent<Engine::Rigidbody>();
        rb->SetVelocity(velocity);
        return rb;
    }

    static std::vector<std::string>& Events(Engine::GameObject* go) { return go->GetComponent<TriggerLog>()->events; }

    bool timeReset_ = (Engine::Time::Reset(), true);
    Engine::Scene scene;
    Engine::EngineLoop loop{scene};
};

} // namespace PhysicsTests
