#pragma once

#include <functional>
#include <memory>

namespace Velk::Units {

// One behaviour of a unit's action machine: four optional callbacks. A record is a value; copies
// share the same callback objects, and two records are the same exactly when they hold the same
// four callback objects (or both lack one). That identity is what lets a unit set its current
// record again without re-running OnEnd/OnStart, so units build each record once and keep it.
struct UnitAction {
    using Predicate = std::function<bool()>;
    using Callback = std::function<void()>;

    // Asked every frame while current: false ends the action. Absent counts as true.
    std::shared_ptr<const Predicate> Predicator;
    // The per-frame work.
    std::shared_ptr<const Callback> Action;
    // Once when the record becomes current / stops being current.
    std::shared_ptr<const Callback> OnStart;
    std::shared_ptr<const Callback> OnEnd;

    UnitAction() = default;
    // Empty functions become absent callbacks.
    UnitAction(Predicate predicator, Callback action, Callback onStart, Callback onEnd);

    // The predicate's verdict; true when there is none.
    bool Holds() const { return !Predicator || (*Predicator)(); }
    void RunAction() const { if (Action) (*Action)(); }
    void RunOnStart() const { if (OnStart) (*OnStart)(); }
    void RunOnEnd() const { if (OnEnd) (*OnEnd)(); }

    // Identity of the callback objects, not of what they would do.
    bool operator==(const UnitAction& other) const = default;
};

} // namespace Velk::Units
