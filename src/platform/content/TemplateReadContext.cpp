/*
 * Turns the references met while reading a template, scene or asset into handles, in two phases.
 * ResolveReference loads templates and assets at once and hands them to the field's assign
 * callback, but queues object paths in pending_, since the objects they name may not exist yet.
 * Once the objects are built, ResolvePending drains that queue: scene paths go through
 * FindScenePath, relative ones through FindByPath from the given root.
 */
#include "platform/content/TemplateReadContext.h"

#include "platform/content/ContentError.h"
#include "platform/content/JsonReader.h"
#include "platform/content/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <any>

namespace Engine {

GameObject* FindByPath(GameObject* root, const std::string& path)
{
    if (root == nullptr) return nullptr;
    if (path.empty() || path == ".") return root;
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

void TemplateReadContext::ResolveReference(const ContentReference& reference, const JsonReader& at, Assign assign)
{
    switch (reference.Kind) {
    case ReferenceKind::Prefab:
    case ReferenceKind::Asset: {
        std::any handle;
        try {
            if (reference.Kind == ReferenceKind::Prefab) handle = Resources::LoadTemplate(reference.Path);
            else handle = Resources::LoadAssetAny(reference.Path);
        } catch (const ContentError& e) {
            // Name the field that points at the broken file, then the file's own fault.
            at.Fail(std::string("cannot load \"") + reference.Path + "\": " + e.what());
        }
        assign(handle);
        return;
    }
    case ReferenceKind::Scene:
        // While checking, the reference is dropped here, so assign is never called for it.
        if (checkOnly) return;
        [[fallthrough]];
    case ReferenceKind::Relative:
        pending_.push_back({reference, at, std::move(assign)});
        return;
    }
}

GameObject* TemplateReadContext::FindScenePath(const std::string& path) const
{
    // "A/B/C" splits into head "A" and rest "B/C"; without a slash the rest is empty, which
    // FindByPath takes as the root itself.
    auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    std::vector<GameObject*> active;
    const std::vector<GameObject*>* roots = sceneRoots;
    if ((roots == nullptr || roots->empty()) && Scene::HasActive()) {
        active = Scene::Active().RootObjects();
        roots = &active;
    }
    if (roots == nullptr) return nullptr;
    // Root names may repeat: one that matches but lacks the rest of the path is passed over and
    // the next is tried.
    for (GameObject* r : *roots)
        if (r->name == head && !r->IsDestroying())
            if (GameObject* found = FindByPath(r, rest)) return found;
    return nullptr;
}

void TemplateReadContext::ResolvePending(GameObject* root)
{
    // The queue is emptied before the first assign, so a reference queued during the loop lands in
    // a fresh list instead of disturbing this iteration.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& p : pending) {
        GameObject* target = nullptr;
        if (p.reference.Kind == ReferenceKind::Scene) {
            target = FindScenePath(p.reference.Path);
            if (target == nullptr) p.at.Fail("no object \"" + p.reference.Path + "\" in the scene");
        } else {
            if (root == nullptr) p.at.Fail("an object path (\"" + p.reference.Path + "\") means nothing in a data asset");
            target = FindByPath(root, p.reference.Path);
            if (target == nullptr)
                p.at.Fail("no object \"" + p.reference.Path + "\" below '" + root->name + "' in this template");
        }
        p.assign(std::any(target));
    }
}

} // namespace Engine
