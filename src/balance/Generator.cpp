#include "balance/Generator.h"

#include "balance/LevelSetting.h"
#include "balance/StageSetting.h"
#include "core/Raft.h"
#include "core/Ship.h"
#include "platform/camera/Camera.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Converter.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Debug.h"
#include "platform/core/GameException.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/render/Gizmos.h"
#include "platform/ui/Text.h"
#include "world/Node.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Velk::Balance {

namespace {

using LevelList = std::vector<Engine::AssetRef<LevelSetting>>;

// A stage start indexes the list by level, so a short list or a gap would only fail in play,
// when the player reaches that level.
Engine::Converter<LevelList> AuthoredLevels()
{
    Engine::Converter<LevelList> converter = Engine::FieldConverterFor<LevelList>::Make();
    converter.Read = [read = converter.Read](LevelList& levels, const Engine::JsonReader& value, Engine::ReadContext& context) {
        read(levels, value, context);
        if (value.Size() < static_cast<std::size_t>(Generator::kLevelCount))
            value.Fail("expected at least " + std::to_string(Generator::kLevelCount) +
                       " level assets, one for each level the game plays, got " + std::to_string(value.Size()));
        for (std::size_t i = 0; i < value.Size(); ++i)
            if (value.At(i).IsNull()) value.At(i).Fail("every level needs its level asset");
    };
    return converter;
}

} // namespace

int Generator::EnemyModificator() const
{
    return static_cast<int>((CurrentLevelId + CurrentStageId + 1) * 0.5f);
}

void Generator::Generate()
{
    if (!_currentStage) throw GameException("Generator has no stage to generate");
    const int n = std::max(_currentStage->GameArea, 0);
    CurrentSize = n;
    // LevelManager.Size follows n here once the level flow is in.
    if (Engine::Transform* mask = zoneMask.get()) {
        const float scale = static_cast<float>(n) / 5.0f;
        mask->SetLocalScale({scale, scale, scale});
    }

    const std::size_t count = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    nodes.assign(count, nullptr);
    EmptyNodes = {};
    EmptyNodes.reserve(count);
    NonEmptyNodes = {};
    NonEmptyNodes.reserve(32);

    // Centred on the world origin, as the movement area is, wherever the generator stands.
    const Engine::Vector3 origin = Engine::Vector3::zero();
    const Engine::Vector3 right = Engine::Vector3::right();
    const Engine::Vector3 forward = Engine::Vector3::forward();
    const float side = static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const Engine::Vector3 position = origin - forward * side - right * side +
                                             right * (kNodeSpacing * static_cast<float>(j)) +
                                             forward * (kNodeSpacing * static_cast<float>(i));
            nodes[static_cast<std::size_t>(j) * n + i] = std::make_shared<World::Node>(position, j, i);
        }
    }
    EmptyNodes.assign(nodes.begin(), nodes.end());
    TakeNodesUnderPlayer();
}

void Generator::TakeNodesUnderPlayer()
{
    // A free raft placed inside the ship's hull touches no open side, so it never joins: its
    // solid box stays wedged among the ship's rafts and the ship cannot move again. Mines,
    // chests and castaways dropped under the hull make as little sense.
    const Core::Ship* player = PlayerShip.get();
    if (player == nullptr) return;
    const Engine::Transform* hull = player->transform();
    constexpr float kReachSqr = kPlayerClearance * kPlayerClearance;
    // Each raft's place is read once, not once per node.
    std::vector<Engine::Vector3> decks;
    for (const auto& ref : player->Rafts) {
        const Core::Raft* raft = ref.get();
        if (raft != nullptr && raft->transform()->parent() == hull) decks.push_back(raft->WorldPosition());
    }
    for (const auto& node : nodes) {
        const Engine::Vector3 at = node->Position();
        const bool covered = std::any_of(decks.begin(), decks.end(), [&](const Engine::Vector3& deck) {
            const Engine::Vector3 d = deck - at;
            return d.x * d.x + d.z * d.z < kReachSqr;
        });
        if (!covered) continue;
        node->SetNodeObject(player->gameObject());
        MarkFilled(node);
    }
}

std::shared_ptr<World::Node> Generator::GetRandomEmptyNode() const
{
    if (EmptyNodes.empty()) return nullptr;
    return EmptyNodes[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(EmptyNodes.size())))];
}

Engine::Vector3 Generator::GetNodeOnViewport(const World::Node& node) const
{
    Engine::Camera* camera = ViewCamera();
    if (camera == nullptr) throw GameException("Generator has no camera to test the view with");
    return camera->WorldToViewportPoint(node.Position());
}

