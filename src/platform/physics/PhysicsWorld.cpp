#include "platform/physics/PhysicsWorld.h"

namespace Engine {

// Bodies, fixtures and contacts arrive with the physics layer; until then a step moves nothing.
PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}
void PhysicsWorld::DeliverContacts() {}

} // namespace Engine
