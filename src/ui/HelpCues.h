#pragma once

#include "platform/content/Template.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <vector>

namespace Engine {
class GameObject;
template <class T>
class ComponentFields;
} // namespace Engine

namespace Velk::Units {
class Unit;
}

namespace Velk::UI {

// A "help" cue (a life ring) over every unit that belongs to no crew: castaways in the water and
// the gunners of free rafts, so that they read as someone to pick up rather than as a side. A
// unit loses its cue the frame it boards a ship (or dies). Units are found by their "Unit" tag.
// Authored on a full-canvas object with the cue template; cues are kept and reused, hidden when
// there are fewer units to mark.
class HelpCues : public Engine::Behaviour {
public:
    static constexpr const char* kUnitTag = "Unit";
    // How far above the unit's feet the cue sits, in world units (a crew member is about 0.9 tall).
    static constexpr float kAbove = 1.6f;

    // No crew, no ship above it, still alive: a castaway or a free raft's gunner.
    static bool IsNeutral(const Units::Unit& unit);

    void LateUpdate() override;

    // The units that carry a cue this frame, in the order their cues were placed.
    const std::vector<Engine::Ref<Units::Unit>>& Cued() const { return _cued; }
    // The cue shown over `unit` this frame, or null.
    Engine::GameObject* CueOf(const Units::Unit& unit) const;

    // Template fields: "_prefab" (the cue, a RectTransform with an Image).
    static void AuthoredFields(Engine::ComponentFields<HelpCues>& fields);

private:
    Engine::GameObject* Cue(std::size_t index);
    // go->GetComponent<Unit>() for the slot-th tagged object this frame, kept from the frame
    // before while the slot holds the same object and its unit is still on it: the tagged
    // units are walked every frame, and a unit sits several components down its object's list.
    Units::Unit* UnitOf(std::size_t slot, Engine::GameObject& go);

    struct KnownUnit {
        const Engine::GameObject* object = nullptr;
        // The instance id tells a new object at a reused address from the old one.
        std::int64_t id = 0;
        Engine::Ref<Units::Unit> unit;
    };
    std::vector<KnownUnit> _known;

    Engine::PrefabRef _prefab;
    std::vector<Engine::Ref<Engine::GameObject>> _cues;
    std::vector<Engine::Ref<Units::Unit>> _cued;
    bool _warned = false;
};

} // namespace Velk::UI
