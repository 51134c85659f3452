/*
 * Keeps parameters in one table per type, raised triggers in a set and the current state name per
 * layer. A setter updates its own container first and then goes through Record, which appends the
 * call to the bounded history; getters only read and leave no trace there. Awake fills in the
 * starting state without recording it.
 */
#include "platform/animation/Animator.h"

#include "platform/content/ComponentRegistry.h"

namespace Engine {

FLOTSAM_COMPONENT(Animator, "Animator", [](auto& f) {
    f.Field("Parameters", &Animator::Parameters).Field("InitialState", &Animator::InitialState);
});

namespace {
// The maps compare with std::less<>, so find takes the string_view as it is; a read builds no
// temporary string and never inserts the missing name.
template <class Map, class V>
V ValueOr(const Map& map, std::string_view name, V fallback)
{
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}
} // namespace

void Animator::Awake()
{
    // A Play on layer 0 made before Awake is kept; the authored state only fills a gap.
    if (!InitialState.empty() && !states_.contains(0)) states_[0] = InitialState;
}

void Animator::SetTrigger(std::string_view name)
{
    triggers_.emplace(name);
    Record(CallKind::SetTrigger, name, 1.0f);
}

void Animator::ResetTrigger(std::string_view name)
{
    if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
    Record(CallKind::ResetTrigger, name, 0.0f);
}

bool Animator::IsTriggerSet(std::string_view name) const { return triggers_.find(name) != triggers_.end(); }

void Animator::SetBool(std::string_view name, bool value)
{
    // Overwriting keeps the map node in place, which is what keeps a pointer handed out by
    // FindBool valid.
    bools_.insert_or_assign(std::string(name), value);
    Record(CallKind::SetBool, name, value ? 1.0f : 0.0f);
}

bool Animator::GetBool(std::string_view name) const { return ValueOr(bools_, name, false); }

const bool* Animator::FindBool(std::string_view name) const
{
    const auto it = bools_.find(name);
    return it == bools_.end() ? nullptr : &it->second;
}

void Animator::SetFloat(std::string_view name, float value)
{
    floats_.insert_or_assign(std::string(name), value);
    Record(CallKind::SetFloat, name, value);
}

float Animator::GetFloat(std::string_view name) const { return ValueOr(floats_, name, 0.0f); }

void Animator::SetInteger(std::string_view name, int value)
{
    ints_.insert_or_assign(std::string(name), value);
    Record(CallKind::SetInteger, name, static_cast<float>(value));
}

int Animator::GetInteger(std::string_view name) const { return ValueOr(ints_, name, 0); }

void Animator::Play(std::string_view stateName, int layer)
{
    const int target = layer < 0 ? 0 : layer;
    states_[target] = std::string(stateName);
    Record(CallKind::Play, stateName, 0.0f, target);
}

const std::string& Animator::GetCurrentStateName(int layer) const
{
    // Static, because the returned reference must outlive this call.
    static const std::string none;
    auto it = states_.find(layer < 0 ? 0 : layer);
    return it == states_.end() ? none : it->second;
}

void Animator::Record(CallKind kind, std::string_view name, float value, int layer)
{
    // Dropped before the push, so the 257th call evicts the first and the size stays at 256.
    if (history_.size() >= kHistoryLimit) history_.pop_front();
    history_.push_back({kind, std::string(name), value, layer});
}

} // namespace Engine
