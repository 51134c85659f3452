#include "support/EngineFixture.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/content/TemplateBuilder.h"

namespace Engine::Testing {
namespace {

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
    ~TemplateBuilderTest() override { Resources::ClearCache(); }
};

TEST_F(TemplateBuilderTest, BuildsTheTreeWithFieldsAndReferencesBeforeAwake)
{
    Resources::AddTemplate("Test/Leaf", R"({"name": "Leaf", "tag": "Raft", "components": [{"type": "Test.Probe", "Count": 7}]})");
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
    EXPECT_EQ(deck->position(), Vector3(3, 0, 2));

    GameObject* second = Instantiate(probe->Spawn, Vector3(5, 0, 5), Quaternion::identity(), ship->transform());
    EXPECT_EQ(second->transform()->parent(), ship->transform());
    EXPECT_EQ(second->transform()->position(), Vector3(5, 0, 5));
}

TEST_F(TemplateBuilderTest, ContentFaultsNameTheFileAndTheField)
{
    struct Case {
        const char* what;
        const char* json;
        std::vector<std::string> inMessage;
    };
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

TEST_F(TemplateBuilderTest, ATemplateThatContainsItselfIsRefused)
{
    auto tmpl = Resources::AddTemplate("Loop", R"({"children": [{"$prefab": "Loop"}]})");
    EXPECT_THROW(Instantiate(tmpl), ContentError);
}

TEST_F(TemplateBuilderTest, SceneReferencesResolveAmongTheSceneRoots)
{
    auto doc = nlohmann::ordered_json::parse(R"({"objects": [
        {"name": "Canvas", "children": [{"name": "Panel"}]},
        {"name": "Logic", "components": [{"type": "Test.Probe", "Target": {"$scene": "Canvas/Panel"}}]}]})");
    auto roots = TemplateBuilder::BuildScene(doc, "scene.json");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[1]->GetComponent<Probe>()->Target->gameObject()->name, "Panel");

    auto bad = nlohmann::ordered_json::parse(R"({"objects": [{"components": [{"type": "Test.Probe", "Target": {"$scene": "Gone"}}]}]})");
    try {
        TemplateBuilder::BuildScene(bad, "scene.json");
        ADD_FAILURE() << "unresolved scene path accepted";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("scene.json"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Gone"), std::string::npos);
    }
}

} // namespace
} // namespace Engine::Testing
