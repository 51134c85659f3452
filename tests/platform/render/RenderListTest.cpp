/*
 * Builds small scenes, has a RenderList collect them and checks the batches, water surfaces and
 * figure states that come out. Shape makes a drawable object and BatchOf finds the batch it should
 * have landed in, so a test reads as scene, Collect, lookup. A scene change shows in the batches
 * only after another Collect. The figure tests skip Collect and ask StateOf directly, which turns
 * the Animator's latest call and a given time into clip times, where a negative time means that
 * the clip is not playing.
 */
#include "platform/render/RenderList.h"

#include "platform/animation/Animator.h"
#include "platform/render/EdgeEffect.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/EngineFixture.h"

namespace Engine {
namespace {

class RenderListTest : public Testing::EngineFixture {
protected:
    // Returns the renderer, not the object, so that a test can disable it or reach its transform
    // and object through it.
    MeshRenderer* Shape(const char* name, PrimitiveType mesh, Color color, Vector3 at = Vector3::zero())
    {
        GameObject* go = Make(name);
        go->transform()->SetPosition(at);
        go->AddComponent<MeshFilter>()->SetMesh(Mesh::BuiltIn(mesh));
        auto* r = go->AddComponent<MeshRenderer>();
        // Each call makes a material of its own, even for equal names. Shapes that end up in one
        // batch therefore show that batching does not need a shared material object.
        r->SetSharedMaterial(std::make_shared<Material>(name, color));
        return r;
    }
    // Matches by mesh address, so it relies on Mesh::BuiltIn giving the same object on every call.
    // Batches without instances are passed over, so nullptr means that nothing of this kind is
    // drawn.
    const RenderBatch* BatchOf(PrimitiveType mesh, bool transparent) const
    {
        for (const auto& b : list.batches())
            if (b.mesh == Mesh::BuiltIn(mesh).get() && b.transparent == transparent && !b.instances.empty()) return &b;
        return nullptr;
    }
    RenderList list;
};

TEST_F(RenderListTest, SameMeshesShareOneInstancedBatch)
{
    // The boxes stand at x = 0, 2 and 4. The check of instances[2] at x = 4 below thus also pins
    // that instances keep the order of creation.
    for (int i = 0; i < 3; ++i) Shape("Raft", PrimitiveType::Box, Color::red(), {2.0f * i, 0, 0});
    Shape("Barrel", PrimitiveType::Cylinder, Color::green());
    list.Collect(0.0f);
    ASSERT_NE(BatchOf(PrimitiveType::Box, false), nullptr);
    EXPECT_EQ(BatchOf(PrimitiveType::Box, false)->instances.size(), 3u);
    EXPECT_EQ(BatchOf(PrimitiveType::Cylinder, false)->instances.size(), 1u);
    EXPECT_EQ(list.instanceCount(), 4u);
    EXPECT_EQ(BatchOf(PrimitiveType::Box, false)->instances[2].model.GetPosition(), Vector3(4.0f, 0, 0));
}

TEST_F(RenderListTest, OpaqueThingsAtTheWaterLineFloatAndWhatSinksDoesNot)
{
    // Afloat batches are drawn over the water; the rest under it, fading with depth.
    struct Case {
        const char* name;
        float y;
        float alpha;
        bool afloat;
    };
    // The second and third rows straddle the limit: 0.01 above -kAfloatDepth still floats, 0.05
    // below it does not. The last row lies above the water but has alpha 0.5, and a transparent
    // batch is not afloat at any height shown here.
    const Case cases[] = {
        {"DeckAtRest", 0.0f, 1.0f, true},
        {"DeckInATrough", -RenderList::kAfloatDepth + 0.01f, 1.0f, true},
        {"Sinking", -RenderList::kAfloatDepth - 0.05f, 1.0f, false},
        {"Sunk", -2.0f, 1.0f, false},
        {"GlassAbove", 0.5f, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* r = Shape(c.name, PrimitiveType::Sphere, Color(0.5f, 0.4f, 0.3f, c.alpha), {0.0f, c.y, 0.0f});
        list.Collect(0.0f);
        // Without this count an empty list would pass, since the checks inside the loops would not
        // run at all.
        int found = 0;
        for (const auto& b : list.batches())
            for (const auto& i : b.instances) {
                ++found;
                EXPECT_EQ(b.afloat, c.afloat);
                EXPECT_EQ(b.transparent, c.alpha < 1.0f);
                EXPECT_NEAR(i.model.GetPosition().y, c.y, 1e-5f);
            }
        EXPECT_EQ(found, 1);
        // The list is a member shared by all rows, and so is the scene. A sphere left active would
        // be collected again in the next row and make found 2.
        r->gameObject()->SetActive(false);
    }
}

TEST_F(RenderListTest, HiddenThingsAreLeftOutAndComeBack)
{
    auto* inactive = Shape("Inactive", PrimitiveType::Box, Color::red());
    auto* disabled = Shape("Disabled", PrimitiveType::Box, Color::red());
    auto* noFilter = Make("NoFilter")->AddComponent<MeshRenderer>();
    // The material is set so that the missing MeshFilter is the one reason left for not drawing
    // this object.
    noFilter->SetSharedMaterial(Material::Shared("Any"));
    Shape("Shown", PrimitiveType::Box, Color::red());
    inactive->gameObject()->SetActive(false);
    disabled->SetEnabled(false);
    list.Collect(0.0f);
    EXPECT_EQ(list.instanceCount(), 1u);

    inactive->gameObject()->SetActive(true);
    list.Collect(0.0f);
    // The count is 2, not 1 + 2 = 3, because each Collect starts from an empty list.
    EXPECT_EQ(list.instanceCount(), 2u);
}

TEST_F(RenderListTest, SeeThroughColoursGoToTheTransparentPass)
{
    // Both boxes use the same mesh, so only the alpha of 0.5 against 1 can split them into two
    // batches.
    Shape("Glass", PrimitiveType::Box, {1, 1, 1, 0.5f});
    Shape("Solid", PrimitiveType::Box, Color::white());
    list.Collect(0.0f);
    ASSERT_NE(BatchOf(PrimitiveType::Box, true), nullptr);
    EXPECT_EQ(BatchOf(PrimitiveType::Box, true)->instances.size(), 1u);
    EXPECT_EQ(BatchOf(PrimitiveType::Box, false)->instances.size(), 1u);
}

TEST_F(RenderListTest, ChildrenAreDrawnWhereTheirParentsPutThem)
{
    GameObject* ship = Make("Ship");
    auto* deck = Shape("Deck", PrimitiveType::Box, Color::white(), {1.0f, 0.0f, 0.0f});
    deck->transform()->SetParent(ship->transform(), false);
    // The ship moves after the deck is attached, so the deck must follow: its local (1, 0, 0) plus
    // the ship's (10, 0, 5) gives (11, 0, 5).
    ship->transform()->SetPosition({10.0f, 0.0f, 5.0f});
    list.Collect(0.0f);
    EXPECT_EQ(BatchOf(PrimitiveType::Box, false)->instances[0].model.GetPosition(), Vector3(11.0f, 0.0f, 5.0f));
}

TEST_F(RenderListTest, FiguresWearTheirMaterialOnTheBodyOnly)
{
    GameObject* unit = Make("Unit");
    unit->AddComponent<SkinnedMeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Blue", Color::blue()));
    list.Collect(0.0f);
    int skinned = 0, own = 0;
    // The conditional yields one of the two counters itself, which is then incremented. Body parts
    // are told from the rest by colour alone, so no other part may be pure blue.
    for (const auto& b : list.batches())
        for (const auto& i : b.instances) (i.color == Color::blue() ? skinned : own)++;
    EXPECT_GT(skinned, 0);
    EXPECT_GT(own, 0) << "head, boots and rifle keep their colours";
}

TEST_F(RenderListTest, EdgeEffectsPulseInTheUnlitTransparentPass)
{
    GameObject* side = Make("Side");
    auto* edge = side->AddComponent<EdgeEffect>();
    edge->pulseSpeed = 1.0f;
    // Collects anew at time t, because the pulse is worked out from the time passed in. The result
    // -1 lies below any real alpha and stands for no glow at all.
    auto alphaAt = [&](float t) {
        list.Collect(t);
        for (const auto& b : list.batches())
            if (b.unlit && b.transparent && !b.instances.empty()) return b.instances[0].color.a;
        return -1.0f;
    };
    // The three calls run from left to right, each replacing the batches of the one before, so the
    // alpha is copied out each time.
    const float a0 = alphaAt(0.0f), aQuarter = alphaAt(0.25f), aHalf = alphaAt(0.5f);
    ASSERT_GE(a0, 0.0f);
    EXPECT_NE(a0, aQuarter);
    EXPECT_NE(aQuarter, aHalf);
    side->SetActive(false);
    EXPECT_LT(alphaAt(0.0f), 0.0f) << "a closed edge shows no glow";
}

TEST_F(RenderListTest, OnlyActiveWaterSurfacesAreDrawn)
{
    GameObject* waves = Make("Waves");
    waves->AddComponent<WaterSurface>()->style = WaterStyle::Waves;
    GameObject* plain = Make("Plain");
    plain->AddComponent<WaterSurface>()->style = WaterStyle::Plain;
    plain->SetActive(false);
    list.Collect(0.0f);
    // Both surfaces exist, and the style tells which one was kept.
    ASSERT_EQ(list.water().size(), 1u);
    EXPECT_EQ(list.water()[0].style, WaterStyle::Waves);
}

struct ClipCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the list.
    const char* name;
    std::vector<std::pair<const char*, bool>> calls;  // trigger name, or state name when false
    bool fall;
    bool dead;
    bool boarding;
};

class FigureClipTest : public RenderListTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(FigureClipTest, TheLatestAnimatorCallPicksTheClip)
{
    GameObject* unit = Make("Unit");
    auto* animator = unit->AddComponent<Animator>();
    auto* figure = unit->AddComponent<SkinnedMeshRenderer>();
    // The calls are made back to back with no frame between them, so the state must follow from
    // the last call rather than from a played animation.
    for (auto [name, trigger] : GetParam().calls) trigger ? animator->SetTrigger(name) : animator->Play(name);
    FigureState s = list.StateOf(*figure, 1.0f);
    EXPECT_EQ(s.fall, GetParam().fall);
    EXPECT_EQ(s.deathTime >= 0.0f, GetParam().dead);
    EXPECT_EQ(s.onboatTime >= 0.0f, GetParam().boarding);
}

// In Falling and Dead the earlier Onboat must be dropped, as boarding is expected false. In
// Landed, playing a state by name ends the fall that a trigger began.
INSTANTIATE_TEST_SUITE_P(Clips, FigureClipTest,
                         ::testing::Values(ClipCase{"Nothing", {}, false, false, false},
                                           ClipCase{"Boarding", {{"Onboat", true}}, false, false, true},
                                           ClipCase{"Falling", {{"Onboat", true}, {"Fall", true}}, true, false, false},
                                           ClipCase{"Landed", {{"Fall", true}, {"DummyAnimation", false}}, false, false, false},
                                           ClipCase{"Dead", {{"Onboat", true}, {"Death", true}}, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderListTest, BoardingHopEndsAndDeathStaysTimedFromFirstSight)
{
    GameObject* unit = Make("Unit");
    auto* animator = unit->AddComponent<Animator>();
    auto* figure = unit->AddComponent<SkinnedMeshRenderer>();
    animator->SetTrigger("Onboat");
    // The first StateOf after the trigger starts the clock, so time 10.0 reads as 0 and 10.2 as
    // 0.2. By 11.0, one second in, the hop has ended and the time is negative.
    EXPECT_NEAR(list.StateOf(*figure, 10.0f).onboatTime, 0.0f, 1e-6f);
    EXPECT_NEAR(list.StateOf(*figure, 10.2f).onboatTime, 0.2f, 1e-4f);
    EXPECT_LT(list.StateOf(*figure, 11.0f).onboatTime, 0.0f) << "the hop is over";
    animator->SetTrigger("Death");
    // The result is dropped on purpose: this call is the first sight of the death and fixes its
    // start at 12, so that 15 reads as 3.
    list.StateOf(*figure, 12.0f);
    EXPECT_NEAR(list.StateOf(*figure, 15.0f).deathTime, 3.0f, 1e-4f);
}

} // namespace
} // namespace Engine
