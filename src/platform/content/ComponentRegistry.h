#pragma once

#include "platform/content/ComponentMethod.h"
#include "platform/content/EventCalls.h"
#include "platform/content/ObjectReference.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Engine {

class Component;
class JsonReader;

// Reads one authored field of a component from its template entry.
using ComponentFieldReader = std::function<void(Component&, const JsonReader&, ReadContext&)>;

struct ComponentFieldInfo {
    std::string name;
    ComponentFieldReader read;
};

// A component class known to templates: its name in the files, how to make one, which
// callbacks it overrides, its authored fields and the methods authored calls may name.
struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::uint8_t hooks = 0;
    std::vector<ComponentFieldInfo> fields;
    std::vector<ComponentMethodInfo> methods;
    // What this type's methods run on for an object: its first live component of the type, or
    // null. (The object itself for the "GameObject" call target.)
    std::function<Object*(GameObject&)> find;
    const ComponentFieldInfo* FindField(std::string_view field) const;
    const ComponentMethodInfo* FindMethod(std::string_view method) const;
    // "A, B, C" or "none", for messages.
    std::string MethodNames() const;
};

class ComponentRegistry {
public:
    static void Add(ComponentType type);
    static const ComponentType* Find(std::string_view name);
    static std::vector<const ComponentType*> All();

    // What an authored call's "component" may name: a registered type, or "GameObject" for the
    // object's own operations (SetActive(bool)). Null for anything else.
    static const ComponentType* FindCallTarget(std::string_view name);

    // Calls a registered method by name, as an authored call would: on `object`'s component of
    // that type (the object itself for "GameObject"; `object` may be null for a static method),
    // with `argument` read as the method's parameter ("3", "0.5", "true"/"false", any text for a
    // string). Throws std::invalid_argument saying what was wrong.
    static void InvokeMethod(GameObject* object, std::string_view componentType, std::string_view method,
                             std::optional<std::string_view> argument = std::nullopt);
};

// Builder handed to a component's field list: `f.Field("Speed", &Raft::Speed);` or, with a
// converter of its own, `f.Field("Speed", &Raft::Speed, Engine::Range(0.f, 10.f))`. Without one,
// plain values, records, vectors, Ref<T> (object paths), PrefabRef and AssetRef<T> are understood.
template <class T>
class ComponentFields {
public:
    explicit ComponentFields(ComponentType& type) : type_(type) {}

    template <class M, class Base>
    ComponentFields& Field(const char* name, M Base::*member)
    {
        return Field(name, member, FieldConverterFor<M>::Make());
    }

    template <class M, class Base>
    ComponentFields& Field(const char* name, M Base::*member, Converter<M> converter)
    {
        static_assert(std::is_base_of_v<Base, T>, "the member must belong to the component or a base of it");
        type_.fields.push_back({name, [member, read = std::move(converter.Read)](Component& c, const JsonReader& r,
                                                                                 ReadContext& ctx) {
                                    read(static_cast<T&>(c).*member, r, ctx);
                                }});
        return *this;
    }

    // A value kept behind a setter: `f.Property<Vector3>("size", &BoxCollider::SetSize);`.
    template <class M, class Base>
    ComponentFields& Property(const char* name, void (Base::*setter)(const M&))
    {
        return PropertyImpl<M>(name, [setter](T& c, const M& v) { (c.*setter)(v); });
    }
    template <class M, class Base>
    ComponentFields& Property(const char* name, void (Base::*setter)(M))
    {
        return PropertyImpl<M>(name, [setter](T& c, const M& v) { (c.*setter)(v); });
    }
    // The same, read through a converter of its own (a range): `.Property("drag", &Rigidbody::SetDrag,
    // Engine::Range(0.f, 1000.f))`.
    template <class M, class Base>
    ComponentFields& Property(const char* name, void (Base::*setter)(const M&), Converter<M> converter)
    {
        return PropertyImpl<M>(name, [setter](T& c, const M& v) { (c.*setter)(v); }, std::move(converter.Read));
    }
    template <class M, class Base>
    ComponentFields& Property(const char* name, void (Base::*setter)(M), Converter<M> converter)
    {
        return PropertyImpl<M>(name, [setter](T& c, const M& v) { (c.*setter)(v); }, std::move(converter.Read));
    }

