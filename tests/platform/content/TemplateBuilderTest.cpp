/*
 * Registers templates from inline JSON, instantiates them and checks both the finished objects and
 * the errors for content that must be refused. Most of the refusal tests take the scene's object
 * count before the build and compare it afterwards, so a half-built tree would show as a
 * difference. Probe serves as the authored component whose fields and references are read back.
 * Templates, project settings and the scene outlive a single call, so names and limits set early
 * in a test still hold for its later steps.
 */
#include "support/EngineFixture.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/Instantiate.h"
#include "platform/content/ProjectSettings.h"
#include "platform/content/Resources.h"
#include "platform/content/TemplateBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <limits>

namespace Engine::Testing {
namespace {

// Carries one field of each kind the tests author: numbers, text, a list, references to a
// transform and to a component, and a prefab. A countAtAwake still at -1 means Awake never ran,
// which a Count of 0 could not be confused with.
class Probe : public Behaviour {
public:
    int Count = 0;
    float Speed = 0.0f;
    std::string Label;
    std::vector<int> Values;
    Ref<Transform> Target;
    Ref<Probe> Partner;
    PrefabRef Spawn;
    // What Awake saw: every authored field and reference is in place before any Awake.
    int countAtAwake = -1;
    bool targetAtAwake = false;
    void Awake() override
    {
        // The values are copied here rather than checked, because the test can only look at the
        // probe once Instantiate has returned.
        countAtAwake = Count;
        targetAtAwake = static_cast<bool>(Target);
    }
};

FLOTSAM_COMPONENT(Probe, "Test.Probe", [](auto& f) {
    f.Field("Count", &Probe::Count)
        .Field("Speed", &Probe::Speed)
        .Field("Label", &Probe::Label)
        .Field("Values", &Probe::Values)
        .Field("Target", &Probe::Target)
        .Field("Partner", &Probe::Partner)
        .Field("Spawn", &Probe::Spawn);
});

class TemplateBuilderTest : public EngineFixture {
protected:
    // Resources is reached through static calls and not through the fixture, so its cache is
    // cleared to keep templates of one test out of the next.
    ~TemplateBuilderTest() override { Resources::ClearCache(); }
};

TEST_F(TemplateBuilderTest, BuildsTheTreeWithFieldsAndReferencesBeforeAwake)
{
    Resources::AddTemplate("Test/Leaf", R"({"name": "Leaf", "tag": "Raft", "components": [{"type": "Test.Probe", "Count": 7}]})");
    // Plain reference paths start at the object that holds the component: from Ship, "Mast/Top" is
    // a grandchild. Partner names only the object Mast, and the type of the field picks the Probe
    // on it. Deck gives Leaf a new name and position and leaves its tag and components alone, so
    // those must come through from Leaf.
    auto tmpl = Resources::AddTemplate("Test/Ship", R"({
        "name": "Ship",
        "position": [1, 0, 2],
        "components": [{"type": "Test.Probe", "Count": 3, "Speed": 1.5, "Label": "hull",
                        "Values": [1, 2, 3], "Target": "Mast/Top", "Partner": "Mast", "Spawn": {"$prefab": "Test/Leaf"}}],
        "children": [
            {"name": "Mast", "position": [0, 1, 0], "components": [{"type": "Test.Probe", "enabled": false}],
             "children": [{"name": "Top", "active": false}]},
            {"$prefab": "Test/Leaf", "name": "Deck", "position": [2, 0, 0]}
        ]})");
    GameObject* ship = Instantiate(tmpl);
    ASSERT_NE(ship, nullptr);
    auto* probe = ship->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->countAtAwake, 3);
    EXPECT_TRUE(probe->targetAtAwake);
    EXPECT_FLOAT_EQ(probe->Speed, 1.5f);
    EXPECT_EQ(probe->Label, "hull");
    EXPECT_EQ(probe->Values, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(probe->Target->gameObject()->name, "Top");
    // An inactive object is still a valid target for a reference, as is the disabled component
    // behind Partner.
    EXPECT_FALSE(probe->Target->gameObject()->activeSelf());
    Transform* mast = ship->transform()->Find("Mast");
    ASSERT_NE(mast, nullptr);
    EXPECT_EQ(probe->Partner.get(), mast->GetComponent<Probe>());
    EXPECT_FALSE(probe->Partner->enabled());
    ASSERT_TRUE(probe->Spawn);
    EXPECT_EQ(probe->Spawn->path(), "Test/Leaf");
    Transform* deck = ship->transform()->Find("Deck");
    ASSERT_NE(deck, nullptr) << "a nested template instance takes the name given to it";
    EXPECT_EQ(deck->gameObject()->tag(), "Raft");
    EXPECT_EQ(deck->GetComponent<Probe>()->Count, 7);
    // Deck's own position is relative to Ship: (1, 0, 2) + (2, 0, 0) = (3, 0, 2), with no rotation
    // or scale in between.
    EXPECT_EQ(deck->position(), Vector3(3, 0, 2));

    // The position passed with a parent is a world position. Taken as local to Ship at (1, 0, 2),
    // it would end up at (6, 0, 7).
    GameObject* second = Instantiate(probe->Spawn, Vector3(5, 0, 5), Quaternion::identity(), ship->transform());
    EXPECT_EQ(second->transform()->parent(), ship->transform());
    EXPECT_EQ(second->transform()->position(), Vector3(5, 0, 5));
}

TEST_F(TemplateBuilderTest, ContentFaultsNameTheFileAndTheField)
{
    struct Case {
        const char* what;
        const char* json;
        // Each of these fragments must occur somewhere in the message, so the rest of its wording
        // is free to change.
        std::vector<std::string> inMessage;
    };
    // The paths in the messages are JSON pointers into the template, with array elements counted
    // from 0. The misspelt "Cuont" must also bring up the real name "Count". 4294967296 is 2^32,
    // which does not fit a 32-bit int; cut down to 32 bits it would become 0 and pass unnoticed.
    const Case cases[] = {
        {"unknown component type", R"({"components": [{"type": "Nope"}]})", {"<Bad>", "/components/0/type", "unknown component type \"Nope\""}},
        {"unknown field", R"({"components": [{"type": "Test.Probe", "Cuont": 1}]})", {"/components/0/Cuont", "unknown field", "Count"}},
        {"wrong value type", R"({"components": [{"type": "Test.Probe", "Count": "many"}]})", {"/components/0/Count", "expected"}},
        {"out of range", R"({"components": [{"type": "Test.Probe", "Count": 4294967296}]})", {"/components/0/Count"}},
        {"unresolved reference", R"({"components": [{"type": "Test.Probe", "Target": "Nowhere"}]})", {"/components/0/Target", "Nowhere"}},
        {"reference to a missing component", R"({"components": [{"type": "Test.Probe", "Partner": "Kid"}], "children": [{"name": "Kid"}]})", {"/components/0/Partner", "has no"}},
        {"missing template", R"({"components": [{"type": "Test.Probe", "Spawn": {"$prefab": "Test/Missing"}}]})", {"/components/0/Spawn", "Test/Missing"}},
        {"unknown object key", R"({"nmae": "x"})", {"nmae"}},
        {"unknown layer", R"({"layer": "NoSuchLayer"})", {"/layer", "NoSuchLayer"}},
    };
    for (const Case& c : cases) {
        // The name "Bad" is reused for each case, and the build runs from the handle just returned
        // rather than from a lookup by name.
        auto tmpl = Resources::AddTemplate("Bad", c.json);
        const std::size_t before = scene->ObjectCount();
        try {
            Instantiate(tmpl);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ContentError& e) {
            for (const std::string& part : c.inMessage)
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << c.what << ": " << e.what() << " lacks " << part;
        }
        EXPECT_EQ(scene->ObjectCount(), before) << c.what << ": a failed build leaves nothing behind";
    }
}

TEST_F(TemplateBuilderTest, PhysicsNumbersTheSolverCannotTakeAreRefusedAtLoad)
{
    struct Case {
        const char* what;
        const char* component;
        const char* field;
    };
    // The largest float is about 3.4e38. A size of 3e38 can therefore be stored and must be
    // refused for its magnitude, while 1e39 cannot be held as a float at all. Both errors have to
    // name the same field.
    const Case cases[] = {
        {"negative drag", R"("type": "Rigidbody", "drag": -1)", "/components/0/drag"},
        {"negative angular drag", R"("type": "Rigidbody", "angularDrag": -0.5)", "/components/0/angularDrag"},
        {"zero mass", R"("type": "Rigidbody", "mass": 0)", "/components/0/mass"},
        {"negative mass", R"("type": "Rigidbody", "mass": -3)", "/components/0/mass"},
        {"negative box size", R"("type": "BoxCollider", "size": [1, -1, 1])", "/components/0/size"},
        {"box size near the float limit", R"("type": "BoxCollider", "size": [3e38, 1, 3e38])", "/components/0/size"},
        {"box centre far away", R"("type": "BoxCollider", "center": [1e30, 0, 0])", "/components/0/center"},
        {"box size beyond float", R"("type": "BoxCollider", "size": [1e39, 1, 1])", "/components/0/size"},
        {"negative sphere radius", R"("type": "SphereCollider", "radius": -2)", "/components/0/radius"},
        {"huge capsule height", R"("type": "CapsuleCollider", "height": 1e20)", "/components/0/height"},
        {"capsule axis 3", R"("type": "CapsuleCollider", "direction": 3)", "/components/0/direction"},
    };
    for (const Case& c : cases) {
        // A case holds only the inside of the component object, so the braces and the list around
        // it are added here.
        auto tmpl = Resources::AddTemplate("Test/Body", std::string(R"({"components": [{)") + c.component + "}]}");
        const std::size_t before = scene->ObjectCount();
        try {
            Instantiate(tmpl);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("<Test/Body>"), std::string::npos) << c.what << ": " << e.what();
        }
        EXPECT_EQ(scene->ObjectCount(), before) << c.what;
        // The next case registers its template under the same name, so the cache is emptied
        // between them.
        Resources::ClearCache();
    }
    // The edges of each range are still content.
    auto fine = Resources::AddTemplate("Test/Fine", R"({"components": [
        {"type": "Rigidbody", "drag": 0, "angularDrag": 0, "mass": 0.5},
        {"type": "BoxCollider", "size": [0, 0, 0], "center": [-2, 0, 2]}]})");
    EXPECT_NE(Instantiate(fine), nullptr);
}

