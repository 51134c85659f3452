#pragma once

#include "game/GameStatics.h"
#include "platform/content/ProjectSettings.h"
#include "platform/core/Debug.h"
#include "platform/core/EngineLoop.h"
#include "platform/core/EngineStatics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine::Testing {

class RecordingBehaviour;

// A fresh headless engine per test: its own scene and frame loop, every engine and game static as
// at start-up (before the test and again after it), the shipped project settings, seeded
// randomness. RecordingBehaviours created in the test write to callLog.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    // Frames of the headless default length (1/60 s) unless told otherwise.
    void Step(int frames = 1, float dt = 1.0f / 60.0f) { loop->StepFrames(frames, dt); }
    void RunSeconds(float seconds, float dt = 1.0f / 60.0f) { loop->RunFor(seconds, dt); }

    GameObject* Make(const std::string& name = "GameObject") { return GameObject::Create(name); }
    // The recorded calls since the last TakeCalls.
    std::vector<std::string> TakeCalls()
    {
        auto out = callLog;
        callLog.clear();
        return out;
    }

    // Declared first so that it outlives the scene, whose teardown still records OnDestroy.
    std::vector<std::string> callLog;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<EngineLoop> loop;
};

// Appends the name of every callback it receives to a shared list: the way to test lifecycle order.
class RecordingBehaviour : public Behaviour {
public:
    // Awake runs inside AddComponent, before a test can set `log`; it starts as the shared one.
    inline static std::vector<std::string>* sharedLog = nullptr;
    std::vector<std::string>* log = sharedLog;
    std::string label = "R";

    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void OnTriggerEnter(Collider&) override { Add("OnTriggerEnter"); }

private:
    void Add(const char* what)
    {
        if (log) log->push_back(label == "R" ? std::string(what) : label + "." + what);
    }
};

inline EngineFixture::EngineFixture()
{
    RecordingBehaviour::sharedLog = &callLog;
    // The shipped project settings (layer names, step length), as the game runs with them.
    static const ProjectSettings shipped = ProjectSettings::Load(std::filesystem::path(FLOTSAM_SOURCE_DIR) / "content");
    Engine::ResetStatics();
    Flotsam::ResetStatics();
    shipped.Apply();
    Random::InitState(12345);
    Debug::SetQuiet(true);
    scene = std::make_unique<Scene>();
    loop = std::make_unique<EngineLoop>(*scene);
}

inline EngineFixture::~EngineFixture()
{
    loop.reset();
    scene.reset();
    RecordingBehaviour::sharedLog = nullptr;
    Engine::ResetStatics();
    Flotsam::ResetStatics();
}

} // namespace Engine::Testing
