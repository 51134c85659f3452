#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// The project's physics settings: layer names and the layer collision matrix. Box2D filters
// carry 16 category bits, so physics knows layers 0..15 only; objects may still use 16..31
// for other purposes, but their colliders are left out of the simulation (with an error).
// LayerMask and Physics are the game-facing front of this class.
class PhysicsSettings {
public:
    static constexpr int kLayerCount = 16;

    static bool IsPhysicsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

    static const std::string& LayerName(int layer);
    // Logs an error and changes nothing when the layer is outside 0..15.
    static void SetLayerName(int layer, std::string name);
    // -1 when no layer has that name (an empty name never matches).
    static int FindLayer(std::string_view name);

    // Bit j of row i set: layers i and j collide (and their triggers meet).
    static std::uint16_t CollisionMask(int layer) { return collisionMask_[static_cast<std::size_t>(layer)]; }
    static void SetLayersCollide(int a, int b, bool collide);

    // Whether two triggers report their overlap to each other. A project whose trigger handlers
    // only ever look for solid colliders turns it off: overlapping ships then make no contacts
    // between their sensors at all.
    static bool triggersMeetTriggers() { return triggersMeetTriggers_; }
    static void SetTriggersMeetTriggers(bool value);

    // Bumped on every matrix change so the world knows when to refilter its fixtures.
    static std::uint64_t matrixVersion() { return matrixVersion_; }

    // Start-up values: the engine's built-in layer names, every layer colliding with every layer,
    // triggers meeting triggers, queries hitting triggers. Tests call it to undo their changes.
    static void Reset();

private:
    static std::array<std::string, kLayerCount> DefaultNames();
    static std::array<std::uint16_t, kLayerCount> DefaultMatrix();

    inline static std::array<std::string, kLayerCount> names_ = DefaultNames();
    inline static std::array<std::uint16_t, kLayerCount> collisionMask_ = DefaultMatrix();
    inline static std::uint64_t matrixVersion_ = 0;
    inline static bool triggersMeetTriggers_ = true;
};

} // namespace Engine
