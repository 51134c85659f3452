#pragma once

#include "platform/core/Behaviour.h"

#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Animation parameters and states without a state machine: the game has no controller assets, it
// only sets parameters ("Onboat", "Run", "Shoot"...) and jumps to states ("DummyAnimation"), and
// the front-end draws poses from what is set here. Any parameter name is accepted; a name is typed
// by the setter that writes it. With no transitions to consume them, triggers stay set until
// ResetTrigger.
//
// Every call is recorded in order in a bounded history (oldest dropped first) so tests can check
// what a component asked of its animator.
class Animator : public Behaviour {
public:
    // Authored: the parameter names the template's art expects (documentation for content checks;
    // not a whitelist) and the state layer 0 starts in.
    std::vector<std::string> Parameters;
    std::string InitialState;

    enum class CallKind { SetTrigger, ResetTrigger, SetBool, SetFloat, SetInteger, Play };

    struct Call {
        CallKind kind;
        std::string name;  // parameter or state
        float value = 0.0f; // bools as 0/1, integers exactly
        int layer = 0;      // Play only
    };

    static constexpr std::size_t kHistoryLimit = 256;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    // Parameters never set read false / 0.
    bool GetBool(std::string_view name) const;
    // Where a bool that has been set is kept, for a reader that asks every frame; it stays valid
    // as long as the animator (set parameters are never dropped). Null while never set.
    const bool* FindBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Layer -1 means the base layer (0).
    void Play(std::string_view stateName, int layer = -1);
    // Empty for a layer that was never played and has no initial state.
    const std::string& GetCurrentStateName(int layer = 0) const;

    const std::deque<Call>& History() const { return history_; }
    void ClearHistory() { history_.clear(); }

    void Awake() override;

private:
    void Record(CallKind kind, std::string_view name, float value, int layer = 0);

    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<int, std::string> states_;
    std::deque<Call> history_;
};

} // namespace Engine
