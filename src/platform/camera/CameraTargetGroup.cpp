#include "platform/camera/CameraTargetGroup.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"

namespace Engine {

FLOTSAM_COMPONENT(CameraTargetGroup, "CameraTargetGroup");

namespace {
bool Counts(const CameraTargetGroup::Target& t) { return t.target && t.weight > 0.0f; }

bool Solid(const Transform& child)
{
    const GameObject* go = child.gameObject();
    if (!go->activeSelf()) return false;
    const auto* collider = go->GetComponent<Collider>();
    return collider != nullptr && collider->enabled();
}

// The middle of the member's position and the points given by forEachSolid(push), and the
// distance from it to the farthest of them.
template <class ForEachSolid>
CameraTargetGroup::Sphere ExtentOf(const Transform& member, ForEachSolid&& forEachSolid)
{
    // A ship's rafts are read once each: a world position walks the parent chain, and a big fleet
    // frames hundreds of rafts every frame, headless too.
    thread_local std::vector<Vector3> solid;
    solid.clear();
    const Vector3 root = member.position();
    Vector3 lo = root, hi = root;
    forEachSolid([&](const Transform& child) {
        solid.push_back(child.position());
        lo = Vector3::Min(lo, solid.back());
        hi = Vector3::Max(hi, solid.back());
    });
    const Vector3 middle = (lo + hi) * 0.5f;
    float reach = Vector3::Distance(root, middle);
    for (const Vector3& p : solid) reach = Mathf::Max(reach, Vector3::Distance(p, middle));
    return {middle, reach};
}
} // namespace

void CameraTargetGroup::AddMember(Transform* t, float weight, float radius)
{
    if (t == nullptr || FindMember(t) >= 0) return;
    m_Targets.push_back({Ref<Transform>(t), weight, radius});
}

void CameraTargetGroup::RemoveMember(Transform* t)
{
    const int i = FindMember(t);
    if (i >= 0) m_Targets.erase(m_Targets.begin() + i);
}

int CameraTargetGroup::FindMember(const Transform* t) const
{
    if (t == nullptr) return -1;
    for (std::size_t i = 0; i < m_Targets.size(); ++i)
        if (m_Targets[i].target.get() == t) return static_cast<int>(i);
    return -1;
}

bool CameraTargetGroup::IsEmpty() const
{
    for (const auto& t : m_Targets)
        if (Counts(t)) return false;
    return true;
}

CameraTargetGroup::Sphere CameraTargetGroup::Extent(const Transform& member)
{
    return ExtentOf(member, [&](auto&& push) {
        for (const Transform* child : member.children())
            if (Solid(*child)) push(*child);
    });
}

CameraTargetGroup::Sphere CameraTargetGroup::CachedExtent(std::size_t i, const Transform& member) const
{
    if (children_.size() <= i) children_.resize(i + 1);
    MemberChildren& entry = children_[i];
    if (entry.member != &member || entry.childrenVersion != member.childrenVersion()) {
        entry.member = &member;
        entry.childrenVersion = member.childrenVersion();
        entry.solid.clear();
        for (const Transform* child : member.children())
            if (Solid(*child)) entry.solid.push_back(child);
    }
    return ExtentOf(member, [&](auto&& push) {
        for (const Transform* child : entry.solid) push(*child);
    });
}

Vector3 CameraTargetGroup::Center() const
{
    std::vector<Sphere> extents;
    return CenterOf(extents);
}

Vector3 CameraTargetGroup::CenterOf(std::vector<Sphere>& extents) const
{
    extents.clear();
    Vector3 sum;
    float total = 0.0f;
    for (std::size_t i = 0; i < m_Targets.size(); ++i) {
        const Target& t = m_Targets[i];
        if (!Counts(t)) continue;
        extents.push_back(CachedExtent(i, *t.target));
        sum += extents.back().position * t.weight;
        total += t.weight;
    }
    return total > 0.0f ? sum / total : transform()->position();
}

CameraTargetGroup::Sphere CameraTargetGroup::BoundingSphere() const
{
    // Each member as a sphere; one still fading in is drawn toward the weighted centre and shrunk
    // by its weight. The result is centred on the box round those spheres rather than on the
    // weighted centre, so a big ship beside a small opponent does not push the frame off-centre.
    std::vector<Sphere> extents;
    const Vector3 c = CenterOf(extents);
    std::vector<Sphere> spheres;
    std::size_t next = 0;
    Vector3 lo = c, hi = c;
    for (const auto& t : m_Targets) {
        if (!Counts(t)) continue;
        const float w = Mathf::Min(t.weight, 1.0f);
        const Sphere& e = extents[next++];
        const Sphere s{Vector3::LerpUnclamped(c, e.position, w), (e.radius + Mathf::Max(t.radius, 0.0f)) * w};
        const Vector3 r(s.radius, s.radius, s.radius);
        lo = spheres.empty() ? s.position - r : Vector3::Min(lo, s.position - r);
        hi = spheres.empty() ? s.position + r : Vector3::Max(hi, s.position + r);
        spheres.push_back(s);
    }
    if (spheres.empty()) return {c, 0.0f};
    const Vector3 middle = (lo + hi) * 0.5f;
    float radius = 0.0f;
    for (const Sphere& s : spheres) radius = Mathf::Max(radius, Vector3::Distance(middle, s.position) + s.radius);
    return {middle, radius};
}

CameraTargetGroup* CameraTargetGroup::FindInScene()
{
    if (!Scene::HasActive()) return nullptr;
    for (const auto& go : Scene::Active().objects()) {
        if (go->IsDestroying() || !go->activeInHierarchy()) continue;
        if (auto* g = go->GetComponent<CameraTargetGroup>()) return g;
    }
    return nullptr;
}

} // namespace Engine
