#include "platform/camera/CameraTargetGroup.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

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
// the farthest of them. The points are walked twice (once for the box, once for the farthest)
// rather than kept, and the farthest is picked by its squared distance with a single root taken:
// the root is exact and rises with its argument, so that is the same float as the largest of the
// distances.
template <class ForEachSolid>
CameraTargetGroup::Sphere ExtentOf(const Vector3& root, ForEachSolid&& forEachSolid)
{
    Vector3 lo = root, hi = root;
    forEachSolid([&](const Vector3& p) {
        lo = Lower(lo, p);
        hi = Upper(hi, p);
    });
    const Vector3 middle = (lo + hi) * 0.5f;
    float farthest = (root - middle).sqrMagnitude();
    forEachSolid([&](const Vector3& p) { farthest = Mathf::Max(farthest, (p - middle).sqrMagnitude()); });
    return {middle, std::sqrt(farthest)};
}

// The box round `points` (left as it is when there are none).
void BoxRound(const std::vector<Vector3>& points, Vector3& low, Vector3& high)
{
    if (points.empty()) return;
    low = high = points.front();
    for (const Vector3& p : points) {
        low = Lower(low, p);
        high = Upper(high, p);
    }
}

// One transform's own step from its local space to its parent's: turned and scaled, then moved.
struct Level {
    Quaternion rotation;
    Vector3 scale;
    Vector3 offset;

    explicit Level(const Transform& t) : rotation(t.localRotation()), scale(t.localScale()), offset(t.localPosition()) {}
    Vector3 Turned(const Vector3& p) const { return rotation * Vector3::Scale(scale, p); }
    Vector3 operator()(const Vector3& p) const { return Turned(p) + offset; }
    bool SameTurn(const Quaternion& r, const Vector3& s) const { return SameBits(rotation, r) && SameBits(scale, s); }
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

// A member's parent chain, read once per pass over the members rather than once per member: the
// rafts of a ship, most of the group, share one. Nothing moves during a pass.
struct CameraTargetGroup::ChainAbove {
    const Transform* parent = nullptr;
    bool known = false;
    // The parent's chainVersion() (0 for none).
    std::uint64_t version = 0;
    bool levelsKnown = false;
    std::vector<Level> levels;