TEST_F(TemplateBuilderTest, AShapeOfNoSizeOrNaNSizeStillGivesTheSolverABody)
{
    // Sizes set from code bypass the load's ranges; the body built from them must stay finite.
    float x = 0.0f;
    for (const float bad : {0.0f, std::nanf(""), -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()}) {
        GameObject* go = Make("Crate");
        // x grows before it is used, so the crates start at 10, 20, 30 and 40. Earlier crates stay
        // in the scene, and the gap keeps them from starting on top of each other.
        go->transform()->SetPosition({x += 10.0f, 0.0f, 0.0f});
        auto* body = go->AddComponent<Rigidbody>();
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({bad, 1.0f, bad});
        // The velocity gives the solver something to integrate, so that a NaN or infinity from the
        // shape can show up in the position.
        body->SetVelocity({1.0f, 0.0f, 0.0f});
        Step(5);
        const Vector3 p = go->transform()->position();
        // Only x and z are checked, the two axes that were given the bad size.
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z)) << "size " << bad << " moved the body to " << p.x << ", " << p.z;
    }
}

TEST_F(TemplateBuilderTest, ExpansionsPastTheProjectLimitsAreRefusedWithTheSetting)
{
    // Ten copies of ten copies ...: six small files would make a million objects.
    Resources::AddTemplate("Copies/0", R"({"name": "Leaf"})");
    // A level holds its own root plus ten copies of the level below, so the counts run 1, 11, 111,
    // 1,111 and reach 1,111,111 at level 6. Level 3 fits the limit of 5,000 set below and level 6
    // does not.
    for (int level = 1; level <= 6; ++level) {
        std::string children;
        // The comma goes before every entry but the first, since JSON allows none after the last.
        for (int i = 0; i < 10; ++i) children += std::string(i ? ", " : "") + R"({"$prefab": "Copies/)" + std::to_string(level - 1) + "\"}";
        Resources::AddTemplate("Copies/" + std::to_string(level), R"({"children": [)" + children + "]}");
    }
    // This is a local copy, so a changed limit counts only once SetCurrent is called, here and
    // again near the end of the test.
    ProjectSettings settings = ProjectSettings::Current();
    settings.limits.objectsPerTemplate = 5000;
    settings.limits.objectsPerScene = 20000;
    ProjectSettings::SetCurrent(settings);

    const std::size_t before = scene->ObjectCount();
    EXPECT_NE(Instantiate(Resources::LoadTemplate("Copies/3")), nullptr) << "1,111 objects are within the limit";
    EXPECT_EQ(scene->ObjectCount(), before + 1111);
    try {
        Instantiate(Resources::LoadTemplate("Copies/6"));
        ADD_FAILURE() << "a million objects were built";
    } catch (const ContentError& e) {
        // The message has to name the template that was asked for, the limit's value and the
        // setting that holds it, so that an author knows what to change.
        EXPECT_NE(std::string(e.what()).find("<Copies/6>"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("5000"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("objectsPerTemplate"), std::string::npos) << e.what();
    }
    EXPECT_EQ(scene->ObjectCount(), before + 1111) << "the refused expansion leaves nothing behind";
    try {
        // The check must refuse the same expansion by itself, without a call to Instantiate.
        TemplateBuilder::Check(*Resources::LoadTemplate("Copies/6"));
        ADD_FAILURE() << "the check passed a million objects";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("objectsPerTemplate"), std::string::npos) << e.what();
    }

    // Within the per-template limit each time, the scene still fills up.
    for (int i = 0; i < 17; ++i) Instantiate(Resources::LoadTemplate("Copies/3"));
    // With the first copy and the 17 from the loop, 18 x 1,111 = 19,998 objects stand in the
    // scene. One more copy would make 21,109, past the 20,000 allowed. The sum leaves room for at
    // most two objects from before the test; with more, the loop itself would throw outside the
    // try block. Changing the limit or the template size means working out the 17 again.
    try {
        Instantiate(Resources::LoadTemplate("Copies/3"));
        ADD_FAILURE() << "the scene grew past its limit";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("objectsPerScene"), std::string::npos) << e.what();
    }
    EXPECT_LE(scene->ObjectCount(), 20000u);

    // Two copies come to more than 2,222 objects when added to the nearly full live scene, yet the
    // check must pass, since it counts the document on its own.
    auto doc = nlohmann::ordered_json::parse(R"({"objects": [{"$prefab": "Copies/3"}, {"$prefab": "Copies/3"}]})");
    try {
        TemplateBuilder::CheckScene(doc, "Big.json");
        SUCCEED();
    } catch (const ContentError& e) {
        ADD_FAILURE() << "two small expansions in a scratch scene: " << e.what();
    }
    // The same document now exceeds the scene limit with its 2,222 objects, although each copy of
    // 1,111 is still within the limit per template.
    settings.limits.objectsPerScene = 2000;
    ProjectSettings::SetCurrent(settings);
    EXPECT_THROW(TemplateBuilder::CheckScene(doc, "Big.json"), ContentError);
}

