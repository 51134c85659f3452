/*
 * Both overloads log an error and return null for an empty template, and otherwise leave the work
 * to TemplateBuilder::Build.
 */
#include "platform/content/Instantiate.h"

#include "platform/content/TemplateBuilder.h"
#include "platform/core/Debug.h"

namespace Engine {

GameObject* Instantiate(const PrefabRef& prefab, Transform* parent)
{
    if (!prefab) {
        Debug::LogError("Instantiate was given no template (a missing resource?)");
        return nullptr;
    }
    // Null position and rotation mean that no pose is given; the other overload passes the
    // addresses of its arguments instead.
    return TemplateBuilder::Build(*prefab, parent, nullptr, nullptr);
}

GameObject* Instantiate(const PrefabRef& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent)
{
    if (!prefab) {
        Debug::LogError("Instantiate was given no template (a missing resource?)");
        return nullptr;
    }
    return TemplateBuilder::Build(*prefab, parent, &position, &rotation);
}

} // namespace Engine