bool Generator::InView(const Engine::Vector3& v)
{
    return -kViewMargin < v.y && v.x < 1.0f + kViewMargin && -kViewMargin < v.x && v.y < 1.0f + kViewMargin;
}

std::shared_ptr<World::Node> Generator::GetNodeOutOfView() const
{
    // Random draws first, as many as a mostly visible grid plausibly needs; the ordered search
    // after them only matters when nearly every empty node is on screen.
    const int budget = 8 * static_cast<int>(EmptyNodes.size()) + 64;
    for (int attempt = 0; attempt < budget; ++attempt) {
        std::shared_ptr<World::Node> node = GetRandomEmptyNode();
        if (!node) return nullptr;
        if (!InView(GetNodeOnViewport(*node))) return node;
    }
    for (const auto& node : EmptyNodes)
        if (!InView(GetNodeOnViewport(*node))) return node;
    return nullptr;
}

Core::Ship* Generator::CreateShip(int debrisSize, const std::string& name, const std::shared_ptr<World::Node>& node,
                                  const Engine::PrefabRef& spawnObject)
{
    Engine::GameObject* shipObject = Engine::Instantiate(spawnObject, transform());
    if (shipObject == nullptr) return nullptr;
    auto* ship = shipObject->GetComponent<Core::Ship>();
    if (ship == nullptr) {
        Engine::Debug::LogError("Ship template has no Ship component: " + shipObject->name);
        Engine::Object::Destroy(shipObject);
        return nullptr;
    }
    shipObject->transform()->SetPosition(node->Position());
    if (!name.empty()) shipObject->name = name;

    const int last = CurrentSize - 1;
    for (int attempt = 0; attempt < debrisSize * kAttemptsPerSize; ++attempt) {
        const int x = std::clamp(node->x + Engine::Random::Range(kScatterMin, kScatterMax), 0, last);
        const int y = std::clamp(node->y + Engine::Random::Range(kScatterMin, kScatterMax), 0, last);
        const std::shared_ptr<World::Node> target = NodeAt(x, y);
        if (!target || !target->IsEmpty()) continue;
        Engine::GameObject* raftObject = Engine::Instantiate(_currentStage->Debris.GetRandom(), transform());
        auto* raft = raftObject != nullptr ? raftObject->GetComponent<Core::Raft>() : nullptr;
        if (target->SetIsland(raft) == nullptr) continue;
        MarkFilled(target);
    }
    return ship;
}

std::shared_ptr<World::Node> Generator::NodeAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= CurrentSize || y >= CurrentSize) return nullptr;
    return nodes[static_cast<std::size_t>(x) * CurrentSize + y];
}

void Generator::MarkFilled(const std::shared_ptr<World::Node>& node)
{
    NonEmptyNodes.push_back(node);
    const auto at = std::find(EmptyNodes.begin(), EmptyNodes.end(), node);
    if (at != EmptyNodes.end()) EmptyNodes.erase(at);
}

void Generator::OnDrawGizmos() const
{
    for (const auto& node : nodes) {
        Engine::Gizmos::color = node->IsEmpty() ? kEmptyGizmo : Engine::Color::red();
        Engine::Gizmos::DrawWireCube(node->Position(), kGizmoSize);
    }
}

Engine::Camera* Generator::ViewCamera() const
{
    if (Engine::Camera* authored = mainCamera.get()) return authored;
    return Engine::Camera::main();
}

void Generator::AuthoredFields(Engine::ComponentFields<Generator>& fields)
{
    fields.Field("Levels", &Generator::Levels, AuthoredLevels());
    fields.Field("zoneMask", &Generator::zoneMask);
    fields.Field("mainCamera", &Generator::mainCamera);
    fields.Field("bossIslandPrefab", &Generator::bossIslandPrefab);
    fields.Field("bossTimer", &Generator::bossTimer);
    fields.Field("StageText", &Generator::StageText);
    fields.Field("OnBossCalled", &Generator::OnBossCalled);
    fields.Field("OnBossDefeated", &Generator::OnBossDefeated);
    fields.Field("OnStartGame", &Generator::OnStartGame);
    fields.Method("HelpOnEndStage", &Generator::HelpOnEndStage);
    fields.Method("CallBoss", &Generator::CallBoss);
    fields.Method("SpawnHelp", &Generator::SpawnHelp);
}

} // namespace Velk::Balance

FLOTSAM_COMPONENT(Velk::Balance::Generator, "Velk.Balance.Generator",
                  [](auto& f) { Velk::Balance::Generator::AuthoredFields(f); });
