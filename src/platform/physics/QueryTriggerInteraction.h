#pragma once

namespace Engine {

// Whether an overlap query reports trigger colliders. UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction {
    UseGlobal,
    Ignore,
    Collide,
};

} // namespace Engine
