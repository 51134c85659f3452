#pragma once

#include "game/GameSceneFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/sdl/UiFonts.h"
#include "platform/ui/Text.h"

#include <imgui.h>

#include <string>

namespace Velk::Testing {

struct WindowSize {
    int width, height;
};
// Portrait phones' shapes at the designed and doubled sizes, a tall small window, and the
// landscape desktop sizes.
inline constexpr WindowSize kSizes[] = {{540, 960}, {720, 1280}, {1080, 1920}, {400, 900}, {1280, 720}, {1920, 1080}};

// The game scene with the window's label fonts loaded, for tests that measure its labels the way
// the painter lays them out; labels are found by their path under the scene's top objects.
class SceneLabelsFixture : public GameSceneFixture {
protected:
    SceneLabelsFixture()
    {
        ImGui::CreateContext();
        fonts.Load();
        ImGui::GetIO().Fonts->Build();
    }
    ~SceneLabelsFixture() override { ImGui::DestroyContext(); }

    static std::string PathOf(const Engine::GameObject& go)
    {
        std::string path = go.name;
        for (const Engine::Transform* t = go.transform()->parent(); t != nullptr; t = t->parent()) path = t->gameObject()->name + "/" + path;
        return path;
    }
    static Engine::Text* Label(const std::string& path)
    {
        for (auto& object : Engine::Scene::Active().objects())
            if (!object->IsDestroying() && PathOf(*object) == path) return object->GetComponent<Engine::Text>();
        ADD_FAILURE() << "no label " << path;
        return nullptr;
    }

    Engine::UiFonts fonts;
};

} // namespace Velk::Testing
