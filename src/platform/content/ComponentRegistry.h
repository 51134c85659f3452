#pragma once

#include "platform/content/ObjectReference.h"
#include "platform/core/Behaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
// callbacks it overrides, and its authored fields.
struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::uint8_t hooks = 0;
    std::vector<ComponentFieldInfo> fields;
    const ComponentFieldInfo* FindField(std::string_view field) const;
};

class ComponentRegistry {
public:
    static void Add(ComponentType type);
    static const ComponentType* Find(std::string_view name);
    static std::vector<const ComponentType*> All();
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

private:
    template <class M, class Set>
    ComponentFields& PropertyImpl(const char* name, Set set)
    {
        type_.fields.push_back({name, [set, read = FieldConverterFor<M>::Make().Read](Component& c, const JsonReader& r,
                                                                                    ReadContext& ctx) {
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
