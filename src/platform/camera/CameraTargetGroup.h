#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Engine {


// The set of things the camera rig keeps in view. Each member has a weight (how much it pulls the
// frame's centre; 0 means ignored, which is how members fade in) and a radius of room to keep
// around it. Members whose object has been destroyed stay in the list, so indices held by game
// code remain valid, but they no longer count.
class CameraTargetGroup : public Behaviour {
public:
    struct Target {
        Ref<Transform> target;
        float weight = 1.0f;
        float radius = 0.0f;
    };

    struct Sphere {
        Vector3 position;
        float radius = 0.0f;
    };

    // Read and written directly by game code (weights and radii change every step).
    std::vector<Target> m_Targets;

    // A transform already in the group keeps its entry unchanged; a null transform is ignored.
    void AddMember(Transform* t, float weight, float radius);
    // Removes the first entry for t, if any.
    void RemoveMember(Transform* t);
    // Index in m_Targets, or -1.
    int FindMember(const Transform* t) const;

    // No live member has a positive weight.
    bool IsEmpty() const;
    // The middle of a member's own position and those of its solid direct children, and the distance from it to
    // the farthest of them.
    static Sphere Extent(const Transform& member);

    // Weighted average of the counting members' points; this object's position when empty.
    Vector3 Center() const;
    // Reaches every counting member's extent plus its radius, centred on the box round them. A
    // member's reach and its offset from Center() are scaled by its weight (capped at 1), so a
    // member fading in widens the frame gradually instead of at once.
    Sphere BoundingSphere() const;

    // The first active group in the active scene, or null (the rig is a scene singleton).
    static CameraTargetGroup* FindInScene();

private:
    // A member's solid direct children, read once and kept while the member's children and
    // their state stay as they were: a framed ship has hundreds of rafts, each framed too, and
    // the rig reads every one of them every frame.
    struct MemberChildren {
        const Transform* member = nullptr;
        // The instance id tells a new member at a reused address from the old one.
        std::int64_t memberId = 0;
        std::uint64_t childrenVersion = 0;
        std::vector<const Transform*> solid;
        // The solid children's local positions, read again only when something below the member
        // moved (its belowVersion).
        std::uint64_t belowVersion = 0;
        bool localKnown = false;
        std::vector<Vector3> local;
        // Indices of the points that moved since the last refresh (scratch of one refresh).
        std::vector<std::size_t> moved;
        // Those points carried through the member's own step into its parent's space, while the
        // member's own values (its version) stay the same: a raft turns with its ship but keeps
        // its place on it. Unused at the top of the scene.
        std::uint64_t memberVersion = 0;
        bool inParentKnown = false;
        std::vector<Vector3> inParent;
        // The member's own position and those points turned and scaled by the first step up that
        // turns (the member's own at the top of the scene, else its parent's), while that step's
        // rotation and scale stay these, and the box round the turned points.
        bool turnedKnown = false;
        bool turnedAtTop = false;
        Quaternion turnRotation;
        Vector3 turnScale;
        Vector3 turnedRoot;
        std::vector<Vector3> turned;
        Vector3 turnedLow, turnedHigh;
        // The extent itself, reused while neither the member's chain nor anything below it moved.
        std::uint64_t chainVersion = 0;
        // The newest of the member's stamps (chain, below, children) when the extent was last
        // checked: while it stays, nothing the extent depends on changed.
        std::uint64_t newest = 0;
        bool extentKnown = false;
        Sphere extent;
    };

    struct ChainAbove;

    // Center(), leaving each counting member's extent in `extents` and its index in `counted`, in
    // member order.
    Vector3 CenterOf(std::vector<Sphere>& extents, std::vector<std::size_t>& counted) const;
    // Extent(member) read through the cache entry of member index i; `above` holds the chain of
    // the last parent met in this pass.
    Sphere CachedExtent(std::size_t i, const Transform& member, ChainAbove& above) const;
    // The extent of the kept turned points with `move` added, round `root`.
    static Sphere MovedExtent(const MemberChildren& entry, const Vector3& root, const Vector3& move);
    // The work CachedExtent does when something the extent depends on changed.
    Sphere RefreshExtent(MemberChildren& entry, const Transform& member, ChainAbove& above, std::uint64_t chain,
                         std::uint64_t newest) const;

    // The newest of the stamps a member's extent depends on, and its chainVersion() in `chain`.
    static std::uint64_t Newest(const Transform& member, ChainAbove& above, std::uint64_t& chain);
    // Whether the entry's extent still holds (the stamps are left for RefreshExtent).
    static bool Kept(const MemberChildren& entry, const Transform& member, ChainAbove& above, std::uint64_t& chain,
                     std::uint64_t& newest);
    // The last framed sphere holds: the same members count, with the same weights and radii,
    // and every one's extent is kept.
    bool FrameKept() const;
    // BoundingSphere() from the centre and the counting members' extents and indices.
    Sphere Frame(const Vector3& c, const std::vector<Sphere>& extents, const std::vector<std::size_t>& counted) const;

    struct FramedMember {
        std::size_t index = 0;
        const Transform* member = nullptr;
        std::int64_t memberId = 0;
        float weight = 0.0f;
        float radius = 0.0f;
    };
    // Entries refreshed so far, and how many when the kept frame was made: an entry refreshed
    // since (by Center(), say) is kept by its own stamps but not by the frame's.
    mutable std::uint64_t refreshes_ = 0;
    mutable std::uint64_t frameRefreshes_ = 0;
    mutable bool frameKnown_ = false;
    // The newest stamp of the framed members when the frame was made.
    mutable std::uint64_t frameNewest_ = 0;
    mutable std::vector<FramedMember> frame_;
    mutable Sphere frameSphere_;

    mutable std::vector<MemberChildren> children_;
    mutable std::vector<Sphere> extentsScratch_, spheresScratch_;
    mutable std::vector<std::size_t> countedScratch_;
};

} // namespace Engine
