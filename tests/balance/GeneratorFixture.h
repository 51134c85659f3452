#pragma once

#include "support/EngineFixture.h"

#include "balance/Generator.h"
#include "balance/StageSetting.h"
#include "platform/camera/Camera.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

#include <memory>
#include <string>
#include <vector>

namespace Velk::Balance::Testing {

// A bag filled in code, each weight as given, with its running sums worked out.
struct TemplateBag : Utility::Bag<Engine::PrefabRef> {
    TemplateBag& Add(const Engine::PrefabRef& item, float weight = 1.0f)
    {
        list.push_back({0.0f, 0.0f, weight, item});
        Reorder();
        return *this;
    }
};

// A generator object built from a template naming the modules, the shipped raft, chest, barrel
// and enemy ship templates, a plain castaway template, and a camera looking straight down on
// the origin from `cameraHeight`.
class GeneratorFixture : public Engine::Testing::EngineFixture {
protected:
    GeneratorFixture()
    {
        castaway = Engine::Resources::AddTemplate("Tests/Castaway", R"({"name": "Castaway"})");
        otherCastaway = Engine::Resources::AddTemplate("Tests/OtherCastaway", R"({"name": "OtherCastaway"})");
    }
    ~GeneratorFixture() override { Engine::Resources::ClearCache(); }

    // A stage of side n with one raft template and one castaway template; the rest is zero.
    static std::shared_ptr<StageSetting> MakeStage(int n)
    {
        auto stage = std::make_shared<StageSetting>();
        stage->GameArea = n;
        stage->Debris = TemplateBag().Add(Engine::Resources::Load("Rafts/Raft"));
        stage->Drowers = TemplateBag().Add(Engine::Resources::Load("Tests/Castaway"));
        return stage;
    }

    // The generator with the given module entries after its own, and the stage set.
    Generator* MakeGenerator(const std::shared_ptr<StageSetting>& stage, const std::string& modules = "")
    {
        const std::string json = R"({"name": "Generator", "components": [{"type": "Velk.Balance.Generator", "zoneMask": "ZoneMask"})" +
                                 (modules.empty() ? "" : ", " + modules) +
                                 R"(], "children": [{"name": "Kept"}, {"name": "ZoneMask"}]})";
        const Engine::PrefabRef prefab = Engine::Resources::AddTemplate("Tests/Generator" + std::to_string(++made_), json);
        Engine::GameObject* go = Engine::Instantiate(prefab);
        auto* generator = go->GetComponent<Generator>();
        generator->SetCurrentStage(stage);
        return generator;
    }

    Engine::Camera* MakeCamera(float cameraHeight)
    {
        Engine::GameObject* go = Make("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0.0f, cameraHeight, 0.0f});
        go->transform()->SetRotation(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        return go->AddComponent<Engine::Camera>();
    }

    static bool InView(const Engine::Vector3& v) { return -0.1f < v.y && v.x < 1.1f && -0.1f < v.x && v.y < 1.1f; }

    // Direct children of the generator's object carrying a T.
    template <class T>
    static std::vector<T*> ChildrenWith(const Generator* generator)
    {
        std::vector<T*> out;
        for (Engine::Transform* child : generator->transform()->children())
            if (T* t = child->gameObject()->GetComponent<T>()) out.push_back(t);
        return out;
    }

    // Top-level objects of the scene named `name`.
    std::vector<Engine::GameObject*> RootsNamed(const std::string& name) const
    {
        std::vector<Engine::GameObject*> out;
        for (Engine::GameObject* go : scene->RootObjects())
            if (go->name == name) out.push_back(go);
        return out;
    }

    Engine::PrefabRef castaway;
    Engine::PrefabRef otherCastaway;

private:
    int made_ = 0;
};

} // namespace Velk::Balance::Testing
