#pragma once

#include "core/RaftRoll.h"
#include "core/RaftTurns.h"
#include "core/RaftWalls.h"
#include "core/SystemConsumer.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace Velk::Core {

class Raft;

// A ship: the system container plus its rafts. On its first frame it makes its starting rafts
// live and points their contact reports at the dispatcher; every physics step it ticks the
// updateable systems; Disable tells the disable systems, once, that the ship is destroyed.
class Ship : public SystemConsumer {
public:
    // Starting rafts (children of the ship's root) followed by every raft joined since, in order.
    // Never shrinks: scattered and vanished rafts stay listed.
    std::vector<Engine::Ref<Raft>> Rafts;

    // First frame: Init every raft, wire it to this ship, then check the dispatcher is there.
    void Start() override;
    // Marks the rafts walled in by the others (see RaftWalls), then the per-step pump; nothing
    // of the pump runs before the first frame or after Disable.
    void FixedUpdate() override;

    // Stops the pump for good and calls DisableShip on every IDisableSystem in order of
    // addition; a second call does nothing. A ship without a disable system throws
    // "Now such systems in ship".
    void Disable();

    Engine::Vector3 WorldPosition() const;

    // The forwarder every raft of this ship reports through (bound to the ship's life).
    void WireRaft(Raft& raft);

    // Which entries of Rafts are part of the ship now (see ShipCensus).
    RaftRoll& Roll() const { return _roll; }
    // The rafts' places turned by the ship, for their world positions (see ShipCensus::Centre).
    RaftTurns& Turns() const { return _turns; }

private:
    bool isEnable = false;
    mutable RaftRoll _roll;
    mutable RaftTurns _turns;
    RaftWalls _walls;
};

} // namespace Velk::Core
