#pragma once

namespace Engine {

class Scene;

// The scene's Box2D world. The frame loop calls Step once per fixed step and then
// DeliverContacts, which hands buffered trigger overlaps to the behaviours.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float dt);
    void DeliverContacts();

private:
    Scene& scene_;
};

} // namespace Engine
