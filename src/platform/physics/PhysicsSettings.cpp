/*
 * Keeps the layer names and the 16 by 16 collision matrix as static state shared by the whole
 * program. Changes to which pairs may meet also raise matrixVersion_, which the physics world
 * compares with its own copy at each sync to decide whether to refilter; renaming a layer leaves
 * it alone.
 */
#include "platform/physics/PhysicsSettings.h"

#include "platform/core/Debug.h"
#include "platform/physics/Physics.h"

namespace Engine {

std::array<std::string, PhysicsSettings::kLayerCount> PhysicsSettings::DefaultNames()
{
    std::array<std::string, kLayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::uint16_t, PhysicsSettings::kLayerCount> PhysicsSettings::DefaultMatrix()
{
    std::array<std::uint16_t, kLayerCount> m;
    m.fill(0xFFFF);
    return m;
}

const std::string& PhysicsSettings::LayerName(int layer)
{
    // Static because the result is a reference and must outlive the call.
    static const std::string none;
    return IsPhysicsLayer(layer) ? names_[static_cast<std::size_t>(layer)] : none;
}

void PhysicsSettings::SetLayerName(int layer, std::string name)
{
    if (!IsPhysicsLayer(layer)) {
        Debug::LogError("Cannot name layer " + std::to_string(layer) + " '" + name +
                        "': physics layers are numbered 0..15 (Box2D filters have 16 bits)");
        return;
    }
    names_[static_cast<std::size_t>(layer)] = std::move(name);
}

int PhysicsSettings::FindLayer(std::string_view name)
{
    // Unnamed layers hold empty strings, so with the default names an empty search would otherwise
    // return 3.
    if (name.empty()) return -1;
    // Names need not be unique; the lowest layer wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

void PhysicsSettings::SetLayersCollide(int a, int b, bool collide)
{
    if (!IsPhysicsLayer(a) || !IsPhysicsLayer(b)) {
        Debug::LogError("Cannot change the collision of layers " + std::to_string(a) + " and " + std::to_string(b) +
                        ": physics layers are numbered 0..15");
        return;
    }
    auto& rowA = collisionMask_[static_cast<std::size_t>(a)];
    auto& rowB = collisionMask_[static_cast<std::size_t>(b)];
    // Parting layers 2 and 5 from the defaults clears 0x0020 in row 2 (0xFFDF) and 0x0004 in row 5
    // (0xFFFB). When a equals b, both writes change the same bit of one row.
    const auto bitA = static_cast<std::uint16_t>(1u << a);
    const auto bitB = static_cast<std::uint16_t>(1u << b);
    // The matrix stays symmetric: Box2D requires both fixtures to accept each other.
    rowA = static_cast<std::uint16_t>(collide ? (rowA | bitB) : (rowA & ~bitB));
    rowB = static_cast<std::uint16_t>(collide ? (rowB | bitA) : (rowB & ~bitA));
    ++matrixVersion_;
}

void PhysicsSettings::SetTriggersMeetTriggers(bool value)
{
    // Setting the same value again must not cost a refilter of every fixture.
    if (triggersMeetTriggers_ == value) return;
    triggersMeetTriggers_ = value;
    // The world refilters its fixtures as for a matrix change.
    ++matrixVersion_;
}

void PhysicsSettings::Reset()
{
    triggersMeetTriggers_ = true;
    names_ = DefaultNames();
    collisionMask_ = DefaultMatrix();
    // Counts on rather than returning to 0, so a world that remembers an earlier number still sees
    // a difference.
    ++matrixVersion_;
    Physics::queriesHitTriggers = true;
}

} // namespace Engine
