#pragma once

#include "platform/content/EnumName.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The meshes every build has without any asset. Each one fits the unit cube centred on its
// origin (edge 1), so a transform's scale is its size in world units; the plane lies in x-z at
// y = 0 and faces up. The frame is that plane with its middle cut out (the hole's side is
// Mesh::kFrameHole of the outer one): a rim for sheets whose middle something else covers.
enum class PrimitiveType { Box, Plane, Cylinder, Sphere, Capsule, Frame };

inline constexpr EnumName<PrimitiveType> kPrimitiveTypeNames[] = {
    {"Box", PrimitiveType::Box},           {"Plane", PrimitiveType::Plane},   {"Cylinder", PrimitiveType::Cylinder},
    {"Sphere", PrimitiveType::Sphere},     {"Capsule", PrimitiveType::Capsule}, {"Frame", PrimitiveType::Frame},
};
constexpr std::span<const EnumName<PrimitiveType>> EnumNames(PrimitiveType) { return kPrimitiveTypeNames; }

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

// Triangle geometry on the CPU. Meshes are immutable once built and shared by every filter that
// shows them, so the renderer can key its GPU buffers and instance batches on the pointer.
class Mesh {
public:
    // The side of the frame's hole as a share of its outer side.
    static constexpr float kFrameHole = 0.8f;

    std::string name;
    std::vector<MeshVertex> vertices;
    // Counter-clockwise triangles seen from outside.
    std::vector<std::uint32_t> indices;

    Bounds bounds() const;
    std::size_t triangleCount() const { return indices.size() / 3; }

    // The shared built-in mesh of that kind (built once).
    static std::shared_ptr<const Mesh> BuiltIn(PrimitiveType type);
    // A built-in mesh by its authored name ("Box", "Plane", ...); null for any other name.
    static std::shared_ptr<const Mesh> Find(std::string_view name);
};

} // namespace Engine
