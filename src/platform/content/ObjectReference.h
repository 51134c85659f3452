/*
 * Builds the converters that fill fields holding references to objects, templates and assets, and
 * chooses a converter from a field's type. The object and asset converters parse the JSON into a
 * ContentReference, refuse kinds that do not suit the field, then give the context a callback that
 * stores the resolved target. FieldConverterFor makes the choice and recurses for vectors.
 */
#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Converter.h"
#include "platform/content/FieldIO.h"
#include "platform/content/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <any>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Engine {

// Converters for authored references. The template loader hands the assign callback a
// GameObject* for object references, a PrefabRef for templates and an AssetRef<Asset> for assets.
namespace ContentDetail {
std::string ReadableTypeName(const std::type_info& type);
}

template <class T>
Converter<Ref<T>> ObjectReference()
{
    return {
        [](Ref<T>& member, const JsonReader& value, ReadContext& context) {
            // An authored null clears the member at once and never reaches the resolver.
            const std::optional<ContentReference> reference = ReadContext::ParseReference(value);
            if (!reference) {
                member = Ref<T>();
                return;
            }
            // Both accepted kinds lead to a GameObject. Other kinds must be stopped here, because
            // the any_cast below throws when the handle holds another type.
            if (reference->Kind != ReferenceKind::Relative && reference->Kind != ReferenceKind::Scene)
                value.Fail("expected a path to an object (a string or {\"$scene\": path}), got a " +
                           std::string(reference->Kind == ReferenceKind::Prefab ? "template" : "asset") + " reference");
            // The callback keeps the member by reference and the reader by copy, so the field must
            // stay at the same address, and the document alive, until it has run.
            context.ResolveReference(*reference, value, [&member, value](const std::any& handle) {
                GameObject* go = std::any_cast<GameObject*>(handle);
                // The handle is a GameObject whatever T is; T decides what is taken from it: the
                // object itself, its transform, or a component that must be present.
                if constexpr (std::is_same_v<T, GameObject>) {
                    member = Ref<T>(go);
                } else if constexpr (std::is_same_v<T, Transform>) {
                    member = Ref<T>(go->transform());
                } else {
                    T* c = go->GetComponent<T>();
                    if (c == nullptr)
                        value.Fail("object '" + go->name + "' has no " + ContentDetail::ReadableTypeName(typeid(T)) +
                                   " component");
                    member = Ref<T>(c);
                }
            });
        },
        {},
    };
}

inline Converter<PrefabRef> PrefabReference() { return Reference<PrefabRef>({ReferenceKind::Prefab}); }

template <class T>
Converter<AssetRef<T>> AssetReference()
{
    return {
        [](AssetRef<T>& member, const JsonReader& value, ReadContext& context) {
            const std::optional<ContentReference> reference = ReadContext::ParseReference(value);
            if (!reference) {
                member = nullptr;
                return;
            }
            if (reference->Kind != ReferenceKind::Asset) value.Fail("expected {\"$asset\": path}");
            context.ResolveReference(*reference, value, [&member, value](const std::any& handle) {
                auto asset = std::any_cast<AssetRef<Asset>>(handle);
                // The handle carries the base asset type, so the real type is checked at run time.
                // The cast pointer shares ownership with the original, and a mismatch gives null
                // and is reported at the authored value.
                auto typed = std::dynamic_pointer_cast<const T>(asset);
                if (!typed)
                    value.Fail("asset '" + asset->assetPath + "' is not a " + ContentDetail::ReadableTypeName(typeid(T)));
                member = typed;
            });
        },
        {},
    };
}

// The converter a component field of type M gets when none is named.
template <class M>
struct FieldConverterFor {
    static Converter<M> Make()
    {
        // A type with its own FieldIO is read through it; DefaultConverter serves the rest.
        if constexpr (HasFieldIO<M>) {
            return {[](M& member, const JsonReader& value, ReadContext& context) { FieldIO<M>::Read(member, value, context); },
                    {}};
        } else {
            return DefaultConverter<M>();
        }
    }
};
template <class T>
struct FieldConverterFor<Ref<T>> {
    static Converter<Ref<T>> Make() { return ObjectReference<T>(); }
};
template <>
struct FieldConverterFor<PrefabRef> {
    static Converter<PrefabRef> Make() { return PrefabReference(); }
};
// Without this constraint, a shared pointer type that has its own FieldIO would be taken for an
// asset reference; with it, such a type falls back to the primary template.
template <class T>
    requires(!HasFieldIO<std::shared_ptr<const T>>)
struct FieldConverterFor<std::shared_ptr<const T>> {
    static Converter<std::shared_ptr<const T>> Make() { return AssetReference<T>(); }
};
template <class M>
struct FieldConverterFor<std::vector<M>> {
    // Asks FieldConverterFor again for the element, so a vector of Ref<T> reads each entry as an
    // object reference, and nested vectors work the same way.
    static Converter<std::vector<M>> Make() { return VectorOf(FieldConverterFor<M>::Make()); }
};

} // namespace Engine
