/*
 * Checks how MeshRenderers pick the material they draw with: one shared by name, or a private copy
 * made on request. Shared materials live in a registry that outlasts a single test, so the fixture
 * empties it before and after each one.
 */
#include "platform/render/MeshRenderer.h"

#include "support/EngineFixture.h"

namespace Engine {
namespace {

class MaterialTest : public Testing::EngineFixture {
protected:
    void SetUp() override { Material::ClearShared(); }
    void TearDown() override { Material::ClearShared(); }
};

TEST_F(MaterialTest, RenderersSharingANameAreRecolouredTogether)
{
    auto* a = Make("A")->AddComponent<MeshRenderer>();
    auto* b = Make("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(Material::Shared("Skin3"));
    b->SetSharedMaterial(Material::Shared("Skin3"));
    // Defined after both renderers took the material, so Define must change the existing object in
    // place; a new object under the same name would leave them with the old colour.
    Material::Define("Skin3", Color::red());
    EXPECT_EQ(a->drawnMaterial()->color, Color::red());
    EXPECT_EQ(b->drawnMaterial()->color, Color::red());
    EXPECT_EQ(Material::Find("Skin3").get(), a->sharedMaterial.get());
    // Find only looks up, whereas Shared above returned a material for a name not yet defined.
    EXPECT_EQ(Material::Find("Skin4"), nullptr);
}

TEST_F(MaterialTest, MaterialGivesOneRendererAPrivateCopy)
{
    auto* a = Make("A")->AddComponent<MeshRenderer>();
    auto* b = Make("B")->AddComponent<MeshRenderer>();
    auto shared = Material::Define("Hull", Color::blue());
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // The first call makes the copy, and from then on this renderer draws with it.
    Material* own = a->material();
    own->color = Color::green();
    EXPECT_EQ(a->material(), own) << "asked again, the same copy";
    EXPECT_EQ(a->drawnMaterial()->color, Color::green());
    EXPECT_EQ(b->drawnMaterial()->color, Color::blue());
    EXPECT_EQ(shared->color, Color::blue());
    EXPECT_EQ(own->name, "Hull (Instance)");

    // A new shared material replaces the copy, as a skin change must.
    a->sharedMaterial = Material::Define("Other", Color::yellow());
    // The member was assigned directly, without SetSharedMaterial, and the private copy must still
    // give way.
    EXPECT_EQ(a->drawnMaterial()->color, Color::yellow());
    EXPECT_NE(a->material(), own);
}

TEST_F(MaterialTest, OnlyEnabledActiveRenderersWithAMaterialAreVisible)
{
    GameObject* go = Make("Box");
    auto* r = go->AddComponent<MeshRenderer>();
    EXPECT_FALSE(r->isVisible()) << "no material yet";
    r->SetSharedMaterial(Material::Shared("Deck"));
    EXPECT_TRUE(r->isVisible());
    r->SetEnabled(false);
    EXPECT_FALSE(r->isVisible());
    r->SetEnabled(true);
    // The renderer itself is enabled again here, so only the inactive object can hide it.
    go->SetActive(false);
    EXPECT_FALSE(r->isVisible());
}

} // namespace
} // namespace Engine
