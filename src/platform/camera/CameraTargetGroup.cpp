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

// Vector3::Min, Max and Distance in their own steps, here where the rig runs them for every
// framed point each frame (they are not inline where they are defined).
Vector3 Lower(const Vector3& a, const Vector3& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)}; }
Vector3 Upper(const Vector3& a, const Vector3& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)}; }
float Between(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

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
        lo = Lower(lo, p);
        hi = Upper(hi, p);
    });
    const Vector3 middle = (lo + hi) * 0.5f;
    float reach = Between(root, middle);
    for (const Vector3& p : solid) reach = Mathf::Max(reach, Between(p, middle));
    return {middle, reach};
}

// One transform's own step from its local space to its parent's: turned and scaled, then moved.
struct Level {
    Quaternion rotation;
    Vector3 scale;
    Vector3 offset;

    explicit Level(const Transform& t) : rotation(t.localRotation()), scale(t.localScale()), offset(t.localPosition()) {}
    Vector3 Turned(const Vector3& p) const { return rotation * Vector3::Scale(scale, p); }
    Vector3 operator()(const Vector3& p) const { return Turned(p) + offset; }
    bool SameTurn(const Quaternion& r, const Vector3& s) const
    {
        return rotation.x == r.x && rotation.y == r.y && rotation.z == r.z && rotation.w == r.w && scale == s;
    }
};

// The chain from `from` up, read once per frame instead of once per point.
void ReadChain(const Transform* from, std::vector<Level>& levels)
{
    levels.clear();
    for (const Transform* at = from; at != nullptr; at = at->parent()) levels.emplace_back(*at);
}

// Transform::TransformPoint's steps in its order, so the result has the same bits as the
// position() of a transform whose local position is p (a single matrix would round differently,
// and the framing decides where the sea places things), from level `from` on.
Vector3 UpChain(const std::vector<Level>& levels, Vector3 p, std::size_t from = 0)
{
    for (std::size_t i = from; i < levels.size(); ++i) p = levels[i](p);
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
    }
    if (!entry.localKnown || entry.belowVersion != member.belowVersion()) {
        entry.local.clear();
        for (const Transform* child : entry.solid) entry.local.push_back(child->localPosition());
        entry.belowVersion = member.belowVersion();
        entry.localKnown = true;
        entry.inParentKnown = false;
    }
    // A child's position() is its local position carried up from the member, the member's step
    // first: that step is kept while the member's own values stay as they were.
    if (!entry.inParentKnown || entry.memberVersion != member.version()) {
        const Level own(member);
        entry.inParent.clear();
        for (const Vector3& p : entry.local) entry.inParent.push_back(own(p));
        entry.memberVersion = member.version();
        entry.inParentKnown = true;
        entry.extentKnown = false;
        entry.turnedKnown = false;
    }
    const std::uint64_t chain = member.chainVersion();
    if (entry.extentKnown && entry.chainVersion == chain) return entry.extent;

    // The rest of the way up is the member's parent chain, which carries the member's own local
    // position too.
    thread_local std::vector<Level> above;
    ReadChain(member.parent(), above);
    if (above.empty()) {
        entry.extent = ExtentOf(member.localPosition(), [&](auto&& push) {
            for (const Vector3& p : entry.inParent) push(p);
        });
    } else {
        // A raft's ship moves every frame but seldom turns: the parent's turn of each point is
        // kept while the parent's rotation and scale stay the same, and only its move is added
        // (the same two steps Level takes, so the same bits).
        const Level& first = above.front();
        if (!entry.turnedKnown || !first.SameTurn(entry.turnRotation, entry.turnScale)) {
            entry.turnRotation = first.rotation;
            entry.turnScale = first.scale;
            entry.turnedRoot = first.Turned(member.localPosition());
            entry.turned.clear();
            for (const Vector3& p : entry.inParent) entry.turned.push_back(first.Turned(p));
            entry.turnedKnown = true;
        }
        entry.extent = ExtentOf(UpChain(above, entry.turnedRoot + first.offset, 1), [&](auto&& push) {
            for (const Vector3& t : entry.turned) push(UpChain(above, t + first.offset, 1));
        });
    }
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
    // Kept between frames: the rig asks every frame, for every member.
    std::vector<Sphere>& extents = extentsScratch_;
    const Vector3 c = CenterOf(extents);
    std::vector<Sphere>& spheres = spheresScratch_;
    spheres.clear();
    std::size_t next = 0;
    Vector3 lo = c, hi = c;
    for (const auto& t : m_Targets) {
        if (!Counts(t)) continue;
        const float w = Mathf::Min(t.weight, 1.0f);
        const Sphere& e = extents[next++];
        const Sphere s{Vector3::LerpUnclamped(c, e.position, w), (e.radius + Mathf::Max(t.radius, 0.0f)) * w};
        const Vector3 r(s.radius, s.radius, s.radius);
        lo = spheres.empty() ? s.position - r : Lower(lo, s.position - r);
        hi = spheres.empty() ? s.position + r : Upper(hi, s.position + r);
        spheres.push_back(s);
    }
    if (spheres.empty()) return {c, 0.0f};
    const Vector3 middle = (lo + hi) * 0.5f;
    float radius = 0.0f;
    for (const Sphere& s : spheres) radius = Mathf::Max(radius, Between(middle, s.position) + s.radius);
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
