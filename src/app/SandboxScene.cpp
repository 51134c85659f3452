/*
 * Builds a small playable sea from code: materials, light, two water surfaces, a steered ship, two
 * wandering ones, loose objects, a camera and a static overlay. Build runs the steps in dependency
 * order, since materials are looked up by name and the helm and camera hold references to objects
 * made earlier. The ships then move through their SandboxHelm and the camera trails the player's.
 * Two console commands act on the finished scene, one through the stored water references and one
 * by finding the player by name.
 */
#include "app/SandboxScene.h"

#include "app/SandboxCamera.h"
#include "app/SandboxHelm.h"
#include "app/SandboxProps.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/input/OnScreenStick.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/WaterSurface.h"
#include "platform/services/ConsoleCommand.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <array>
#include <string>

namespace Flotsam {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// Half the side of the square the helms keep to, so the sea they use is 80 across.
constexpr float kArea = 40.0f;

// Ship puts "Sandbox/Border" and "Sandbox/Unit" before its skin name, so a new skin needs both
// entries here under matching names.
void DefineMaterials()
{
    Engine::Material::Define("Sandbox/PlankDark", {0.55f, 0.38f, 0.22f});
    Engine::Material::Define("Sandbox/PlankLight", {0.66f, 0.47f, 0.28f});
    Engine::Material::Define("Sandbox/Metal", {0.45f, 0.48f, 0.52f});
    Engine::Material::Define("Sandbox/Stone", {0.7f, 0.68f, 0.62f});
    Engine::Material::Define("Sandbox/Rotor", {0.85f, 0.85f, 0.8f});
    Engine::Material::Define("Sandbox/Chest", {0.8f, 0.6f, 0.1f});
    Engine::Material::Define("Sandbox/Barrel", {0.75f, 0.15f, 0.1f});
    // Neutral looks of free debris and castaways, then one skin per ship.
    Engine::Material::Define("Sandbox/BorderFree", {0.42f, 0.3f, 0.2f});
    Engine::Material::Define("Sandbox/UnitFree", {0.55f, 0.58f, 0.5f});
    Engine::Material::Define("Sandbox/BorderPlayer", {0.15f, 0.55f, 0.95f});
    Engine::Material::Define("Sandbox/UnitPlayer", {0.2f, 0.45f, 0.9f});
    Engine::Material::Define("Sandbox/BorderEnemyA", {0.9f, 0.25f, 0.2f});
    Engine::Material::Define("Sandbox/UnitEnemyA", {0.85f, 0.2f, 0.15f});
    Engine::Material::Define("Sandbox/BorderEnemyB", {0.95f, 0.75f, 0.15f});
    Engine::Material::Define("Sandbox/UnitEnemyB", {0.9f, 0.65f, 0.1f});
}

// Lays out width by depth rafts centred on the root and puts one figure on each until `crew` runs
// out. A crew larger than the raft count is cut to one per raft.
GameObject* Ship(const std::string& name, const Vector3& at, const std::string& skin, int width, int depth, int crew)
{
    GameObject* root = GameObject::Create(name);
    root->transform()->SetPosition(at);
    int placed = 0;
    for (int x = 0; x < width; ++x)
        for (int z = 0; z < depth; ++z) {
            // Subtracting half the span centres the grid: a width of 3 gives x = -2, 0, 2 and a
            // depth of 2 gives z = -1, 1.
            Vector3 local{(static_cast<float>(x) - (width - 1) * 0.5f) * SandboxProps::kRaftSpacing, 0.0f,
                          (static_cast<float>(z) - (depth - 1) * 0.5f) * SandboxProps::kRaftSpacing};
            // Every third diagonal carries turrets. A 2 by 2 ship gets one, at (1,1); a 3 by 2
            // ship gets two, at (1,1) and (2,0).
            auto kind = (x + z) % 3 == 2 ? SandboxProps::RaftKind::Turret : SandboxProps::RaftKind::Plain;
            SandboxProps::Raft(root, local, kind, "Sandbox/Border" + skin);
            if (placed < crew) {
                // Lifted onto the planks and moved off centre, so the figure does not stand inside
                // a turret.
                SandboxProps::Figure(root, local + Vector3{0.5f, 0.2f, -0.5f}, "Sandbox/Unit" + skin);
                ++placed;
            }
        }
    return root;
}

// The overlay is for looks: the amount is fixed text, and nothing here updates it.
void Ui()
{
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Engine::Canvas>();
    // One point serves as both anchors and the pivot, so `pos` is the distance from that screen
    // point to the same point of the panel. With {1, 1} negative values move inward from the top
    // right corner.
    auto panel = [&](const char* name, Engine::Vector2 anchor, Engine::Vector2 pos, Engine::Vector2 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(canvasObject->transform(), false);
        auto* rt = go->AddComponent<Engine::RectTransform>();
        rt->SetAnchorMin(anchor);
        rt->SetAnchorMax(anchor);
        rt->SetPivot(anchor);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return go;
    };
    GameObject* bar = panel("MoneyPanel", {1.0f, 1.0f}, {-40.0f, -60.0f}, {330.0f, 110.0f});
    auto* barImage = bar->AddComponent<Engine::Image>();
    barImage->SetSprite("Panel");
    barImage->SetColor({0.05f, 0.12f, 0.2f, 0.55f});
    // Taking the panel out of raycasts keeps it from catching presses meant for the stick; the
    // other overlay items do the same.
    barImage->SetRaycastTarget(false);

    // Spans -350 to -270 across, inside the bar's -370 to -40, and leaves 15 above and below. The
    // amount begins at -260, just right of it.
    GameObject* coin = panel("Coin", {1.0f, 1.0f}, {-270.0f, -75.0f}, {80.0f, 80.0f});
    auto* coinImage = coin->AddComponent<Engine::Image>();
    coinImage->SetSprite("coin");
    coinImage->SetColor({1.0f, 0.8f, 0.15f, 1.0f});
    coinImage->SetRaycastTarget(false);

    GameObject* money = panel("Money", {1.0f, 1.0f}, {-60.0f, -60.0f}, {200.0f, 110.0f});
    auto* moneyText = money->AddComponent<Engine::Text>();
    moneyText->SetText("<b>125</b>");
    moneyText->SetFontSize(64);
    moneyText->SetAlignment(Engine::TextAnchor::MiddleRight);
    moneyText->SetColor(Color::white());
    moneyText->SetRaycastTarget(false);

    GameObject* title = panel("Title", {0.5f, 0.0f}, {0.0f, 60.0f}, {1000.0f, 120.0f});
    auto* titleText = title->AddComponent<Engine::Text>();
    titleText->SetText("Sandbox: <color=#FFE066>drag</color>, WASD or a gamepad to steer");
    titleText->SetFontSize(44);
    titleText->SetAlignment(Engine::TextAnchor::MiddleCenter);
    titleText->SetColor({1.0f, 1.0f, 1.0f, 0.9f});
    titleText->SetRaycastTarget(false);
}

// Both water looks exist, as in the game scene; the console swaps which one shows.
std::array<Engine::Ref<GameObject>, 2> waterLooks;

// Flipping both keeps exactly one visible, because Build starts them in opposite states.
// References that no longer resolve are skipped, so the command does nothing before a scene is
// built.
const Engine::ConsoleCommand toggleWater("water.toggle", "Switch between the plain and the animated water", [] {
    for (auto& w : waterLooks)
        if (GameObject* go = w.get()) go->SetActive(!go->activeSelf());
});

// Relies on the name Build gives the player's ship and does nothing if no such object is found.
const Engine::ConsoleCommand explode("fx.explode", "Set off an explosion next to the player's ship", [] {
    if (GameObject* player = GameObject::Find("Player")) {
        GameObject* fx = GameObject::Create("Explosion");
        // The offset is along world axes, not the ship's. The 2 by 2 ship's decks end 1.94 from
        // its centre, so 3 along z clears them.
        fx->transform()->SetPosition(player->transform()->position() + Vector3{0.0f, 1.0f, 3.0f});
        fx->AddComponent<Engine::ParticleBurst>();
    }
});

} // namespace

