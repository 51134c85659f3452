#pragma once

#include "platform/camera/CameraTargetGroup.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace Engine {

class Camera;

// Drives the camera rig: after every frame's updates it eases the rig's object toward the pose that
// fits the target group's bounding sphere in both the vertical and the horizontal field of view,
// looking along the fixed authored `angles`. The rig's camera is the one on its object or a child
// (with an identity local pose, so the rig's pose is the camera's). An empty group leaves the rig
// where it is.
//
// Easing is a critically damped spring with smoothing time `damping` in scaled seconds (the gap is
// mostly closed after about three times that; 0 snaps). Unlike a plain exponential ease the rig's
// speed never jumps: a member joining, leaving or changing its margin starts a glide, not a kick.
class CameraFraming : public Behaviour {
public:
    // Euler angles of the view in degrees; (60, 0, 0) looks down at the sea at 60 degrees.
    Vector3 angles{60.0f, 0.0f, 0.0f};
    // Extra room around the sphere: 1 makes it touch the nearer frame edges.
    float padding = 1.1f;
    float minDistance = 10.0f;
    float maxDistance = 500.0f;
    float damping = 0.5f;

    // Found at Start when left unset: the group on this object, else the scene's.
    Ref<CameraTargetGroup> group;

    // The rig position that frames the group right now (for tests and the first placement).
    Vector3 DesiredPosition() const;
    // Distance along the view at which a sphere of this radius fits the camera's field of view.
    float DistanceToFit(float radius) const;

    void Start() override;
    void LateUpdate() override;

private:
    Vector3 velocity_;

    Camera* ViewCamera() const;
    // `group`, or the one Start would find, so the pose can be asked for before the first frame.
    CameraTargetGroup* Group() const;
};

} // namespace Engine
