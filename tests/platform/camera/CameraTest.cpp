/*
 * Checks how the camera maps world points to the viewport, to pixels and back, and that its
 * matrices, clip depth and choice of main camera agree with that mapping. The fixture holds one
 * untagged camera with a 90 degree field of view, and the tests change its pose, lens or screen
 * before asking for a projection. Expected viewport points hold x and y as fractions of the
 * screen, with 0.5 at the centre, and z as the distance along the view axis in world units.
 */
#include "platform/camera/Camera.h"

#include "platform/camera/Screen.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector4.h"
#include "support/EngineFixture.h"
#include "support/ExpectNear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

using Testing::ExpectNear;

class CameraTest : public Testing::EngineFixture {
protected:
    CameraTest()
    {
        camera = Make("Camera")->AddComponent<Camera>();
        camera->fieldOfView = 90.0f; // tan(45) = 1 keeps the expected numbers round
    }

    Camera* camera = nullptr;
};

// One point in both spaces; the pair is used in both directions, so viewport.z must be the true
// depth.
struct ProjectionCase {
    const char* what;
    Vector3 world;
    Vector3 viewport;
};

TEST_F(CameraTest, ViewportProjectionOfKnownPoints)
{
    // A square screen makes the aspect 1, so at depth 10 the view reaches 10 * tan(45) = 10 units
    // each way. A point at x = 5 lands on 0.5 + 5 / 20 = 0.75.
    Screen::SetSize(1000, 1000);
    camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    const std::vector<ProjectionCase> cases = {
        {"straight ahead", {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 10.0f}},
        {"right edge", {10.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 10.0f}},
        {"halfway right", {5.0f, 0.0f, 0.0f}, {0.75f, 0.5f, 10.0f}},
        {"top edge", {0.0f, 10.0f, 0.0f}, {0.5f, 1.0f, 10.0f}},
        {"bottom left", {-10.0f, -10.0f, 0.0f}, {0.0f, 0.0f, 10.0f}},
        {"nearer, same ray", {2.5f, 0.0f, -5.0f}, {0.75f, 0.5f, 5.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
        // Pixels are viewport fractions times 1000, so rounding errors grow with them and need a
        // wider tolerance.
        ExpectNear(camera->WorldToScreenPoint(c.world), {c.viewport.x * 1000.0f, c.viewport.y * 1000.0f, c.viewport.z}, 1e-2f);
        // The way back works only because z carries the depth; x and y alone name a whole ray.
        ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world);
    }
    // This point is 10 units behind the camera but on its axis, so the sign of z is what tells it
    // from a point ahead.
    EXPECT_LT(camera->WorldToViewportPoint({0.0f, 0.0f, -20.0f}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, AspectWidensTheHorizontalView)
{
    // The field of view is vertical: an aspect of 2 widens the half width at depth 10 from 10 to
    // 20, so x = 20 is now the right edge.
    Screen::SetSize(2000, 1000);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    ExpectNear(camera->WorldToViewportPoint({20.0f, 0.0f, 0.0f}), {1.0f, 0.5f, 10.0f});
}

TEST_F(CameraTest, ProjectionFollowsTheCameraPose)
{
    // Looking straight down from above the sea, like the game's rig at pitch 90.
    camera->transform()->SetPosition({3.0f, 20.0f, 4.0f});
    // Pitch 90 turns the view axis to world down, so the height of 20 becomes the depth, and world
    // +z becomes screen up.
    camera->transform()->SetRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    ExpectNear(camera->WorldToViewportPoint({3.0f, 0.0f, 4.0f}), {0.5f, 0.5f, 20.0f});
    EXPECT_GT(camera->WorldToViewportPoint({8.0f, 0.0f, 4.0f}).x, 0.5f) << "world right stays screen right";
    EXPECT_GT(camera->WorldToViewportPoint({3.0f, 0.0f, 9.0f}).y, 0.5f) << "world forward is screen up";

    const Ray ray = camera->ViewportPointToRay({0.5f, 0.5f, 0.0f});
    ExpectNear(ray.origin, {3.0f, 20.0f, 4.0f});
    ExpectNear(ray.direction, {0.0f, -1.0f, 0.0f});
    // Holds only if the direction has unit length: 20 units down from y = 20 is the ground.
    ExpectNear(ray.GetPoint(20.0f), {3.0f, 0.0f, 4.0f});
}

TEST_F(CameraTest, MatricesAgreeWithTheProjectionAndUseGlClipDepth)
{
    camera->fieldOfView = 50.0f;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 200.0f;
    camera->transform()->SetPosition({1.0f, 12.0f, -7.0f});
    camera->transform()->SetRotation(Quaternion::Euler(35.0f, 20.0f, 0.0f));
    // The right-hand matrix applies first: world to eye space, then eye to clip space.
    const Matrix4x4 viewProj = camera->projectionMatrix() * camera->worldToCameraMatrix();

    for (const Vector3 p : {Vector3(2.0f, 0.0f, 3.0f), Vector3(-4.0f, 1.0f, 8.0f), Vector3(0.0f, -2.0f, 0.0f)}) {
        SCOPED_TRACE(p.ToString());
        const Vector4 clip = viewProj * Vector4(p, 1.0f);
        const Vector3 viewport = camera->WorldToViewportPoint(p);
        // Before the divide, clip w is the view depth, the same number that the viewport point
        // holds in z.
        EXPECT_NEAR(clip.w, viewport.z, 1e-3f);
        // The divide by w gives [-1, 1], and (n + 1) / 2 moves it to [0, 1], so a centred 0
        // becomes 0.5.
        EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f, viewport.y, 1e-4f);
        ExpectNear(camera->cameraToWorldMatrix().MultiplyPoint3x4(camera->worldToCameraMatrix().MultiplyPoint3x4(p)), p);
    }

    const Vector3 forward = camera->transform()->forward();
    const Vector3 origin = camera->transform()->position();
    // The distances 0.5 and 200 are the near and far planes set above, which must land on -1 and
    // 1, the OpenGL depth range.
    const Vector3 nearPoint = viewProj.MultiplyPoint(origin + forward * 0.5f);
    const Vector3 farPoint = viewProj.MultiplyPoint(origin + forward * 200.0f);
    EXPECT_NEAR(nearPoint.z, -1.0f, 1e-4f);
    EXPECT_NEAR(farPoint.z, 1.0f, 1e-3f);
    EXPECT_LT(camera->worldToCameraMatrix().MultiplyPoint3x4(origin + forward * 5.0f).z, 0.0f)
        << "eye space looks down -z";
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera)
{
    EXPECT_EQ(Camera::main(), camera) << "untagged, but the only one";
    auto* tagged = Make("Main")->AddComponent<Camera>();
    tagged->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // A disabled camera is passed over even with the tag, so the untagged one is chosen again.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), camera);
    camera->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Enabled again first, so the null below comes from the destruction and not from the disabled
    // state.
    tagged->SetEnabled(true);
    Object::Destroy(tagged->gameObject());
    Step();
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, BadClipPlanesAreReportedAndProjectionStaysFinite)
{
    LogCapture log;
    auto* go = Make("Bad");
    // The object is inactive while the camera is added, so the bad plane is already set when
    // activation brings the camera to life and the error is logged.
    go->SetActive(false);
    auto* bad = go->AddComponent<Camera>();
    bad->nearClipPlane = 0.0f;
    go->SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nearClipPlane"));
    EXPECT_TRUE(std::isfinite(bad->projectionMatrix()(2, 3)));
}

TEST_F(CameraTest, ScreenRefusesEmptySizes)
{
    EXPECT_THROW(Screen::SetSize(0, 1920), std::invalid_argument);
    // The refused call must leave the old size in place. This also needs the screen to start at
    // its default, so a size set by another test must not carry over.
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
}

} // namespace
} // namespace Engine
