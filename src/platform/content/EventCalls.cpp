/*
 * Turns an authored array of calls into ready-to-run listeners. ReadEventCalls makes one
 * PendingCalls for the whole array; ReadCall checks an entry's fields and then fills that entry's
 * slot, at once for a static method, or from the callback given to ResolveReference when there is
 * a target. The last slot to fill hands the calls to `add` in array order, so a target that never
 * resolves keeps back the listeners of the whole field.
 */
#include "platform/content/EventCalls.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"

#include <any>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Engine::ContentDetail {

namespace {

using AddCall = std::function<void(const Object* owner, AuthoredCall call)>;

// The calls of one event field. Targets resolve later than static calls, so each call waits in
// its slot and the listeners are added together, in file order, when the last slot fills.
class PendingCalls {
public:
    PendingCalls(std::size_t count, AddCall add) : slots_(count), add_(std::move(add)) {}

    // Each index must be filled exactly once: the count, not the slots, decides when the batch is
    // complete. With a scene target at 0 and a static call at 1, slot 1 may fill first (count 1 of
    // 2); filling slot 0 then adds 0 before 1.
    void Fill(std::size_t index, const Object* owner, AuthoredCall call)
    {
        slots_[index] = Slot{owner, std::move(call)};
        if (++filled_ < slots_.size()) return;
        std::vector<std::optional<Slot>> ready = std::exchange(slots_, {});
        for (std::optional<Slot>& slot : ready) add_(slot->owner, std::move(slot->call));
    }

private:
    struct Slot {
        const Object* owner;
        AuthoredCall call;
    };
    std::vector<std::optional<Slot>> slots_;
    std::size_t filled_ = 0;
    AddCall add_;
};

// An authored constant wins over the event's value, and a parameterless method drops that value.
// The method is captured by reference, so its ComponentMethodInfo must outlive the listener.
AuthoredCall MakeCall(const ComponentMethodInfo& method, Object* target, std::optional<MethodArgument> constant)
{
    if (constant) return [&method, target, argument = *std::move(constant)](const MethodArgument&) { method.invoke(target, argument); };
    if (method.parameter == MethodParameter::None)
        return [&method, target](const MethodArgument&) { method.invoke(target, MethodArgument()); };
    return [&method, target](const MethodArgument& eventValue) { method.invoke(target, eventValue); };
}

MethodArgument ReadArgument(const JsonReader& value, MethodParameter parameter)
{
    switch (parameter) {
    case MethodParameter::Int: return value.Int();
    case MethodParameter::Float: return value.Float();
    case MethodParameter::Bool: return value.Bool();
    case MethodParameter::String: return value.String();
    case MethodParameter::None: break;
    }
    return {};
}

void ReadCall(const JsonReader& call, ReadContext& context, MethodParameter eventParameter,
              const std::shared_ptr<PendingCalls>& pending, std::size_t index)
{
    if (!call.IsObject())
        call.Fail("expected a call {\"target\": .., \"component\": .., \"method\": .., \"argument\": ..}, got " + call.Describe());
    call.ExpectOnly({"target", "component", "method", "argument"});

    const JsonReader componentField = call.Child("component");
    const std::string typeName = componentField.String();
    const ComponentType* type = ComponentRegistry::FindCallTarget(typeName);
    if (type == nullptr) componentField.Fail("unknown component type \"" + typeName + "\"");

    const JsonReader methodField = call.Child("method");
    const std::string methodName = methodField.String();
    const ComponentMethodInfo* method = type->FindMethod(methodName);
    if (method == nullptr)
        methodField.Fail("unknown method \"" + methodName + "\" of " + typeName + " (methods: " + type->MethodNames() + ")");
    const std::string what = typeName + "." + methodName;

    std::optional<MethodArgument> constant;
    if (const std::optional<JsonReader> argument = call.Find("argument")) {
        if (method->parameter == MethodParameter::None) argument->Fail(what + " takes no argument");
        constant = ReadArgument(*argument, method->parameter);
    } else if (method->parameter != MethodParameter::None && method->parameter != eventParameter) {
        call.Fail(what + " takes " + DescribeParameter(method->parameter) + ": give it an \"argument\" (this event passes " +
                  DescribeParameter(eventParameter) + ")");
    }

    const std::optional<JsonReader> targetField = call.Find("target");
    if (method->isStatic) {
        if (targetField) targetField->Fail(what + " is static and takes no \"target\"");
        pending->Fill(index, nullptr, MakeCall(*method, nullptr, std::move(constant)));
        return;
    }
    const JsonReader at = call.Child("target");
    const std::optional<ContentReference> reference = ReadContext::ParseReference(at);
    if (!reference || (reference->Kind != ReferenceKind::Relative && reference->Kind != ReferenceKind::Scene))
        at.Fail("expected the object " + what + " runs on (a path or {\"$scene\": path}), got " + at.Describe());
    // The callback may run after ReadEventCalls has returned, so it holds its own share of
    // `pending` and copies of the constant and the reader, which still names the field if the
    // component is missing.
    context.ResolveReference(*reference, at, [pending, index, type, method, constant, at](const std::any& handle) {
        GameObject* go = std::any_cast<GameObject*>(handle);
        Object* target = type->find(*go);
        if (target == nullptr) at.Fail("object '" + go->name + "' has no " + type->name + " component");
        pending->Fill(index, target, MakeCall(*method, target, constant));
    });
}

} // namespace

void ReadEventCalls(const JsonReader& value, ReadContext& context, MethodParameter eventParameter, AddCall add)
{
    const std::vector<JsonReader> calls = value.Elements();
    if (calls.empty()) return;
    auto pending = std::make_shared<PendingCalls>(calls.size(), std::move(add));
    for (std::size_t i = 0; i < calls.size(); ++i) ReadCall(calls[i], context, eventParameter, pending, i);
}

} // namespace Engine::ContentDetail
