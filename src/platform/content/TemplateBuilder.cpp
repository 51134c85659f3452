#include "platform/content/TemplateBuilder.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/JsonReader.h"
#include "platform/content/ProjectSettings.h"
#include "platform/content/Resources.h"
#include "platform/content/TemplateReadContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/LayerMask.h"

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
namespace {

constexpr std::string_view kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation",
                                            "scale", "components", "children", "$prefab"};

// One expansion (a template instance or a scene file): the scene it builds into and how many
// objects it has made, held against the project's limits before each new object.
struct Expansion {
    Scene& scene;
    std::string fileName;
    bool wholeScene = false;
    int made = 0;

    // Refusals name the file being expanded: the object where the count ran out is usually deep
    // inside some small nested template that is fine on its own.
    void CountOne()
    {
        const ProjectSettings::Limits& limits = ProjectSettings::Current().limits;
        const std::string settings = " (limits in the project's settings.json)";
        if (!wholeScene && made >= limits.objectsPerTemplate)
            throw ContentError(fileName, "/", "expands to more than " + std::to_string(limits.objectsPerTemplate) +
                                                 " objects, the most one template may make (objectsPerTemplate" + settings + ")");
        if (scene.ObjectCount() >= static_cast<std::size_t>(limits.objectsPerScene))
            throw ContentError(fileName, "/", "building it would make the scene hold more than " +
                                                 std::to_string(limits.objectsPerScene) + " objects (objectsPerScene" + settings + ")");
        ++made;
    }
};

// Builds one object (and its children) in building state. Nested "$prefab" children build the
// other template's tree with a context of their own, so their paths stay relative to their root.
GameObject* BuildObject(const JsonReader& r, Transform* parent, TemplateReadContext& ctx, Expansion& ex, int depth);

// Releases a half-built tree at once: nothing in it was woken, so no callback runs.
void Discard(Scene& scene, GameObject* root)
{
    if (root == nullptr) return;
    Object::Destroy(root);
    scene.Sweep();
}

void ApplyObjectFields(GameObject* go, const JsonReader& r)
{
    if (auto tag = r.Find("tag")) go->SetTag(tag->String());
    if (auto layer = r.Find("layer")) {
        int index = -1;
        if (layer->IsString()) {
            index = LayerMask::NameToLayer(layer->String());
            if (index < 0) layer->Fail("unknown layer \"" + layer->String() + "\" (layers are named in the project settings)");
        } else {
            index = layer->Int();
            if (index < 0 || index > 15) layer->Fail("expected a layer number 0..15, got " + std::to_string(index));
        }
        go->SetLayer(index);
    }
    Transform* t = go->transform();
    if (auto p = r.Find("position")) t->SetLocalPosition(p->Vector3());
    if (auto rot = r.Find("rotation")) t->SetLocalRotation(Quaternion::Euler(rot->Vector3()));
    if (auto s = r.Find("scale")) t->SetLocalScale(s->Vector3());
    if (auto a = r.Find("active")) go->SetActive(a->Bool());
}

void AddComponents(GameObject* go, const JsonReader& list, TemplateReadContext& ctx)
{
    for (const JsonReader& entry : list.Elements()) {
        const JsonReader typeField = entry.Child("type");
        const std::string typeName = typeField.String();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (type == nullptr) typeField.Fail("unknown component type \"" + typeName + "\"");
        Component* c = go->AddComponent(type->create(), type->hooks, type->name.c_str());
        for (auto& [key, value] : entry.Members()) {
            if (key == "type") continue;
            if (key == "enabled") {
                auto* b = dynamic_cast<Behaviour*>(c);
                if (b == nullptr) value.Fail("component " + typeName + " cannot be disabled");
                b->SetEnabled(value.Bool());
                continue;
            }
            const ComponentFieldInfo* field = type->FindField(key);
            if (field == nullptr) {
                std::string known;
                for (auto& f : type->fields) known += (known.empty() ? "" : ", ") + f.name;
                value.Fail("unknown field \"" + key + "\" of component " + typeName +
                           (known.empty() ? " (it has no authored fields)" : " (fields: " + known + ")"));
            }
            field->read(*c, value, ctx);
        }
    }
}

GameObject* BuildPrefabInstance(const JsonReader& r, Transform* parent, Expansion& ex, int depth)
{
    const std::string path = r.Child("$prefab").String();
    PrefabRef nested;
    try {
        nested = Resources::LoadTemplate(path);
    } catch (const ContentError& e) {
        r.Child("$prefab").Fail(std::string("cannot load the template: ") + e.what());
    }
    JsonReader nestedRoot(nested->root(), nested->fileName());
    TemplateReadContext nestedCtx(nested->fileName());
    GameObject* go = BuildObject(nestedRoot, parent, nestedCtx, ex, depth + 1);
    nestedCtx.ResolvePending(go);
    // The instance's own keys override the nested template's root.
    if (auto n = r.Find("name")) go->name = n->String();
    ApplyObjectFields(go, r);
    return go;
}

