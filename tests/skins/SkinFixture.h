#pragma once

#include "support/EngineFixture.h"

#include "core/Raft.h"
#include "core/RaftSide.h"
#include "core/Ship.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/Services.h"
#include "skins/SkinSystem.h"
#include "progress/SavedProgress.h"
#include "units/Unit.h"
#include "units/UnitSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace Velk::Skins::Testing {

// The shipped skin table in the scene, a fresh settings store, and ways to read which material
// each raft border and crew figure is drawn with.
class SkinFixture : public Engine::Testing::EngineFixture {
protected:
    SkinFixture()
    {
        Engine::Services::SetSettings(std::make_shared<Engine::MemorySettingsStore>());
        table = Spawn("Skins/SkinCollector");
    }

    static Engine::GameObject* Spawn(const char* path, const Engine::Vector3& at = {})
    {
        return Engine::Instantiate(Engine::Resources::LoadTemplate(path), at, Engine::Quaternion::identity());
    }
    static Core::Ship* SpawnShip(const char* path, const Engine::Vector3& at = {})
    {
        return Spawn(path, at)->GetComponent<Core::Ship>();
    }

    // The drawn material of each of the raft's border strips, in side order ("none" without one).
    static std::vector<std::string> Borders(const Core::Raft& raft)
    {
        std::vector<std::string> out;
        raft.ActionWithBorderRenderer([&out](Engine::MeshRenderer* r) { out.push_back(NameOf(r)); });
        return out;
    }
    // The four borders of a template raft, all in `material`.
    static std::vector<std::string> AllBorders(const std::string& material) { return {4, material}; }

    static std::string Figure(const Units::Unit& unit)
    {
        return NameOf(unit.GetComponentInChildren<Engine::SkinnedMeshRenderer>(true));
    }

    static std::vector<Units::Unit*> Crew(const Core::Ship& ship)
    {
        std::vector<Units::Unit*> out;
        for (const auto& ref : ship.GetSystem<Units::UnitSystem>()->Units)
            if (ref) out.push_back(ref.get());
        return out;
    }

    static std::string RaftSkin(int i) { return "SkinRaft" + std::to_string(i); }
    static std::string UnitSkin(int i) { return "SkinUnit" + std::to_string(i); }
    // The neutral looks, as free debris and castaways are authored.
    inline static const std::string kFreeBorder = "RaftBorder";
    inline static const std::string kFreeFigure = "UnitSkin";

    Engine::GameObject* table = nullptr;

private:
    static std::string NameOf(const Engine::Renderer* r)
    {
        if (r == nullptr || r->drawnMaterial() == nullptr) return "none";
        return r->drawnMaterial()->name;
    }
};

} // namespace Velk::Skins::Testing
