// The generator over the life of one stage: its start, the boss timer and the boss.
#include "balance/Generator.h"

#include "ads/AdvertManager.h"
#include "ads/AnalyticsEvents.h"
#include "balance/IGeneratorComponent.h"
#include "balance/LevelManager.h"
#include "balance/LevelSetting.h"
#include "balance/StageSetting.h"
#include "battle/IUpgradable.h"
#include "core/MovementSystem.h"
#include "core/Ship.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Debug.h"
#include "platform/core/GameException.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"
#include "utility/ShipDisplayer.h"
#include "world/DeathEventSystem.h"
#include "world/Node.h"

#include <algorithm>
#include <string>

namespace Velk::Balance {

namespace {
constexpr int kLastLevel = Generator::kLevelCount - 1;
// Used here for the stage label alone; it has to agree with LevelManager::kStagesPerLevel, which
// decides when a level ends.
constexpr int kStagesPerLevel = 5;
// Each boss strength step adds a tenth to its health and damage modifiers.
constexpr float kBossModStep = 0.1f;
} // namespace

void Generator::StartStage(int level, int stage)
{
    // The stage is looked up before anything changes, so a refused start leaves the running
    // stage as it was.
    level = std::min(level, kLastLevel);
    const std::string levelName = "Generator has no level " + std::to_string(level);
    if (level < 0) throw GameException(levelName + ": levels are counted from 0");
    // The cast comes after the check for negative levels: -1 would otherwise turn into a huge
    // index.
    const auto index = static_cast<std::size_t>(level);
    if (index >= Levels.size())
        throw GameException(levelName + ": its Levels list holds " + std::to_string(Levels.size()) + " of the " +
                            std::to_string(kLevelCount) + " level assets");
    if (!Levels[index]) throw GameException(levelName + ": entry " + std::to_string(level) + " of its Levels list is empty");
    // The stage is held in a local until the checks have passed; CurrentStage still returns the
    // running one up to SetCurrentStage below.
    Engine::AssetRef<StageSetting> next = Levels[index]->GetStage(stage);
    if (!next) throw GameException("Level " + std::to_string(level) + " has no asset for stage " + std::to_string(stage));

    Ads::AdvertManager::InitInterstitial();
    Engine::Time::SetTimeScale(1.0f);
    // Has to come before Generate and the modules: they parent their objects under this same
    // object, and a later cleaning would take the new stage's objects with the old.
    Clean();

    CurrentLevelId = level;
    CurrentStageId = stage;
    SetCurrentStage(std::move(next));

    AreaSize = static_cast<float>(_currentStage->GameArea);
    Core::MovementSystem::AreaSize = AreaSize;

    UI::SavedProgress::CountStageStart();
    // Reports CurrentStageId, so it has to follow the assignment above.
    SendStageStartEvent();

    Generate();
    // The modules draw from the EmptyNodes that Generate has just laid, so the grid comes first.
    // They share that list: each one finds only the nodes its forerunners left.
    for (IGeneratorComponent* module : GetComponents<IGeneratorComponent>()) module->Generate(*this);

    // No earlier countdown is stopped here; LevelManager::ShowMenu does that when a stage ends,
    // before the next one is started.
    StartCoroutine(TimerProcess());

    Engine::Debug::Log("Stage: " + std::to_string(stage));
    Engine::Debug::Log("Level: " + std::to_string(level));
    Engine::Debug::Log("Modificator: " + std::to_string(EnemyModificator()));
    // Stages count from 0 but show from 1: stage 0 reads "1/5" and stage 4 reads "5/5".
    if (Engine::Text* text = StageText.get())
        text->SetText(std::to_string(stage + 1) + "/" + std::to_string(kStagesPerLevel));
}

void Generator::SendStageStartEvent()
{
    Ads::AnalyticsEvents::SendStageStart(CurrentStageId);
}

void Generator::SendStageFinishEvent(bool isWin)
{
    Ads::AnalyticsEvents::SendStageFinish(CurrentStageId, isWin);
}

void Generator::Clean()
{
    Engine::Transform* own = transform();
    // Child 0 is spared, and with one child or none the loop does nothing. Objects placed at the
    // top level of the scene, such as castaways and help rafts, are not children and stay.
    for (int i = own->childCount() - 1; i >= 1; --i) Engine::Object::Destroy(own->GetChild(i)->gameObject());
}

// The bar's x scale is the share of time left: with a TimeBeforeBoss of 60, it stands at 45 / 60 =
// 0.75 after 15 seconds. A time of 0, or no stage, skips the loop, so nothing is divided by zero
// and the boss is called straight away. StopAllCoroutines ends the countdown before it gets to
// CallBoss.
Engine::Routine Generator::TimerProcess()
{
    const int time = _currentStage ? _currentStage->TimeBeforeBoss : 0;
    float t = static_cast<float>(time);
    while (t > 0.0f) {
        t -= Engine::Time::deltaTime();
        if (Engine::Transform* bar = bossTimer.get()) bar->SetLocalScale({t / static_cast<float>(time), 1.0f, 1.0f});
        co_await Engine::WaitForEndOfFrame{};
    }
    CallBoss();
}

// Compares squared distances over x and z, which gives the same order as real distances without a
// root; height is ignored. From a player at the origin, a node at (6, 8) scores 100 and beats one
// at (-9, 0) with 81. On a tie the earlier node in the list stays. Without a player the origin is
// the reference point.
std::shared_ptr<World::Node> Generator::FarthestEmptyNodeFromPlayer() const
{
    const Core::Ship* player = LevelManager::Player();
    const Engine::Vector3 from = player != nullptr ? player->transform()->position() : Engine::Vector3::zero();
    std::shared_ptr<World::Node> best;
    // Below any squared distance, so even a node right at the player's position is accepted when
    // it is the only one.
    float bestSqr = -1.0f;
    for (const auto& node : EmptyNodes) {
        if (!node->IsEmpty()) continue;
        const Engine::Vector3 d = node->Position() - from;
        const float sqr = d.x * d.x + d.z * d.z;
        if (sqr > bestSqr) {
            bestSqr = sqr;
            best = node;
        }
    }
    return best;
}

void Generator::CallBoss()
{
    Utility::ShipDisplayer::OnClearCheckEvent.Invoke();
    Engine::Debug::Log("Boss is Go!!!");
    // Raised ahead of the BossSize check, so a stage without a boss ship still gets its
    // announcement.
    OnBossCalled.Invoke();
    if (!_currentStage || _currentStage->BossSize == 0) return;

    std::shared_ptr<World::Node> node = GetNodeOutOfView();
    if (!node) {
        // Every empty node is on screen: the camera backs off as the player's ship grows, and a
        // big enough ship sees the whole sea. Without a boss the stage could never be won, so it
        // comes in as far from the player as the sea allows.
        node = FarthestEmptyNodeFromPlayer();
        if (!node) {
            Engine::Debug::LogError("No empty node left for the boss");
            return;
        }
        Engine::Debug::LogWarning("No node out of view for the boss: it comes in at the empty node farthest from the player");
    }
    // Counting starts at 1, so a BossInfluence of 4 leaves three castaways at the node and 0 or 1
    // leaves none. With no parent they stand at the top level, out of Clean's reach.
    for (int i = 1; i < _currentStage->BossInfluence; ++i)
        Engine::Instantiate(_currentStage->Drowers.GetRandom(), node->Position(), Engine::Quaternion::identity(), nullptr);

    Core::Ship* ship = CreateShip(_currentStage->BossSize, "", node, bossIslandPrefab);
    if (ship == nullptr) return;
    // The template's root, not the scene's: the ship stands under the generator.
    Engine::GameObject* root = ship->gameObject();
    // The only link from the boss's death to OnBossDefeated. A template without the component
    // still gives a ship, but its death raises nothing here, hence the error.
    if (auto* death = root->GetComponent<World::DeathEventSystem>())
        death->OnDeathEvent.AddListener(*this, [this] { OnBossDefeated.Invoke(); });
    else
        Engine::Debug::LogError("Boss template has no DeathEventSystem on its root: " + root->name);
    EnemyIslands.emplace_back(ship->gameObject());

    if (auto* stats = ship->GetSystem<Upgrades::IUpgradable>()) {
        // The step is added to the modifiers, not multiplied: an EnemyModificator of 3 gives 0.3,
        // which takes a modifier of 1.0 to 1.3.
        const float step = static_cast<float>(EnemyModificator()) * kBossModStep;
        stats->SetHealtyMod(stats->HealtyMod() + step);
        stats->SetDamageMod(stats->DamageMod() + step);
    }
}

} // namespace Velk::Balance
