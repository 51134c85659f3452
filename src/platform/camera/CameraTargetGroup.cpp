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

// The middle of `root` and the points given by forEachSolid(push), and the distance from it to
// the farthest of them.
template <class ForEachSolid>
CameraTargetGroup::Sphere ExtentOf(const Vector3& root, ForEachSolid&& forEachSolid)
{
    thread_local std::vector<Vector3> solid;
    solid.clear();
    Vector3 lo = root, hi = root;
    forEachSolid([&](const Vector3& p) {
        solid.push_back(p);
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    });
    const Vector3 middle = (lo + hi) * 0.5f;
    float reach = Vector3::Distance(root, middle);
    for (const Vector3& p : solid) reach = Mathf::Max(reach, Vector3::Distance(p, middle));
    return {middle, reach};
}

// One transform's own step from its local space to its parent's.
struct Level {
    Quaternion rotation;
    Vector3 scale;
    Vector3 offset;
};

// The member's chain, member first, read once per frame instead of once per child.
void ReadChain(const Transform& member, std::vector<Level>& levels)
{
    levels.clear();
    for (const Transform* at = &member; at != nullptr; at = at->parent())
        levels.push_back({at->localRotation(), at->localScale(), at->localPosition()});
}

// Transform::TransformPoint's steps in its order, so the result has the same bits as the
// position() of a transform whose local position is p (a single matrix would round differently,
// and the framing decides where the sea places things).
Vector3 UpChain(const Level* level, const Level* end, Vector3 p)
{
    for (; level != end; ++level) p = level->rotation * Vector3::Scale(level->scale, p) + level->offset;
    return p;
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
    return ExtentOf(member.position(), [&](auto&& push) {
        for (const Transform* child : member.children())
            if (Solid(*child)) push(child->position());
    });
}

CameraTargetGroup::Sphere CameraTargetGroup::CachedExtent(std::size_t i, const Transform& member) const
{
    if (children_.size() <= i) children_.resize(i + 1);
    MemberChildren& entry = children_[i];
    if (entry.member != &member || entry.memberId != member.GetInstanceID() ||
        entry.childrenVersion != member.childrenVersion()) {
        entry.member = &member;
        entry.memberId = member.GetInstanceID();
        entry.childrenVersion = member.childrenVersion();
        entry.solid.clear();
        for (const Transform* child : member.children())
            if (Solid(*child)) entry.solid.push_back(child);
        entry.localKnown = false;
        entry.extentKnown = false;
    }
    if (!entry.localKnown || entry.belowVersion != member.belowVersion()) {
        entry.local.clear();
        for (const Transform* child : entry.solid) entry.local.push_back(child->localPosition());
        entry.belowVersion = member.belowVersion();
        entry.localKnown = true;
        entry.extentKnown = false;
    }
    const std::uint64_t chain = member.chainVersion();
    if (entry.extentKnown && entry.chainVersion == chain) return entry.extent;

    thread_local std::vector<Level> levels;
    ReadChain(member, levels);
    const Level* begin = levels.data();
    const Level* end = begin + levels.size();
    // A child's position() is its local position carried up from the member; the member's own
    // is its local position carried up from its parent.
    entry.extent = ExtentOf(UpChain(begin + 1, end, member.localPosition()), [&](auto&& push) {
        for (const Vector3& p : entry.local) push(UpChain(begin, end, p));
    });
    entry.chainVersion = chain;
    entry.extentKnown = true;
    return entry.extent;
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
