/*
 * Stores each pose relative to the parent and finds world values by recursing up the parent chain;
 * world setters convert back to local values first. Each change ends in Touch, which stamps this
 * transform and marks every ancestor's belowVersion_, so caches elsewhere can detect movement by
 * comparing numbers. SetParent keeps parent_ and the two children_ lists in step, and the sibling
 * methods only reorder a parent's list.
 */
#include "platform/core/Transform.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace Engine {

void Transform::SetLocalPosition(const Vector3& p)
{
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(const Quaternion& q)
{
    // Kept at unit length, since later products and inverses build on it.
    localRotation_ = q.normalized();
    Touch();
}

void Transform::SetLocalScale(const Vector3& s)
{
    localScale_ = s;
    Touch();
}

void Transform::SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

Vector3 Transform::position() const
{
    if (parent_ == nullptr) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(const Vector3& p)
{
    localPosition_ = parent_ == nullptr ? p : parent_->InverseTransformPoint(p);
    Touch();
}

Quaternion Transform::rotation() const
{
    if (parent_ == nullptr) return localRotation_;
    return parent_->rotation() * localRotation_;
}

void Transform::SetRotation(const Quaternion& q)
{
    // Premultiplying by the inverse parent rotation cancels what rotation() will multiply back in.
    localRotation_ = (parent_ == nullptr ? q : Quaternion::Inverse(parent_->rotation()) * q).normalized();
    Touch();
}

void Transform::SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }

Vector3 Transform::lossyScale() const
{
    if (parent_ == nullptr) return localScale_;
    // A per-axis product, so it cannot express the skew that a rotated child gets under an
    // unevenly scaled parent.
    return Vector3::Scale(parent_->lossyScale(), localScale_);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q)
{
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

Vector3 Transform::TransformPoint(const Vector3& p) const
{
    // Scale, then rotate, then move: with scale 2, no rotation and position 10, x = 3 gives 16.
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, p) + localPosition_;
    return parent_ == nullptr ? local : parent_->TransformPoint(local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const
{
    // Undoes TransformPoint in reverse order, outermost ancestor first: with the same numbers, (16
    // - 10) / 2 = 3.
    Vector3 inParent = parent_ == nullptr ? p : parent_->InverseTransformPoint(p);
    Vector3 v = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    // A zero scale has flattened this axis and cannot be undone, so the result there is 0 rather
    // than infinity or NaN.
    auto safeDiv = [](float a, float s) { return s == 0.0f ? 0.0f : a / s; };
    return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

Vector3 Transform::TransformVector(const Vector3& v) const
{
    // No position is added, so moving a transform does not affect the result.
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ == nullptr ? local : parent_->TransformVector(local);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const
{
    Vector3 inParent = parent_ == nullptr ? v : parent_->InverseTransformVector(v);
    Vector3 r = Quaternion::Inverse(localRotation_) * inParent;
    auto safeDiv = [](float a, float s) { return s == 0.0f ? 0.0f : a / s; };
    return {safeDiv(r.x, localScale_.x), safeDiv(r.y, localScale_.y), safeDiv(r.z, localScale_.z)};
}

Matrix4x4 Transform::localToWorldMatrix() const
{
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ == nullptr ? local : parent_->localToWorldMatrix() * local;
}

Transform* Transform::root() const
{
    const Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, which also makes SetParent refuse itself as the new
// parent.
bool Transform::IsChildOf(const Transform* ancestor) const
{
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parent_) return;
    if (newParent != nullptr && newParent->IsChildOf(this)) {
        Debug::LogError("Cannot parent '" + gameObject()->name + "' under its own descendant '" +
                        newParent->gameObject()->name + "'");
        return;
    }
    // The world pose has to be read while parent_ is still the old parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    // A move between two parents leaves the set of top-level objects unchanged, so the scene's
    // cached list stays valid.
    if (parent_ == nullptr || newParent == nullptr) gameObject()->scene().RootsChanged();
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
        parent_->ChildrenChanged();
    }
    parent_ = newParent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
        parent_->ChildrenChanged();
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Local scale is the old world scale over the new parent's: 6 under a parent of 2 becomes
        // 3. Where the parent's scale is 0, the world value is used as it is.
        Vector3 ps = parent_ == nullptr ? Vector3::one() : parent_->lossyScale();
        auto safeDiv = [](float a, float s) { return s == 0.0f ? a : a / s; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    // Covers the direct write to localScale_ and the case where local values are kept; it runs
    // after parent_ is set so the new ancestors are marked.
    Touch();
    NotifyParentChanged();
    GameObject* go = gameObject();
    bool parentActive = parent_ == nullptr || parent_->gameObject()->activeInHierarchy();
    go->RefreshActivity(parentActive);
}

void Transform::NotifyParentChanged()
{
    // Loops over copied pointers, so a callback that adds a component cannot invalidate the
    // iteration. The children are copied below for the same reason.
    std::vector<Component*> comps;
    for (auto& c : gameObject()->components()) comps.push_back(c.get());
    for (Component* c : comps) c->OnTransformParentChanged();
    std::vector<Transform*> kids = children_;
    for (Transform* child : kids) child->NotifyParentChanged();
}

Transform* Transform::Find(std::string_view path) const
{
    const Transform* cur = this;
    // Each pass consumes one name: "Arm/Hand" looks for "Arm" here, then "Hand" below it. The
    // first matching child is taken with no backtracking, so a second "Arm" is never tried. An
    // empty path returns this transform, and a missing name returns null.
    while (!path.empty() && cur != nullptr) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const
{
    if (parent_ == nullptr) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (parent_ == nullptr) return;
    auto& v = parent_->children_;
    std::erase(v, this);
    // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C, and
    // moving it to 5 clamps to 2, giving B, C, A.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
    parent_->ChildrenChanged();
}

void Transform::SetAsLastSibling()
{
    if (parent_ != nullptr) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren()
{
    // SetParent erases from children_, so the loop needs its own copy.
    std::vector<Transform*> kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

void Transform::Rotate(const Vector3& eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp)
{
    Vector3 dir = worldPoint - position();
    // Closer than about a millionth of a unit there is no dependable direction, so the rotation is
    // left alone.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

std::uint64_t Transform::chainVersion() const
{
    std::uint64_t v = 0;
    // Stamps only grow, so the maximum exposes any change in the chain: stamps 5 and 9 give 9, and
    // the next change anywhere gets a higher number.
    for (const Transform* t = this; t != nullptr; t = t->parent_) v = std::max(v, t->version_);
    return v;
}

} // namespace Engine
