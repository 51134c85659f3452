/*
 * Checks that the rafts of each sandbox ship get the border material of that ship's own skin.
 * Materials are matched by name, as in "EnemyA/Border", and for the player the material's colour
 * is also compared with the one set on the skin component.
 */
#include "support/SandboxFixture.h"

#include "core/Raft.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "sandbox/SandboxSkin.h"

#include <string>
#include <vector>

namespace Flotsam::Testing {
namespace {

class SandboxSkinTest : public SandboxFixture {
protected:
    // The material names on the border strips of the ship's first raft.
    static std::vector<std::string> BorderOf(const Velk::Core::Ship& ship)
    {
        std::vector<std::string> names;
        ship.Rafts.front()->ActionWithBorderRenderer([&](Engine::MeshRenderer* r) {
            // A strip without a material is recorded as an empty name, so it fails the comparison
            // later instead of going unnoticed.
            if (r != nullptr) names.push_back(r->sharedMaterial ? r->sharedMaterial->name : "");
        });
        return names;
    }
};

TEST_F(SandboxSkinTest, EachShipsRaftsTakeTheirOwnSkinsBorderColour)
{
    Step();
    for (const char* name : {"Player", "EnemyA", "EnemyB"}) {
        const Velk::Core::Ship* ship = ShipNamed(name);
        ASSERT_NE(ship, nullptr) << name;
        const std::vector<std::string> border = BorderOf(*ship);
        // With no strips at all, the loop below would pass without having compared anything.
        ASSERT_FALSE(border.empty()) << name;
        for (const std::string& material : border) EXPECT_EQ(material, std::string(name) + "/Border");
    }
    const auto playerBorder = Engine::Material::Find("Player/Border");
    ASSERT_NE(playerBorder, nullptr);
    const auto* skin = Engine::GameObject::Find("PlayerSkin")->GetComponent<SandboxSkin>();
    EXPECT_EQ(playerBorder->color, skin->Border);
}

} // namespace
} // namespace Flotsam::Testing
