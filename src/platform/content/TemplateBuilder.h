#pragma once

#include "platform/content/Template.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
struct Vector3;
struct Quaternion;

// Builds object trees from template JSON:
//   { "name": "Raft", "tag": "Raft", "layer": "Raft" | 3, "active": true,
//     "position": [x, y, z], "rotation": [pitch, yaw, roll], "scale": [x, y, z],   (local values)
//     "components": [ { "type": "BoxCollider", "enabled": true, "size": [2, 1, 2], ... } ],
//     "children": [ <object>, { "$prefab": "Units/Soldier", "name": ..., "position": ... } ] }
// A component entry names its registered type; every other key is one of its registered fields.
// Engine components have plain names ("BoxCollider"); the game's carry their namespace ("Velk.Core.Raft").
// References: a plain string is a path relative to the template's root ("." is the root itself,
// "Sides/East" a grandchild); {"$prefab": p} another template; {"$asset": p} a data asset;
// {"$scene": "A/B"} an object of the loaded scene. Event fields take arrays of calls to registered
// methods (see EventCalls.h). The whole tree is built and its references
// resolved before any Awake runs, so a component's Awake sees every authored field.
class TemplateBuilder {
public:
    // Instantiates under parent (local pose from the template), or at a world pose when given.
    static GameObject* Build(const Template& tmpl, Transform* parent, const Vector3* position, const Quaternion* rotation);

    // Builds and wakes the root objects of a scene file ({"objects": [...]}); "$scene" paths
    // resolve among them. An Awake that throws fails the load as a ContentError naming the file.
    static std::vector<GameObject*> BuildScene(const nlohmann::ordered_json& sceneDoc, const std::string& fileName);

    // Builds and wakes the tree the way play does, inside a scratch scene that is dropped after,
    // and throws the first fault (a field, or what an Awake refused, as a ContentError naming the
    // file); used by --check-content. "$scene" references are checked only for their form.
    static void Check(const Template& tmpl);
    // The same for a scene file, "$scene" paths resolved among its roots.
    static void CheckScene(const nlohmann::ordered_json& sceneDoc, const std::string& fileName);

    // Each build counts its objects against ProjectSettings::Current().limits: one template
    // expansion (nested templates included) and the scene it builds into.
};

} // namespace Engine
