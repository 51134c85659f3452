#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

class BuiltInMeshTest : public ::testing::TestWithParam<PrimitiveType> {};

TEST_P(BuiltInMeshTest, FitsTheUnitCubeWithUnitNormalsAndValidIndices)
{
    auto mesh = Mesh::BuiltIn(GetParam());
    ASSERT_TRUE(mesh);
    ASSERT_FALSE(mesh->indices.empty());
    EXPECT_EQ(mesh->indices.size() % 3, 0u);
    const Bounds b = mesh->bounds();
    for (float v : {b.min().x, b.min().y, b.min().z}) EXPECT_GE(v, -0.5f - 1e-5f);
    for (float v : {b.max().x, b.max().y, b.max().z}) EXPECT_LE(v, 0.5f + 1e-5f);
    // Something fills the cube edge to edge on x and z, or scales would not be sizes.
    EXPECT_NEAR(b.size().x, GetParam() == PrimitiveType::Capsule ? 0.5f : 1.0f, 1e-4f);
    for (const auto& v : mesh->vertices) EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-4f);
    for (auto i : mesh->indices) EXPECT_LT(i, mesh->vertices.size());
}

TEST_P(BuiltInMeshTest, EveryTriangleFacesOutward)
{
    // All built-ins are convex around the origin (the plane faces up), so a front face points
    // away from the centre.
    auto mesh = Mesh::BuiltIn(GetParam());
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
        const Vector3 a = mesh->vertices[mesh->indices[t]].position;
        const Vector3 b = mesh->vertices[mesh->indices[t + 1]].position;
        const Vector3 c = mesh->vertices[mesh->indices[t + 2]].position;
        const Vector3 face = Vector3::Cross(b - a, c - a);
        const bool flat = GetParam() == PrimitiveType::Plane || GetParam() == PrimitiveType::Frame;
        const Vector3 outward = flat ? Vector3::up() : (a + b + c) / 3.0f;
        ASSERT_GT(Vector3::Dot(face, outward), 0.0f) << mesh->name << " triangle " << t / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(All, BuiltInMeshTest,
                         ::testing::Values(PrimitiveType::Box, PrimitiveType::Plane, PrimitiveType::Cylinder, PrimitiveType::Sphere,
                                           PrimitiveType::Capsule, PrimitiveType::Frame));

TEST(FrameMeshTest, CoversTheRimOnlyAndLeavesTheHoleOpen)
{
    // The rim's area is the outer square less the hole; a hole covered twice or left partly
    // filled would show as a different sum.
    auto mesh = Mesh::BuiltIn(PrimitiveType::Frame);
    float area = 0.0f;
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
        const Vector3 a = mesh->vertices[mesh->indices[t]].position;
        const Vector3 b = mesh->vertices[mesh->indices[t + 1]].position;
        const Vector3 c = mesh->vertices[mesh->indices[t + 2]].position;
        area += 0.5f * Vector3::Cross(b - a, c - a).magnitude();
        for (const Vector3& p : {a, b, c}) EXPECT_NEAR(p.y, 0.0f, 1e-6f);
        // No triangle reaches into the hole: its centroid lies on the rim.
        const Vector3 m = (a + b + c) / 3.0f;
        EXPECT_GT(std::max(std::fabs(m.x), std::fabs(m.z)), 0.5f * Mesh::kFrameHole);
    }
    EXPECT_NEAR(area, 1.0f - Mesh::kFrameHole * Mesh::kFrameHole, 1e-5f);
}

TEST(MeshFindTest, FindsBuiltInsByAuthoredNameOnly)
{
    EXPECT_EQ(Mesh::Find("Sphere"), Mesh::BuiltIn(PrimitiveType::Sphere));
    EXPECT_EQ(Mesh::Find("Box"), Mesh::BuiltIn(PrimitiveType::Box));
    EXPECT_EQ(Mesh::Find("box"), nullptr);
    EXPECT_EQ(Mesh::Find("Teapot"), nullptr);
}

} // namespace
} // namespace Engine
