#pragma once

#include "platform/content/JsonReader.h"
#include "platform/content/ReadContext.h"

#include <string>
#include <vector>

namespace Engine {

class GameObject;

// The load context of one template, scene or asset file: templates and assets resolve at once,
// object paths wait until every object of the file exists.
class TemplateReadContext : public ReadContext {
public:
    explicit TemplateReadContext(std::string fileName) : fileName_(std::move(fileName)) {}

    // With checkOnly, "$scene" paths are accepted unresolved (no scene is loaded while checking).
    bool checkOnly = false;
    // The objects "$scene" paths are looked up among (a scene file's own roots, owned by whoever
    // builds the file and shared by all its contexts); null or empty means the active scene's
    // root objects.
    const std::vector<GameObject*>* sceneRoots = nullptr;

    void ResolveReference(const ContentReference& reference, const JsonReader& at, Assign assign) override;
    // Resolves every waiting object path; relative ones against `root` (null: none allowed).
    void ResolvePending(GameObject* root);

private:
    struct Pending {
        ContentReference reference;
        JsonReader at;
        Assign assign;
    };
    GameObject* FindScenePath(const std::string& path) const;

    std::string fileName_;
    std::vector<Pending> pending_;
};

// An object by a '/'-separated path of names below root ("" or "." is root itself).
GameObject* FindByPath(GameObject* root, const std::string& path);

} // namespace Engine
