/*
 * Generates the built-in meshes in code, once, and hands out shared pointers to them. Each Make
 * function lists corners and normals to a MeshBuilder, which appends vertices, orients the
 * triangles and gives up the finished mesh through Take. BuiltIn runs all of them on its first
 * call and afterwards only indexes the array; Find maps a name to the same shared objects.
 */
#include "platform/render/Mesh.h"

#include "platform/math/Mathf.h"

#include <array>
#include <cmath>
#include <mutex>

namespace Engine {

namespace {

constexpr int kSegments = 16;
constexpr int kRings = 10;

// Collects one mesh. Vertices must be added before the triangles that use them, since Triangle
// reads their positions and normals back by index.
class MeshBuilder {
public:
    explicit MeshBuilder(const char* name) { mesh_.name = name; }

    std::uint32_t Vertex(const Vector3& p, const Vector3& n)
    {
        mesh_.vertices.push_back({p, n.normalized()});
        return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
    }
    // Winding is settled from the vertex normals, so the shape code only has to list corners.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
    {
        const auto& va = mesh_.vertices[a];
        const auto& vb = mesh_.vertices[b];
        const auto& vc = mesh_.vertices[c];
        Vector3 face = Vector3::Cross(vb.position - va.position, vc.position - va.position);
        // Drops triangles without area. The rounded shapes rely on this: at a pole a whole row of
        // vertices falls on one point, so one half of each quad there collapses.
        if (face.sqrMagnitude() < 1e-12f) return;
        Vector3 n = va.normal + vb.normal + vc.normal;
        // A face normal pointing against the summed vertex normals means the corners run the wrong
        // way round, and swapping two of them flips it.
        if (Vector3::Dot(face, n) < 0.0f) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    // The corners must follow the perimeter in either direction, because the quad is split along
    // the diagonal from a to c.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
    {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Moves the mesh out, so it has to be the last call on a builder.
    Mesh Take() { return std::move(mesh_); }

private:
    Mesh mesh_;
};

Mesh MakeBox()
{
    MeshBuilder b("Box");
    const std::array<Vector3, 6> normals = {Vector3::right(), Vector3::left(), Vector3::up(),
                                            Vector3::down(),  Vector3::forward(), Vector3::back()};
    for (const Vector3& n : normals) {
        // Two axes spanning the face.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right() : Vector3::up();
        // For the top and bottom faces up would be parallel to n and this product zero, hence
        // right is used there. Each face adds its own four vertices, 24 in all, which keeps the
        // edges hard.
        Vector3 v = Vector3::Cross(n, u);
        Vector3 c = n * 0.5f;
        auto p0 = b.Vertex(c - u * 0.5f - v * 0.5f, n);
        auto p1 = b.Vertex(c + u * 0.5f - v * 0.5f, n);
        auto p2 = b.Vertex(c + u * 0.5f + v * 0.5f, n);
        auto p3 = b.Vertex(c - u * 0.5f + v * 0.5f, n);
        b.Quad(p0, p1, p2, p3);
    }
    return b.Take();
}

Mesh MakePlane()
{
    MeshBuilder b("Plane");
    Vector3 n = Vector3::up();
    auto p0 = b.Vertex({-0.5f, 0.0f, -0.5f}, n);
    auto p1 = b.Vertex({0.5f, 0.0f, -0.5f}, n);
    auto p2 = b.Vertex({0.5f, 0.0f, 0.5f}, n);
    auto p3 = b.Vertex({-0.5f, 0.0f, 0.5f}, n);
    b.Quad(p0, p1, p2, p3);
    return b.Take();
}

Mesh MakeFrame()
{
    MeshBuilder b("Frame");
    const Vector3 n = Vector3::up();
    // With a hole share of 0.8, h is 0.4 and the rim is 0.1 wide on each side.
    const float o = 0.5f, h = 0.5f * Mesh::kFrameHole;
    const std::array<Vector3, 4> outer = {Vector3{-o, 0.0f, -o}, Vector3{o, 0.0f, -o}, Vector3{o, 0.0f, o}, Vector3{-o, 0.0f, o}};
    const std::array<Vector3, 4> inner = {Vector3{-h, 0.0f, -h}, Vector3{h, 0.0f, -h}, Vector3{h, 0.0f, h}, Vector3{-h, 0.0f, h}};
    std::array<std::uint32_t, 4> out{}, in{};
    for (std::size_t i = 0; i < 4; ++i) {
        out[i] = b.Vertex(outer[i], n);
        in[i] = b.Vertex(inner[i], n);
    }
    // One quad per side; the modulo closes the ring, so side 3 joins corner 3 back to corner 0.
    for (std::size_t i = 0; i < 4; ++i) b.Quad(out[i], out[(i + 1) % 4], in[(i + 1) % 4], in[i]);
    return b.Take();
}

// Point i of kSegments on a circle about the y axis: i = 4 of 16 is a quarter turn and lands on
// +z. Passing i = kSegments comes back round to the start.
Vector3 Around(int i, float radius, float y)
{
    float a = 2.0f * Mathf::PI * static_cast<float>(i) / kSegments;
    return {std::cos(a) * radius, y, std::sin(a) * radius};
}

Mesh MakeCylinder()
{
    MeshBuilder b("Cylinder");
    for (int i = 0; i < kSegments; ++i) {
        Vector3 a0 = Around(i, 0.5f, -0.5f), a1 = Around(i + 1, 0.5f, -0.5f);
        Vector3 t0 = Around(i, 0.5f, 0.5f), t1 = Around(i + 1, 0.5f, 0.5f);
        // Side normals have no y part, so the wall shades smoothly round while the caps below add
        // separate vertices with vertical normals.
        Vector3 n0{a0.x, 0.0f, a0.z}, n1{a1.x, 0.0f, a1.z};
        b.Quad(b.Vertex(a0, n0), b.Vertex(a1, n1), b.Vertex(t1, n1), b.Vertex(t0, n0));
    }
    for (float y : {0.5f, -0.5f}) {
        Vector3 n{0.0f, y * 2.0f, 0.0f};
        auto centre = b.Vertex({0.0f, y, 0.0f}, n);
        for (int i = 0; i < kSegments; ++i) b.Triangle(centre, b.Vertex(Around(i, 0.5f, y), n), b.Vertex(Around(i + 1, 0.5f, y), n));
    }
    return b.Take();
}

// A sphere of `radius` whose upper half is lifted by `stretch` and lower half lowered by it:
// stretch 0 is a sphere, anything more a capsule.
Mesh MakeRounded(const char* name, float radius, float stretch)
{
    MeshBuilder b(name);
    std::vector<std::uint32_t> grid;
    // The equator is doubled for the capsule so the straight part gets its own band.
    const int rings = kRings + (stretch > 0.0f ? 1 : 0);
    for (int r = 0; r <= rings; ++r) {
        int ring = r;
        float shift = 0.0f;
        if (stretch > 0.0f) {
            // The capsule has 12 rows for 11 rings. Rows 0 to 5 take rings 0 to 5 shifted up, and
            // rows 6 to 11 take rings 5 to 10 shifted down, so rows 5 and 6 are both the equator
            // and the band between them is the straight wall.
            const int half = kRings / 2;
            if (r <= half) {
                shift = stretch;
            } else {
                ring = r - 1;
                shift = -stretch;
            }
        }
        float polar = Mathf::PI * static_cast<float>(ring) / kRings;
        float y = std::cos(polar), s = std::sin(polar);
        // Runs one past the last segment, repeating the first column at the seam, so the quads
        // below can use i + 1 without wrapping.
        for (int i = 0; i <= kSegments; ++i) {
            // Sine and cosine of the polar angle make this a unit vector, so it also serves as the
            // normal; the shift moves the point without turning it.
            Vector3 dir = Around(i, s, y);
            grid.push_back(b.Vertex(dir * radius + Vector3{0.0f, shift, 0.0f}, dir));
        }
    }
    const int row = kSegments + 1;
    for (int r = 0; r < rings; ++r)
        for (int i = 0; i < kSegments; ++i) {
            auto a = grid[static_cast<std::size_t>(r * row + i)];
            auto c = grid[static_cast<std::size_t>((r + 1) * row + i)];
            b.Quad(a, grid[static_cast<std::size_t>(r * row + i + 1)], grid[static_cast<std::size_t>((r + 1) * row + i + 1)], c);
        }
    return b.Take();
}

} // namespace

Bounds Mesh::bounds() const
{
    if (vertices.empty()) return {};
    // Starts from the first vertex rather than the origin, which may lie outside the mesh.
    Bounds out(vertices.front().position, Vector3::zero());
    for (const auto& v : vertices) out.Encapsulate(v.position);
    return out;
}

std::shared_ptr<const Mesh> Mesh::BuiltIn(PrimitiveType type)
{
    static std::once_flag once;
    static std::array<std::shared_ptr<const Mesh>, 6> meshes;
    // Concurrent first callers wait here until all meshes exist. A new PrimitiveType needs a
    // larger array and an entry here, or the lookup below has nothing to return.
    std::call_once(once, [] {
        meshes[static_cast<std::size_t>(PrimitiveType::Box)] = std::make_shared<const Mesh>(MakeBox());
        meshes[static_cast<std::size_t>(PrimitiveType::Plane)] = std::make_shared<const Mesh>(MakePlane());
        meshes[static_cast<std::size_t>(PrimitiveType::Cylinder)] = std::make_shared<const Mesh>(MakeCylinder());
        meshes[static_cast<std::size_t>(PrimitiveType::Sphere)] = std::make_shared<const Mesh>(MakeRounded("Sphere", 0.5f, 0.0f));
        meshes[static_cast<std::size_t>(PrimitiveType::Capsule)] = std::make_shared<const Mesh>(MakeRounded("Capsule", 0.25f, 0.25f));
        meshes[static_cast<std::size_t>(PrimitiveType::Frame)] = std::make_shared<const Mesh>(MakeFrame());
    });
    return meshes[static_cast<std::size_t>(type)];
}

std::shared_ptr<const Mesh> Mesh::Find(std::string_view name)
{
    for (const auto& entry : kPrimitiveTypeNames)
        if (entry.Name == name) return BuiltIn(entry.Value);
    return nullptr;
}

} // namespace Engine