    // A method authored calls may name: `f.Method("OnNextStage", &LevelManager::OnNextStage);`. It
    // returns void and takes nothing or one int, float, bool or std::string (by value or const ref).
    template <class Base>
    ComponentFields& Method(const char* name, void (Base::*method)())
    {
        static_assert(std::is_base_of_v<Base, T>, "the method must belong to the component or a base of it");
        return AddMethod({name, MethodParameter::None, false,
                          [method](Object* target, const MethodArgument&) { (static_cast<T*>(target)->*method)(); }});
    }
    template <class Base, class P>
    ComponentFields& Method(const char* name, void (Base::*method)(P))
    {
        static_assert(std::is_base_of_v<Base, T>, "the method must belong to the component or a base of it");
        using V = std::remove_cvref_t<P>;
        return AddMethod({name, ParameterOf<P>(), false, [method](Object* target, const MethodArgument& argument) {
                              (static_cast<T*>(target)->*method)(std::get<V>(argument));
                          }});
    }

    // A static operation filed under this type, called without a target:
    // `f.StaticMethod("CallWinState", &LevelManager::CallWinState);`.
    ComponentFields& StaticMethod(const char* name, void (*function)())
    {
        return AddMethod({name, MethodParameter::None, true, [function](Object*, const MethodArgument&) { function(); }});
    }
    template <class P>
    ComponentFields& StaticMethod(const char* name, void (*function)(P))
    {
        using V = std::remove_cvref_t<P>;
        return AddMethod({name, ParameterOf<P>(), true,
                          [function](Object*, const MethodArgument& argument) { function(std::get<V>(argument)); }});
    }

private:
    ComponentFields& AddMethod(ComponentMethodInfo method)
    {
        assert(type_.FindMethod(method.name) == nullptr && "a method name is registered twice on one component type");
        type_.methods.push_back(std::move(method));
        return *this;
    }

    template <class M, class Set>
    ComponentFields& PropertyImpl(const char* name, Set set)
    {
        return PropertyImpl<M>(name, std::move(set), FieldConverterFor<M>::Make().Read);
    }
    template <class M, class Set, class Read>
    ComponentFields& PropertyImpl(const char* name, Set set, Read read)
    {
        type_.fields.push_back({name, [set, read = std::move(read)](Component& c, const JsonReader& r, ReadContext& ctx) {
                                    M value{};
                                    read(value, r, ctx);
                                    set(static_cast<T&>(c), value);
                                }});
        return *this;
    }

    ComponentType& type_;
};

// Registers T under `name` at static-initialisation time; put one in the component's .cpp:
//   FLOTSAM_COMPONENT(Velk::Core::Raft, "Raft", [](auto& f) { f.Field("Speed", &Raft::Speed); });
// (the library is linked whole into every program, so these registrars are never dropped).
template <class T>
struct ComponentRegistrar {
    template <class FieldsFn>
    ComponentRegistrar(const char* name, FieldsFn fields)
    {
        ComponentType type;
        type.name = name;
        type.create = [] { return std::unique_ptr<Component>(new T()); };
        type.hooks = detail::HooksOf<T>();
        type.find = [](GameObject& go) -> Object* { return go.GetComponent<T>(); };
        ComponentFields<T> builder(type);
        fields(builder);
        ComponentRegistry::Add(std::move(type));
    }
    explicit ComponentRegistrar(const char* name) : ComponentRegistrar(name, [](ComponentFields<T>&) {}) {}
};

} // namespace Engine

#define FLOTSAM_CONCAT_INNER(a, b) a##b
#define FLOTSAM_CONCAT(a, b) FLOTSAM_CONCAT_INNER(a, b)
#define FLOTSAM_COMPONENT(Type, ...) \
    static const ::Engine::ComponentRegistrar<Type> FLOTSAM_CONCAT(flotsamComponentRegistrar_, __LINE__)(__VA_ARGS__)
