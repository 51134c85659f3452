#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class GameObject;
class Transform;
struct Vector3;
struct Quaternion;

// Shared by an object and every Ref to it; cleared by the end-of-frame sweep so that a Ref
// answers "does it still exist" without touching the (possibly released) object.
struct LifeToken {
    bool alive = true;
};

// Base of GameObject and Component: identity, the life token, and destruction.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::int64_t GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<LifeToken>& Life() const { return life_; }
    // False once the sweep has released the object; true while a Destroy is still pending.
    bool IsAlive() const { return life_->alive; }
    // True from the Destroy call on (the object still exists until the sweep).
    bool IsDestroying() const { return destroying_; }

    // Marks the object (a GameObject with its children, or one component) for the sweep at the
    // end of this frame, or after delaySeconds of scaled time.
    static void Destroy(Object* obj, float delaySeconds = 0.0f);
    static void Destroy(Object& obj, float delaySeconds = 0.0f) { Destroy(&obj, delaySeconds); }
    static void DontDestroyOnLoad(Object* obj);

protected:
    friend class Scene;
    bool destroying_ = false;

private:
    std::int64_t instanceId_;
    std::shared_ptr<LifeToken> life_;
};

} // namespace Engine
