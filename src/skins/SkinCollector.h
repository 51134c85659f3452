#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace Engine {
class Material;
}

namespace Flotsam {
void ResetStatics();
}

namespace Velk::Skins {

// The scene's table of skin materials: per skin index one raft-border and one unit material,
// plus the neutral pair that free debris and castaways wear. One per scene; the newest one to
// wake is the one the static lookups read. Authored as "Velk.Skins.SkinCollector" (the game
// scene takes it from the "Skins/SkinCollector" template); the content check refuses a table
// without exactly kSkinCount entries in each list.
//
// Lookups never fail: with no table in the scene (the sandbox, most tests) they give none and
// warn once, and an index outside the table gives none with an error line, so a ship simply
// keeps the look it was authored with.
class SkinCollector : public Engine::Behaviour {
public:
    // The start screen offers this many skins, and an enemy's random skin is drawn among them.
    static constexpr int kSkinCount = 8;

    std::vector<std::shared_ptr<Engine::Material>> Skins;
    std::shared_ptr<Engine::Material> DefaultSkins;
    std::vector<std::shared_ptr<Engine::Material>> SkinsUnit;
    std::shared_ptr<Engine::Material> DefaultSkinUnit;

    // At creation: becomes the scene's table.
    void Awake() override;

    static std::shared_ptr<Engine::Material> GetColor(int id);
    static std::shared_ptr<Engine::Material> GetColorUnit(int id);
    static std::shared_ptr<Engine::Material> GetDefaultSkin();
    static std::shared_ptr<Engine::Material> GetDefaultSkinUnit();

private:
    // The live table, or null (with the one-time warning).
    static SkinCollector* Current();
    static std::shared_ptr<Engine::Material> Pick(const std::vector<std::shared_ptr<Engine::Material>>& list, int id,
                                                  const char* what);

    inline static Engine::Ref<SkinCollector> _instance;
    inline static bool _warnedMissing = false;

    friend void ::Flotsam::ResetStatics();
};

} // namespace Velk::Skins
