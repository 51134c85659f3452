/*
 * Assembles rafts and crew figures as small trees of game objects. Part makes one mesh object, and
 * Raft calls it for the planks, borders and deck prop under an empty root, so moving the root
 * moves the whole tile. Materials are looked up by name, so they have to be defined before these
 * methods run. A null parent leaves the object at the top level.
 */
#include "app/SandboxProps.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/EdgeEffect.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace Flotsam {

using Engine::GameObject;
using Engine::Vector3;

GameObject* SandboxProps::Part(GameObject* parent, const std::string& name, const char* mesh, const Vector3& localPosition,
                               const Vector3& size, const std::string& material)
{
    GameObject* go = GameObject::Create(name);
    // Parenting comes first, so the position and size set next are read in the parent's space.
    if (parent) go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalScale(size);
    go->AddComponent<Engine::MeshFilter>()->SetMesh(Engine::Mesh::Find(mesh));
    go->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(Engine::Material::Shared(material));
    return go;
}

GameObject* SandboxProps::Raft(GameObject* parent, const Vector3& localPosition, RaftKind kind, const std::string& border)
{
    // The root carries no mesh and keeps its scale, so the sizes of its parts are not distorted.
    GameObject* raft = GameObject::Create("Raft");
    raft->SetTag("Raft");
    if (parent) raft->transform()->SetParent(parent->transform(), false);
    raft->transform()->SetLocalPosition(localPosition);

    // 2.0 * 0.94 = 1.88, which leaves a 0.12 gap between the decks of neighbouring rafts.
    const float deck = kRaftSpacing * 0.94f;
    // Planks across the deck, alternating shades so the tile reads as wood from above.
    for (int i = 0; i < 4; ++i) {
        // Centres of four equal strips: for a deck of 1.88 they fall at -0.705, -0.235, 0.235 and
        // 0.705. Each plank is 0.04 narrower than its 0.47 strip, so a seam shows between them.
        float z = -deck * 0.5f + deck * (static_cast<float>(i) + 0.5f) / 4.0f;
        Part(raft, "Plank", "Box", {0.0f, 0.08f, z}, {deck, 0.22f, deck / 4.0f - 0.04f}, i % 2 ? "Sandbox/PlankLight" : "Sandbox/PlankDark");
    }
    // The four sides: border strip in the ship's colour plus the open-edge glow.
    const Vector3 sides[4] = {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {-1.0f, 0.0f, 0.0f}};
    // Each vector points outward from the raft's centre; half a deck along it is the middle of
    // that edge.
    for (const Vector3& s : sides) {
        GameObject* side = GameObject::Create("Side");
        side->transform()->SetParent(raft->transform(), false);
        side->transform()->SetLocalPosition(s * (deck * 0.5f));
        // The sides facing +z and -z run along x. Side objects are never rotated, so the strip's
        // long dimension has to be swapped by hand, and the glow's below.
        const bool alongX = s.z != 0.0f;
        Part(side, "Border", "Box", {0.0f, 0.2f, 0.0f}, alongX ? Vector3{deck, 0.12f, 0.14f} : Vector3{0.14f, 0.12f, deck}, border);
        GameObject* fx = GameObject::Create("EdgeFx");
        fx->transform()->SetParent(side->transform(), false);
        fx->transform()->SetLocalPosition({0.0f, 0.24f, 0.0f});
        auto* edge = fx->AddComponent<Engine::EdgeEffect>();
        // As with the border, length takes the extent along x and width the one along z: 1.88 by
        // 0.3 on the z sides, 0.3 by 1.88 on the x sides.
        edge->length = alongX ? deck : 0.3f;
        edge->width = alongX ? 0.3f : deck;
        edge->color = {0.85f, 1.0f, 1.0f, 0.55f};
    }

    // Props stand at the raft's centre. The harpoon and the barrel are shifted toward +z, which
    // makes that the side they point to. A new kind needs its own case, or it looks like a plain
    // raft.
    switch (kind) {
    case RaftKind::Plain: break;
    case RaftKind::Harpoon:
        Part(raft, "HarpoonBase", "Cylinder", {0.0f, 0.35f, 0.0f}, {0.5f, 0.3f, 0.5f}, "Sandbox/Metal");
        Part(raft, "Harpoon", "Box", {0.0f, 0.6f, 0.35f}, {0.12f, 0.12f, 1.1f}, "Sandbox/Metal");
        break;
    case RaftKind::Tower:
        Part(raft, "Tower", "Cylinder", {0.0f, 0.9f, 0.0f}, {0.8f, 1.4f, 0.8f}, "Sandbox/Stone");
        Part(raft, "TowerTop", "Box", {0.0f, 1.7f, 0.0f}, {1.0f, 0.25f, 1.0f}, "Sandbox/Stone");
        break;
    case RaftKind::Vent:
        Part(raft, "Vent", "Cylinder", {0.0f, 0.45f, 0.0f}, {0.7f, 0.5f, 0.7f}, "Sandbox/Metal");
        Part(raft, "Rotor", "Box", {0.0f, 0.75f, 0.0f}, {1.1f, 0.06f, 0.18f}, "Sandbox/Rotor");
        break;
    case RaftKind::Turret:
        Part(raft, "TurretBase", "Sphere", {0.0f, 0.35f, 0.0f}, {0.7f, 0.5f, 0.7f}, "Sandbox/Metal");
        Part(raft, "Barrel", "Capsule", {0.0f, 0.55f, 0.45f}, {0.3f, 0.3f, 0.9f}, "Sandbox/Metal");
        break;
    }
    return raft;
}

// The Animator is what SandboxHelm searches for among a ship's children, so a figure parented to a
// steered ship runs and turns with it. The name is generic; a caller may change it on the returned
// object.
GameObject* SandboxProps::Figure(GameObject* parent, const Vector3& localPosition, const std::string& skin)
{
    GameObject* unit = GameObject::Create("Infantry");
    if (parent) unit->transform()->SetParent(parent->transform(), false);
    unit->transform()->SetLocalPosition(localPosition);
    unit->AddComponent<Engine::Animator>();
    unit->AddComponent<Engine::SkinnedMeshRenderer>()->SetSharedMaterial(Engine::Material::Shared(skin));
    return unit;
}

} // namespace Flotsam
