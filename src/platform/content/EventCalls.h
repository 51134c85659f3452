#pragma once

#include "platform/content/ComponentMethod.h"
#include "platform/content/Converter.h"
#include "platform/content/ObjectReference.h"
#include "platform/events/Event.h"

#include <functional>
#include <string>
#include <variant>

namespace Engine {

// Authored listeners of an Event<> or Event<A> field (A: int, float, bool or std::string): an
// array of calls to registered methods (ComponentFields::Method / StaticMethod, plus SetActive on
// "GameObject"), e.g.
//   "onClick": [
//     {"target": {"$scene": "LevelFlow"}, "component": "Velk.Balance.LevelManager", "method": "OnNextStage"},
//     {"target": "Panel", "component": "GameObject", "method": "SetActive", "argument": false},
//     {"component": "Velk.Balance.LevelManager", "method": "CallWinState"}]
// "target" is an object path as Ref<T> fields take it (relative, or {"$scene": path}) and is
// left out for a static method. "argument" is the constant a one-parameter method gets; without
// it the event's own value is passed on, when the event carries one of the method's type.
// Each call becomes a listener bound to its target's lifetime (a destroyed target is skipped);
// they are added in file order once the file's objects exist, so before any Awake and before
// anything code adds. Every fault refuses the load at the call's field.
template <class... Args>
Converter<Event<Args...>> EventCalls();

// One authored call ready to run; gets the event's value (monostate for Event<>).
using AuthoredCall = std::function<void(const MethodArgument& eventValue)>;

namespace ContentDetail {

// Reads `value`'s calls and hands each to `add` with the object it is bound to (null for a
// static method), in file order, once all of them are resolved.
void ReadEventCalls(const JsonReader& value, ReadContext& context, MethodParameter eventParameter,
                    std::function<void(const Object* owner, AuthoredCall call)> add);

inline MethodArgument EventValue() { return {}; }
template <class A>
MethodArgument EventValue(const A& value)
{
    return MethodArgument(std::in_place_type<A>, value);
}

} // namespace ContentDetail

template <class... Args>
Converter<Event<Args...>> EventCalls()
{
    return {
        [](Event<Args...>& member, const JsonReader& value, ReadContext& context) {
            ContentDetail::ReadEventCalls(value, context, ParameterOf<Args...>(), [&member](const Object* owner, AuthoredCall call) {
                auto listener = [call = std::move(call)](detail::EventParam<Args>... args) {
                    call(ContentDetail::EventValue(args...));
                };
                if (owner != nullptr) member.AddListener(*owner, std::move(listener));
                else member.AddListener(std::move(listener));
            });
        },
        {},
    };
}

template <class... Args>
struct FieldConverterFor<Event<Args...>> {
    static Converter<Event<Args...>> Make() { return EventCalls<Args...>(); }
};

} // namespace Engine