void SandboxScene::Build()
{
    // Clears settings left by an earlier scene before anything new is set up.
    Engine::RenderSettings::Reset();
    DefineMaterials();

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Engine::Quaternion::Euler(55.0f, -30.0f, 0.0f));
    sun->AddComponent<Engine::Light>()->color = {1.0f, 0.96f, 0.88f};

    for (int i = 0; i < 2; ++i) {
        GameObject* water = GameObject::Create(i == 0 ? "Water" : "WaterPlain");
        auto* surface = water->AddComponent<Engine::WaterSurface>();
        surface->style = i == 0 ? Engine::WaterStyle::Waves : Engine::WaterStyle::Plain;
        // 240 units against the 80 the ships use, so the water reaches well past where they turn
        // back.
        surface->size = kArea * 6.0f;
        // Stored for the console command; building again replaces the earlier references.
        waterLooks[static_cast<std::size_t>(i)] = water;
        if (i == 1) water->SetActive(false);
    }

    // Made before the player so its helm can be given the stick.
    GameObject* stickObject = GameObject::Create("Joystick");
    auto* stick = stickObject->AddComponent<Engine::OnScreenStick>();

    // Four crew on four rafts fill the ship. Its helm keeps the default speed of 5, against 3 for
    // the enemies.
    GameObject* player = Ship("Player", {0.0f, 0.0f, 0.0f}, "Player", 2, 2, 4);
    auto* helm = player->AddComponent<SandboxHelm>();
    helm->stick = stick;
    helm->areaSize = kArea;

    // Each name doubles as the skin, which must match the material names. Five crew on six rafts
    // leave the last one, at (2,1), empty.
    for (auto [name, at, skin] : {std::tuple{"EnemyA", Vector3{7.0f, 0.0f, 13.0f}, "EnemyA"},
                                  std::tuple{"EnemyB", Vector3{-9.0f, 0.0f, -10.0f}, "EnemyB"}}) {
        GameObject* enemy = Ship(name, at, skin, 3, 2, 5);
        auto* wander = enemy->AddComponent<SandboxHelm>();
        // Wandering takes precedence in the helm, so no stick is needed here.
        wander->wander = true;
        wander->speed = 3.0f;
        wander->areaSize = kArea;
    }

    // Free rafts of every kind and castaways scattered around the start.
    const SandboxProps::RaftKind kinds[] = {SandboxProps::RaftKind::Plain, SandboxProps::RaftKind::Harpoon,
                                            SandboxProps::RaftKind::Tower, SandboxProps::RaftKind::Vent,
                                            SandboxProps::RaftKind::Turret};
    // Ten positions over five kinds show each kind twice: entries 0 and 5 are plain, 1 and 6
    // harpoons, and so on.
    const Vector3 debris[] = {{6.0f, 0, 4.0f},  {-6.0f, 0, 5.0f}, {5.0f, 0, -6.0f},  {-7.0f, 0, -4.0f}, {0.0f, 0, 9.0f},
                              {10.0f, 0, -1.0f}, {-11.0f, 0, 0.0f}, {2.0f, 0, -11.0f}, {9.0f, 0, 9.0f},  {-4.0f, 0, 13.0f}};
    for (std::size_t i = 0; i < std::size(debris); ++i)
        SandboxProps::Raft(nullptr, debris[i], kinds[i % std::size(kinds)], "Sandbox/BorderFree");
    const Vector3 castaways[] = {{3.5f, 0, 6.5f}, {-3.0f, 0, 8.0f}, {7.5f, 0, -3.0f}, {-8.5f, 0, 2.5f}, {1.0f, 0, -7.5f}};
    for (const Vector3& at : castaways) {
        // Floating chest-deep in the water.
        GameObject* c = SandboxProps::Figure(nullptr, at + Vector3{0.0f, -0.35f, 0.0f}, "Sandbox/UnitFree");
        // Replaces the name Figure gives, which crew members on the ships keep.
        c->name = "Castaway";
    }
    SandboxProps::Part(nullptr, "Chest", "Box", {-2.5f, 0.15f, -4.0f}, {0.8f, 0.6f, 0.6f}, "Sandbox/Chest");
    SandboxProps::Part(nullptr, "Barrel", "Cylinder", {4.0f, 0.2f, 2.0f}, {0.7f, 0.9f, 0.7f}, "Sandbox/Barrel");

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->fieldOfView = 50.0f;
    auto* follow = cameraObject->AddComponent<SandboxCamera>();
    // Snap does nothing without a target, so this must come first; otherwise the camera would
    // start at its default place and drift over to the ship.
    follow->target = player->transform();
    follow->Snap();

    Ui();
}

} // namespace Flotsam
