#pragma once

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <string_view>
#include <vector>

namespace Engine {

// Position, rotation and scale of an object relative to its parent, and the hierarchy itself.
// World values are composed on demand from the parent chain (hierarchies here are shallow).
class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e);

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e);
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& f);

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose (the usual default); false keeps the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names separated by '/', relative to this transform.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    void Translate(const Vector3& delta) { SetPosition(position() + delta); }
    void Rotate(const Vector3& eulerDegrees);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target) { LookAt(target.position()); }

    // A stamp from one engine-wide counter, renewed on every change of this transform's own values
    // or of its parent; the physics layer compares it to know which bodies moved.
    std::uint64_t version() const { return version_; }
    // The newest stamp up the chain: it changes whenever this transform or any ancestor changed.
    std::uint64_t chainVersion() const;
    // The newest stamp of any transform below this one (0 if none ever changed while below it):
    // when it is unchanged, nothing in the subtree moved.
    std::uint64_t belowVersion() const { return belowVersion_; }
    // Renewed whenever the list of children changes (a child added, removed or reordered) or a
    // child's own state does (activated or deactivated; a component attached, enabled, disabled,
    // marked for destruction or removed), so a cache of what the children are can tell it is
    // still right without touching them.
    std::uint64_t childrenVersion() const { return childrenVersion_; }

private:
    friend class GameObject;
    friend class Scene;
    void Touch()
    {
        version_ = ++stamp_;
        for (Transform* p = parent_; p != nullptr; p = p->parent_) p->belowVersion_ = version_;
    }
    inline static std::uint64_t stamp_ = 0;
    void NotifyParentChanged();
    void ChildrenChanged() { childrenVersion_ = ++stamp_; }

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t version_ = 0;
    std::uint64_t belowVersion_ = 0;
    std::uint64_t childrenVersion_ = 0;
};

} // namespace Engine