TEST_F(TemplateBuilderTest, ATemplateThatContainsItselfIsRefused)
{
    // Registering the template must succeed, as this call stands outside the expected throw. The
    // loop is refused when the template is expanded.
    auto tmpl = Resources::AddTemplate("Loop", R"({"children": [{"$prefab": "Loop"}]})");
    EXPECT_THROW(Instantiate(tmpl), ContentError);
}

TEST_F(TemplateBuilderTest, SceneReferencesResolveAmongTheSceneRoots)
{
    // A "$scene" path starts at the name of a root object, so Logic can reach into Canvas, which
    // is not among its own children.
    auto doc = nlohmann::ordered_json::parse(R"({"objects": [
        {"name": "Canvas", "children": [{"name": "Panel"}]},
        {"name": "Logic", "components": [{"type": "Test.Probe", "Target": {"$scene": "Canvas/Panel"}}]}]})");
    auto roots = TemplateBuilder::BuildScene(doc, "scene.json");
    // The size is asserted before roots[1] is read. The roots come back in the order of the
    // document, which makes index 1 Logic.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[1]->GetComponent<Probe>()->Target->gameObject()->name, "Panel");

    auto bad = nlohmann::ordered_json::parse(R"({"objects": [{"components": [{"type": "Test.Probe", "Target": {"$scene": "Gone"}}]}]})");
    try {
        TemplateBuilder::BuildScene(bad, "scene.json");
        ADD_FAILURE() << "unresolved scene path accepted";
    } catch (const ContentError& e) {
        // The second argument of BuildScene is the name that errors give as their source, and it
        // must appear beside the path that was not found.
        EXPECT_NE(std::string(e.what()).find("scene.json"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Gone"), std::string::npos);
    }
}

} // namespace
} // namespace Engine::Testing
