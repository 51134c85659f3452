#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/routines/Routine.h"
#include "units/Unit.h"

#include <string>
#include <vector>

namespace Engine {
template <class T>
class ComponentFields;
}

namespace Velk::Units {

// The walking soldier, crew member or castaway. On its ship it walks to its slot and wherever
// the commander sends it, shooting comes before walking, and death either makes it vanish or
// throws it overboard in an arc into open water, where it floats as a castaway with full health
// and can board any ship.
class Infantry : public Unit {
public:
    static constexpr float kStartDamage = 5.0f;
    static constexpr float kStartRadious = 10000.0f;
    static constexpr float kStartSpeed = 3.0f;
    static constexpr float kStartHealty = 5.0f;
    // Still walking while the remaining vector is longer than 0.1.
    static constexpr float kArrivedSqrDistance = 0.01f;
    // Degrees per second of turning per unit of Speed.
    static constexpr float kTurnRate = 450.0f;
    // The height above the deck a soldier stands and walks at, in its ship's frame.
    static constexpr float kDeckHeight = 0.5f;
    // Overboard: probes for open water (one per frame), their radius, and the flight speed
    // (a fall of length T lasts T / kFlightSpeed seconds).
    static constexpr int kMaxFallProbes = 10;
    static constexpr float kFallProbeRadius = 2.0f;
    static constexpr float kFlightSpeed = 5.0f;
    // Boarding: the jump from the water onto the slot, its length in seconds and the height of
    // its arc above the deck. A boarding soldier is never left standing on the water beside
    // the raft it touched.
    static constexpr float kBoardingJumpTime = 0.3f;
    static constexpr float kBoardingJumpHeight = 0.6f;
    // Half the side of a raft's deck, in its ship's frame.
    static constexpr float kRaftHalfSide = 1.0f;

    UnitAction IdleActionSaved;

    // Figures and records exist from creation on; the idle record is current.
    Infantry();

    Engine::Vector3 WorldPosition() const override;
    Engine::Vector3 LocalPosition() const override;
    UnitAction IdleAction() override { return IdleActionSaved; }
    void InitActions() override;
    // Where to walk, in the ship's frame. The idle poll notices it on the next frame.
    void SetMoveTarget(const Engine::Vector3& target) override;
    void SetAttackTarget(Unit* target) override;
    void SetUnitMaterial(const std::shared_ptr<Engine::Material>& material) override;
    // "Onboat", up to deck height, joins the crew; from off the raft's deck it then jumps onto
    // its slot.
    void ConnectTo(UnitSystem* system, Core::Raft* raft) override;
    // True while the soldier is in the air between the water and its slot.
    bool IsBoarding() const { return _boarding; }
    // A living soldier either falls overboard or vanishes; every call raises OnDie.
    void Die() override;

    // Knocked overboard along `dir`: looks for open water, flies there in an arc and floats as
    // a castaway.
    Engine::Routine OutOfBoatProcess(Engine::Vector3 dir);

    Engine::Vector3 MoveTarget() const { return _moveTarget; }
    Engine::Vector3 DirMove() const { return _dirMove; }
    Engine::LayerMask DeadOverlapMask() const { return _deadOverlapMask; }
    void SetDeadOverlapMask(Engine::LayerMask mask) { _deadOverlapMask = mask; }
    // Authored by layer names; unknown names are logged and left out.
    void SetDeadOverlapLayers(const std::vector<std::string>& layerNames);

    // Template fields: "DeadOverlapLayers" (layer names).
    static void AuthoredFields(Engine::ComponentFields<Infantry>& fields);

protected:
    Engine::Vector3 _moveTarget = Engine::Vector3::zero();
    Engine::Vector3 _dirMove = Engine::Vector3::zero();
    Engine::LayerMask _deadOverlapMask;

private:
    Engine::Routine BoardingJump();
    void SetMoveAction();
    void SetAttackAction();
    void IdlePoll();
    void WalkStep();
    void AttackStep();

    // The record that holds the action machine still while the soldier is in the air.
    UnitAction _fallAction;
    bool _boarding = false;
};

} // namespace Velk::Units
