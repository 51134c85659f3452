/*
 * Enters each light in the instance registry for its whole lifetime and picks the main light from
 * that list.
 */
#include "platform/render/Light.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/InstanceRegistry.h"

namespace Engine {

Light::Light() { InstanceRegistry<Light>::Add(this, registryIndex_); }
Light::~Light() { InstanceRegistry<Light>::Remove(registryIndex_); }

Vector3 Light::direction() const { return transform() ? transform()->forward() : Vector3::forward(); }

const Light* Light::Main()
{
    // The list is in construction order until a removal moves the last light into the gap, which
    // can change which one comes first.
    for (const Light* l : InstanceRegistry<Light>::List())
        if (l->gameObject() && l->gameObject()->activeInHierarchy() && !l->gameObject()->IsDestroying()) return l;
    return nullptr;
}

FLOTSAM_COMPONENT(Light, "Light", [](auto& f) {
    f.Field("color", &Light::color);
    f.Field("intensity", &Light::intensity);
});

} // namespace Engine
