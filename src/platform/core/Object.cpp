/*
 * Hands out instance ids and life tokens, and passes destruction requests to the active scene.
 */
#include "platform/core/Object.h"

#include "platform/core/Scene.h"

namespace Engine {
namespace {
std::int64_t g_nextInstanceId = 1;
}

Object::Object() : instanceId_(g_nextInstanceId++), life_(std::make_shared<LifeToken>()) {}

// Refs share the token, so it can outlive the object and still read false.
Object::~Object() { life_->alive = false; }

void Object::Destroy(Object* obj, float delaySeconds)
{
    if (obj == nullptr || !obj->IsAlive()) return;
    Scene::Active().RequestDestroy(obj, delaySeconds);
}

void Object::DontDestroyOnLoad(Object* obj)
{
    if (obj == nullptr) return;
    Scene::Active().MarkDontDestroyOnLoad(obj);
}

} // namespace Engine