GameObject* BuildObject(const JsonReader& r, Transform* parent, TemplateReadContext& ctx, Expansion& ex, int depth)
{
    if (depth > 32) r.Fail("templates nest more than 32 deep (a template that contains itself?)");
    if (!r.IsObject()) r.Fail("expected an object description");
    r.ExpectOnly(kObjectKeys);
    if (r.Has("$prefab")) {
        if (r.Has("components") || r.Has("children")) r.Fail("a \"$prefab\" instance takes no components or children of its own");
        return BuildPrefabInstance(r, parent, ex, depth);
    }
    ex.CountOne();
    Scene& scene = ex.scene;
    GameObject* go = scene.CreateObject(r.Optional<std::string>("name", "GameObject"), true);
    if (parent != nullptr) go->transform()->SetParent(parent, false);
    try {
        ApplyObjectFields(go, r);
        if (auto comps = r.Find("components")) AddComponents(go, *comps, ctx);
        if (auto kids = r.Find("children"))
            for (const JsonReader& child : kids->Elements()) BuildObject(child, go->transform(), ctx, ex, depth + 1);
    } catch (...) {
        // A parent being built discards its whole tree; a root discards itself.
        if (parent == nullptr) Discard(scene, go);
        throw;
    }
    return go;
}

// Builds a template's tree unwoken in `scene`, its references resolved; nothing is left behind
// on a fault.
GameObject* BuildTemplateTree(Scene& scene, const Template& tmpl, bool checkOnly)
{
    JsonReader root(tmpl.root(), tmpl.fileName());
    TemplateReadContext ctx(tmpl.fileName());
    ctx.checkOnly = checkOnly;
    Expansion ex{scene, tmpl.fileName()};
    GameObject* go = nullptr;
    try {
        go = BuildObject(root, nullptr, ctx, ex, 0);
        ctx.ResolvePending(go);
    } catch (...) {
        Discard(scene, go);
        throw;
    }
    return go;
}

std::vector<GameObject*> BuildSceneRoots(Scene& scene, const nlohmann::ordered_json& sceneDoc, const std::string& fileName)
{
    JsonReader doc(sceneDoc, fileName);
    doc.ExpectOnly({"objects"});
    std::vector<GameObject*> roots;
    std::vector<std::unique_ptr<TemplateReadContext>> contexts;
    Expansion ex{scene, fileName, true};
    try {
        for (const JsonReader& entry : doc.Child("objects").Elements()) {
            auto ctx = std::make_unique<TemplateReadContext>(fileName);
            roots.push_back(BuildObject(entry, nullptr, *ctx, ex, 0));
            contexts.push_back(std::move(ctx));
        }
        for (std::size_t i = 0; i < roots.size(); ++i) {
            // One list for every entry: a copy each made the load quadratic in memory.
            contexts[i]->sceneRoots = &roots;
            contexts[i]->ResolvePending(roots[i]);
        }
    } catch (...) {
        for (GameObject* r : roots) Object::Destroy(r);
        scene.Sweep();
        throw;
    }
    return roots;
}

// Wakes built roots. What an Awake refuses (a ship system nobody registered, a missing part) is
// a fault of the file as authored, so it leaves as a ContentError naming that file.
void WakeAsContent(Scene& scene, const std::vector<GameObject*>& roots, const std::string& fileName, const char* what)
{
    try {
        for (GameObject* r : roots) scene.FinishBuilding(r);
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& e) {
        throw ContentError(fileName, "/", std::string(what) + e.what());
    }
}

constexpr const char* kSceneDidNotStart = "the scene was built but did not start: ";

} // namespace

GameObject* TemplateBuilder::Build(const Template& tmpl, Transform* parent, const Vector3* position,
                                   const Quaternion* rotation)
{
    Scene& scene = Scene::Active();
    // Built without a parent so that a failure leaves the parent's children untouched.
    GameObject* go = BuildTemplateTree(scene, tmpl, false);
    if (parent != nullptr) go->transform()->SetParent(parent, position != nullptr);
    if (position != nullptr) go->transform()->SetPosition(*position);
    if (rotation != nullptr) go->transform()->SetRotation(*rotation);
    scene.FinishBuilding(go);
    return go;
}

std::vector<GameObject*> TemplateBuilder::BuildScene(const nlohmann::ordered_json& sceneDoc, const std::string& fileName)
{
    Scene& scene = Scene::Active();
    auto roots = BuildSceneRoots(scene, sceneDoc, fileName);
    WakeAsContent(scene, roots, fileName, kSceneDidNotStart);
    return roots;
}

void TemplateBuilder::CheckScene(const nlohmann::ordered_json& sceneDoc, const std::string& fileName)
{
    Scene scratch;
    WakeAsContent(scratch, BuildSceneRoots(scratch, sceneDoc, fileName), fileName, kSceneDidNotStart);
}

void TemplateBuilder::Check(const Template& tmpl)
{
    Scene scratch;
    WakeAsContent(scratch, {BuildTemplateTree(scratch, tmpl, true)}, tmpl.fileName(), "the template was built but did not wake: ");
}

} // namespace Engine
