#pragma once

#include "support/EngineFixture.h"

#include "core/MovementSystem.h"
#include "core/Raft.h"
#include "core/RaftReach.h"
#include "core/RaftSide.h"
#include "core/SavableSystem.h"
#include "core/Ship.h"
#include "core/ShipSystemRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"

#include <string>
#include <vector>

namespace Velk::Core::Testing {

// Builds rafts and ships in code the way their templates lay them out: a 2 x 2 tile with a solid
// collider tagged "Raft" on the root, four side children (east, north, west, south) at unit
// offsets, each with a strip that reaches a little past the edge and one open-edge effect, and a
// reach child: a trigger a little larger than the tile.
class CoreFixture : public Engine::Testing::EngineFixture {
protected:
    // The engine's bare collision rules, not the project's: core code needs none of them. The
    // layer names stay, as the raft templates put their reach on a layer of its own.
    CoreFixture()
    {
        std::array<std::string, Engine::PhysicsSettings::kLayerCount> names;
        for (int i = 0; i < Engine::PhysicsSettings::kLayerCount; ++i) names[static_cast<std::size_t>(i)] = Engine::PhysicsSettings::LayerName(i);
        Engine::PhysicsSettings::Reset();
        for (int i = 0; i < Engine::PhysicsSettings::kLayerCount; ++i)
            Engine::PhysicsSettings::SetLayerName(i, names[static_cast<std::size_t>(i)]);
    }

    static inline const Engine::Vector3 kSideOffsets[4] = {
        {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}};
    enum SideIndex { East = 0, North = 1, West = 2, South = 3 };

    // A free raft at `position`; with `physics` false it has no colliders at all.
    Raft* MakeRaft(const Engine::Vector3& position, bool physics = true, Engine::GameObject* parent = nullptr)
    {
        Engine::GameObject* root = BuildRaft(position, physics, parent);
        scene->FinishBuilding(root);
        return root->GetComponent<Raft>();
    }

    // A ship at `position` with its systems listed by class and one starting raft per offset
    // (local positions on the lattice); the ship's body when `physics`.
    Ship* MakeShip(const std::vector<const ShipSystemType*>& systems,
                   const std::vector<Engine::Vector3>& raftOffsets = {Engine::Vector3::zero()},
                   const Engine::Vector3& position = Engine::Vector3::zero(), bool physics = true)
    {
        Engine::GameObject* root = scene->CreateObject("Ship", true);
        root->transform()->SetPosition(position);
        if (physics) root->AddComponent<Engine::Rigidbody>();
        auto* ship = root->AddComponent<Ship>();
        for (const ShipSystemType* type : systems) ship->SavedSystems.emplace_back(type);
        for (const Engine::Vector3& offset : raftOffsets) {
            Engine::GameObject* raft = BuildRaft(offset, physics, root);
            ship->Rafts.emplace_back(raft->GetComponent<Raft>());
        }
        scene->FinishBuilding(root);
        return ship;
    }

    static RaftSide* Side(const Raft* raft, int index) { return raft->Sides()[static_cast<std::size_t>(index)].get(); }
    // Which sides of the raft listen, in side order.
    static std::vector<bool> Listening(const Raft* raft)
    {
        std::vector<bool> out;
        for (const auto& side : raft->Sides()) out.push_back(side->IsInit());
        return out;
    }

    template <class T>
    static const ShipSystemType* TypeOf()
    {
        return ShipSystemRegistry::Of<T>();
    }

private:
    Engine::GameObject* BuildRaft(const Engine::Vector3& position, bool physics, Engine::GameObject* parent)
    {
        Engine::GameObject* root = scene->CreateObject("Raft", true);
        root->SetTag("Raft");
        if (parent != nullptr) root->transform()->SetParent(parent->transform(), false);
        root->transform()->SetLocalPosition(position);
        if (physics) root->AddComponent<Engine::BoxCollider>()->SetSize({1.9f, 0.4f, 1.9f});
        auto* raft = root->AddComponent<Raft>();
        raft->SetContainerAsDefault();
        std::vector<Engine::Ref<RaftSide>> sides;
        for (int i = 0; i < 4; ++i) {
            Engine::GameObject* sideObject = scene->CreateObject("Side" + std::to_string(i), true);
            sideObject->transform()->SetParent(root->transform(), false);
            sideObject->transform()->SetLocalPosition(kSideOffsets[i]);
            if (physics) {
                auto* trigger = sideObject->AddComponent<Engine::BoxCollider>();
                const bool alongX = kSideOffsets[i].x == 0.0f;
                trigger->SetSize(alongX ? Engine::Vector3(1.8f, 0.4f, 0.3f) : Engine::Vector3(0.3f, 0.4f, 1.8f));
                trigger->SetIsTrigger(true);
            }
            auto* side = sideObject->AddComponent<RaftSide>();
            side->LocalPosition = kSideOffsets[i];
            Engine::GameObject* fx = scene->CreateObject("EdgeFx", true);
            fx->transform()->SetParent(sideObject->transform(), false);
            side->SetSideFx({Engine::Ref<Engine::GameObject>(fx)});
            sides.emplace_back(side);
        }
        raft->SetSides(std::move(sides));
        if (physics) {
            Engine::GameObject* reachObject = scene->CreateObject("Reach", true);
            reachObject->transform()->SetParent(root->transform(), false);
            auto* trigger = reachObject->AddComponent<Engine::BoxCollider>();
            trigger->SetSize({2.5f, 0.4f, 2.5f});
            trigger->SetIsTrigger(true);
            reachObject->AddComponent<RaftReach>();
        }
        return root;
    }
};

} // namespace Velk::Core::Testing
