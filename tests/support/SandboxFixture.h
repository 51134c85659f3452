#pragma once

#include "support/EngineFixture.h"

#include "core/Ship.h"
#include "platform/content/SceneFiles.h"

#include <filesystem>

namespace Flotsam::Testing {

// The shipped test sea (content/scenes/Sandbox.json) loaded into the fixture's scene, as
// `--scene Sandbox` loads it, with nothing stepped yet.
class SandboxFixture : public Engine::Testing::EngineFixture {
protected:
    SandboxFixture() { Engine::SceneFiles::Populate(*scene, std::filesystem::path(FLOTSAM_SOURCE_DIR) / "content", "Sandbox"); }

    static Velk::Core::Ship* ShipNamed(const char* name)
    {
        Engine::GameObject* go = Engine::GameObject::Find(name);
        return go != nullptr ? go->GetComponent<Velk::Core::Ship>() : nullptr;
    }
};

} // namespace Flotsam::Testing