    void For(const Transform* p)
    {
        if (known && parent == p) return;
        parent = p;
        known = true;
        version = p != nullptr ? p->chainVersion() : 0;
        levelsKnown = false;
    }
    const std::vector<Level>& Levels()
    {
        if (!levelsKnown) ReadChain(parent, levels);
        levelsKnown = true;
        return levels;
    }
};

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

inline std::uint64_t CameraTargetGroup::Newest(const Transform& member, ChainAbove& above, std::uint64_t& chain)
{
    // Every stamp comes from one rising counter, so the newest of those the extent depends on
    // is unchanged only while none of them changed.
    above.For(member.parent());
    chain = std::max(member.version(), above.version); // member.chainVersion()
    return std::max(std::max(chain, member.belowVersion()), member.childrenVersion());
}

inline bool CameraTargetGroup::Kept(const MemberChildren& entry, const Transform& member, ChainAbove& above,
                                    std::uint64_t& chain, std::uint64_t& newest)
{
    newest = Newest(member, above, chain);
    return entry.extentKnown && entry.member == &member && entry.memberId == member.GetInstanceID() &&
           entry.newest == newest;
}

CameraTargetGroup::Sphere CameraTargetGroup::MovedExtent(const MemberChildren& entry, const Vector3& root,
                                                        const Vector3& move)
{
    // Nothing above the move: rounding never reorders, so the box round the moved points is the
    // kept box moved.
    Vector3 lo = root, hi = root;
    if (!entry.turned.empty()) {
        lo = Lower(lo, entry.turnedLow + move);
        hi = Upper(hi, entry.turnedHigh + move);
    }
    const Vector3 middle = (lo + hi) * 0.5f;
    float farthest = (root - middle).sqrMagnitude();
    for (const Vector3& t : entry.turned) farthest = Mathf::Max(farthest, ((t + move) - middle).sqrMagnitude());
    return {middle, std::sqrt(farthest)};
}

CameraTargetGroup::Sphere CameraTargetGroup::CachedExtent(std::size_t i, const Transform& member, ChainAbove& above) const
{
    if (children_.size() <= i) children_.resize(i + 1);
    MemberChildren& entry = children_[i];
    std::uint64_t chain = 0, newest = 0;
    if (Kept(entry, member, above, chain, newest)) return entry.extent;
    // The change of nearly every refresh: a raft's ship moved without turning, and nothing on
    // the raft changed. RefreshExtent comes to the same, through every check it makes; this
    // shortcut is a few per cent of a headless level.
    if (entry.turnedKnown && !entry.turnedAtTop && entry.inParentKnown && entry.localKnown && entry.member == &member &&
        entry.memberId == member.GetInstanceID() && entry.childrenVersion == member.childrenVersion() &&
        entry.belowVersion == member.belowVersion() && entry.memberVersion == member.version()) {
        const std::vector<Level>& levels = above.Levels();
        if (levels.size() == 1 && levels.front().SameTurn(entry.turnRotation, entry.turnScale)) {
            ++refreshes_;
            const Vector3& move = levels.front().offset;
            entry.extent = MovedExtent(entry, entry.turnedRoot + move, move);
            entry.chainVersion = chain;
            entry.newest = newest;
            entry.extentKnown = true;
            return entry.extent;
        }
    }
    return RefreshExtent(entry, member, above, chain, newest);
}

bool CameraTargetGroup::FrameKept() const
{
    // An empty group frames its own object, which may have moved.
    if (!frameKnown_ || frame_.empty() || frameRefreshes_ != refreshes_) return false;
    ChainAbove above;
    std::size_t k = 0;
    std::uint64_t chain = 0;
    for (std::size_t i = 0; i < m_Targets.size(); ++i) {
        const Target& t = m_Targets[i];
        if (!Counts(t)) continue;
        if (k == frame_.size()) return false;
        const FramedMember& was = frame_[k++];
        const Transform& member = *t.target.ptrUnchecked();
        if (was.index != i || was.member != &member || was.memberId != member.GetInstanceID() ||
            std::bit_cast<std::uint32_t>(was.weight) != std::bit_cast<std::uint32_t>(t.weight) ||
            std::bit_cast<std::uint32_t>(was.radius) != std::bit_cast<std::uint32_t>(t.radius))
            return false;
        // A member that changed has a stamp newer than any the frame saw.
        if (Newest(member, above, chain) > frameNewest_) return false;
    }
    return k == frame_.size();
}

CameraTargetGroup::Sphere CameraTargetGroup::RefreshExtent(MemberChildren& entry, const Transform& member,
                                                          ChainAbove& above, std::uint64_t chain,
                                                          std::uint64_t newest) const
{
    ++refreshes_;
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
    // Crew walking on a ship renews the stamps of everything above them without moving a
    // single raft: the points are read again and only those that moved are carried up anew.
    entry.moved.clear();
    if (!entry.localKnown) {
        entry.local.clear();
        for (const Transform* child : entry.solid) entry.local.push_back(child->localPosition());
        entry.belowVersion = member.belowVersion();
        entry.localKnown = true;
        entry.inParentKnown = false;
        entry.extentKnown = false;
        entry.turnedKnown = false;
    } else if (entry.belowVersion != member.belowVersion()) {
        for (std::size_t k = 0; k < entry.solid.size(); ++k) {
            const Vector3 p = entry.solid[k]->localPosition();
            if (SameBits(p, entry.local[k])) continue;
            entry.local[k] = p;
            entry.moved.push_back(k);
        }
        entry.belowVersion = member.belowVersion();
        if (!entry.moved.empty()) entry.extentKnown = false;
    }
    if (entry.extentKnown && entry.chainVersion == chain) {
        entry.newest = newest;
        return entry.extent;
    }

    // The rest of the way up is the member's parent chain, which carries the member's own local
    // position too.
    const std::vector<Level>& levels = above.Levels();
    const bool atTop = levels.empty();
    // A child's position() is its local position carried up from the member, the member's step
    // first: below a parent, that step is kept while the member's own values stay as they were.
    if (!atTop && (!entry.inParentKnown || entry.memberVersion != member.version())) {
        const Level own(member);
        entry.inParent.clear();
        for (const Vector3& p : entry.local) entry.inParent.push_back(own(p));
        entry.memberVersion = member.version();
        entry.inParentKnown = true;
        entry.turnedKnown = false;
    } else if (!atTop && !entry.moved.empty()) {
        const Level own(member);
        for (std::size_t k : entry.moved) entry.inParent[k] = own(entry.local[k]);
    }
    // The first step up that turns: the member's own at the top of the scene, else its parent's.
    // A ship moves every frame but seldom turns, so the turn of each point is kept while that
    // step's rotation and scale stay the same, and only its move is added (the same two steps
    // Level takes, so the same bits).
    std::optional<Level> ownStep;
    const Level& turning = atTop ? ownStep.emplace(member) : levels.front();
    const std::vector<Vector3>& unturned = atTop ? entry.local : entry.inParent;
    if (!entry.turnedKnown || entry.turnedAtTop != atTop || !turning.SameTurn(entry.turnRotation, entry.turnScale)) {
        entry.turnRotation = turning.rotation;
        entry.turnScale = turning.scale;
        entry.turnedAtTop = atTop;
        entry.turnedRoot = turning.Turned(member.localPosition());
        entry.turned.clear();
        for (const Vector3& p : unturned) entry.turned.push_back(turning.Turned(p));
        BoxRound(entry.turned, entry.turnedLow, entry.turnedHigh);
        entry.turnedKnown = true;
    } else if (!entry.moved.empty()) {
        for (std::size_t k : entry.moved) entry.turned[k] = turning.Turned(unturned[k]);
        BoxRound(entry.turned, entry.turnedLow, entry.turnedHigh);
    }
    const Vector3& move = turning.offset;
    if (levels.size() <= 1) {
        entry.extent = MovedExtent(entry, atTop ? member.localPosition() : entry.turnedRoot + move, move);
    } else {
        entry.extent = ExtentOf(UpChain(levels, entry.turnedRoot + move, 1), [&](auto&& push) {
            for (const Vector3& t : entry.turned) push(UpChain(levels, t + move, 1));
        });
    }
    entry.chainVersion = chain;
    entry.newest = newest;
    entry.extentKnown = true;
    return entry.extent;
}

Vector3 CameraTargetGroup::Center() const
{
    std::vector<Sphere> extents;
    std::vector<std::size_t> counted;
    return CenterOf(extents, counted);
}

Vector3 CameraTargetGroup::CenterOf(std::vector<Sphere>& extents, std::vector<std::size_t>& counted) const
{
    extents.clear();
    counted.clear();
    ChainAbove above;
    Vector3 sum;
    float total = 0.0f;
    for (std::size_t i = 0; i < m_Targets.size(); ++i) {
        const Target& t = m_Targets[i];
        if (!Counts(t)) continue;
        extents.push_back(CachedExtent(i, *t.target, above));
        counted.push_back(i);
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
    // A still frame (the same members counting with the same weights and radii, none of them
    // moved) frames the same sphere: it is kept rather than worked out again.
    if (FrameKept()) return frameSphere_;
    std::vector<Sphere>& extents = extentsScratch_;
    const Vector3 c = CenterOf(extents, countedScratch_);
    // Every counted member's entry has just been brought up to date, its newest stamp with it.
    frame_.clear();
    frameNewest_ = 0;
    for (std::size_t i : countedScratch_) {
        const Target& t = m_Targets[i];
        const MemberChildren& entry = children_[i];
        frame_.push_back({i, entry.member, entry.memberId, t.weight, t.radius});
        frameNewest_ = std::max(frameNewest_, entry.newest);
    }
    frameKnown_ = true;
    frameRefreshes_ = refreshes_;
    frameSphere_ = Frame(c, extents, countedScratch_);
    return frameSphere_;
}

CameraTargetGroup::Sphere CameraTargetGroup::Frame(const Vector3& c, const std::vector<Sphere>& extents,
                                                  const std::vector<std::size_t>& counted) const
{
    if (extents.empty()) return {c, 0.0f};
    std::vector<Sphere>& spheres = spheresScratch_;
    spheres.clear();
    Vector3 lo = c, hi = c;
    for (std::size_t k = 0; k < extents.size(); ++k) {
        const Target& t = m_Targets[counted[k]];
        const float w = Mathf::Min(t.weight, 1.0f);
        const Sphere& e = extents[k];
        const Sphere s{Vector3::LerpUnclamped(c, e.position, w), (e.radius + Mathf::Max(t.radius, 0.0f)) * w};
        const Vector3 r(s.radius, s.radius, s.radius);
        lo = k == 0 ? s.position - r : Lower(lo, s.position - r);
        hi = k == 0 ? s.position + r : Upper(hi, s.position + r);
        spheres.push_back(s);
    }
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
