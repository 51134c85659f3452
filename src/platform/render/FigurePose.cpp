/*
 * Builds a blocky human figure from boxes and a sphere, posed afresh from the state it is given,
 * with nothing remembered between calls. The state flags first adjust a small set of angles and
 * offsets, and the order matters: later states override or add to earlier ones, with death last.
 * Those values then become two matrices, one for the whole body and one for everything above the
 * hips, from which the parts are placed. Parts are appended to the output, so the caller decides
 * when to clear it.
 */
#include "platform/render/FigurePose.h"

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

#include <cmath>

namespace Engine {

namespace {

constexpr Color kSkin{0.96f, 0.78f, 0.62f, 1.0f};
constexpr Color kGun{0.18f, 0.18f, 0.2f, 1.0f};
constexpr Color kBoots{0.22f, 0.16f, 0.12f, 1.0f};

// A limb of `size` hanging from `pivot` (its top end), swung `pitch` degrees about x
// (positive swings it forward) and `roll` degrees about z.
Matrix4x4 Limb(const Matrix4x4& root, const Vector3& pivot, const Vector3& size, float pitch, float roll = 0.0f)
{
    // Read from right to left: the box is scaled, lowered by half its length so its top sits at
    // the origin, turned there, then moved to the pivot. Turning before lowering would swing it
    // about its middle.
    return root * Matrix4x4::Translate(pivot) * Matrix4x4::Rotate(Quaternion::Euler(-pitch, 0.0f, roll)) *
           Matrix4x4::Translate({0.0f, -size.y * 0.5f, 0.0f}) * Matrix4x4::Scale(size);
}

} // namespace

void FigurePose::Build(const FigureState& s, float height, std::vector<FigurePart>& out)
{
    const float h = height;
    const float legLength = 0.45f * h, torsoHeight = 0.33f * h, headSize = 0.2f * h;
    const float hip = legLength;
    const float shoulder = hip + torsoHeight * 0.92f;

    float legSwing = 0.0f, armSwing = 0.0f, armForward = 0.0f, lean = 0.0f, bob = 0.0f;
    float armSpread = 8.0f;
    float bodyPitch = 0.0f;
    bool aiming = false;

    if (s.run) {
        // At phase 1 the left leg is at 38 degrees and the left arm at -30, so arms and legs swing
        // against each other. The absolute value in the bob gives two rises per stride cycle.
        float phase = std::sin(s.time * 2.0f * Mathf::PI * 2.2f);
        legSwing = 38.0f * phase;
        armSwing = -30.0f * phase;
        lean = 10.0f;
        bob = std::fabs(phase) * 0.04f * h;
    } else {
        bob = std::sin(s.time * 2.0f * Mathf::PI * 0.5f) * 0.01f * h;
    }
    if (s.shoot) {
        aiming = true;
        armForward = 85.0f;
        // Short kick back after each shot, three shots a second.
        float cycle = std::fmod(s.time * 3.0f, 1.0f);
        // The kick is 6 degrees at the shot and about 0.1 halfway to the next. It is subtracted,
        // so a runner's lean of 10 drops to 4 rather than being replaced.
        lean -= 6.0f * std::exp(-cycle * 8.0f);
    }
    if (s.onboatTime >= 0.0f && s.onboatTime < kOnboatDuration) {
        float t = s.onboatTime / kOnboatDuration;
        // The half sine starts and ends at zero, so the hop joins the other bobbing without a
        // jump; at its middle it adds 0.45 of the height.
        bob += std::sin(t * Mathf::PI) * 0.45f * h;
        legSwing = 0.0f;
        armSpread = 40.0f;
    }
    if (s.fall) {
        // Tumbling through the air, arms flung up.
        bodyPitch = std::fmod(s.time * 540.0f, 360.0f);
        armForward = 170.0f;
        // A falling figure that is also shooting carries the rifle slung, since its arms are no
        // longer held forward.
        aiming = false;
    }
    if (s.deathTime >= 0.0f) {
        float t = Mathf::Clamp01(s.deathTime / kDeathDuration);
        // Falls back around the heels and stays down.
        bodyPitch = -90.0f * t * t;
        legSwing = 0.0f;
        armSwing = 0.0f;
        // This must read aiming before it is cleared below, so that raised arms sink gradually: 85
        // degrees becomes 42.5 at half time.
        armForward = aiming ? armForward * (1.0f - t) : 0.0f;
        armSpread = 8.0f + 50.0f * t;
        lean = 0.0f;
        bob = 0.06f * h * t;
        aiming = false;
    }

    Matrix4x4 root = Matrix4x4::Translate({0.0f, bob, 0.0f});
    if (bodyPitch != 0.0f) {
        // Tumbles turn about the middle of the body; a collapse turns about the feet.
        Vector3 pivot{0.0f, s.fall ? h * 0.5f : 0.0f, 0.0f};
        root = root * Matrix4x4::Translate(pivot) * Matrix4x4::Rotate(Quaternion::Euler(bodyPitch, 0.0f, 0.0f)) *
               Matrix4x4::Translate(pivot * -1.0f);
    }
    // The lean turns about the hips, and the legs are built from root instead, so they stay put
    // while the torso, head, arms and rifle tilt together.
    Matrix4x4 upper = root * Matrix4x4::Translate({0.0f, hip, 0.0f}) * Matrix4x4::Rotate(Quaternion::Euler(lean, 0.0f, 0.0f)) *
                      Matrix4x4::Translate({0.0f, -hip, 0.0f});

    const Vector3 legSize{0.13f * h, legLength, 0.14f * h};
    const float legX = 0.085f * h;
    out.push_back({PrimitiveType::Box, Limb(root, {-legX, hip, 0.0f}, legSize, legSwing), false, kBoots});
    out.push_back({PrimitiveType::Box, Limb(root, {legX, hip, 0.0f}, legSize, -legSwing), false, kBoots});

    out.push_back({PrimitiveType::Box,
                   upper * Matrix4x4::Translate({0.0f, hip + torsoHeight * 0.5f, 0.0f}) *
                       Matrix4x4::Scale({0.34f * h, torsoHeight, 0.2f * h}),
                   true, {}});
    out.push_back({PrimitiveType::Sphere,
                   upper * Matrix4x4::Translate({0.0f, hip + torsoHeight + headSize * 0.45f, 0.0f}) *
                       Matrix4x4::Scale({headSize, headSize, headSize}),
                   false, kSkin});

    const Vector3 armSize{0.09f * h, 0.34f * h, 0.09f * h};
    const float armX = 0.21f * h;
    // Aiming drops the swing so that both hands stay level at the rifle even while running.
    float leftPitch = aiming ? armForward : armSwing + armForward;
    float rightPitch = aiming ? armForward : -armSwing + armForward;
    out.push_back({PrimitiveType::Box, Limb(upper, {-armX, shoulder, 0.0f}, armSize, leftPitch, -armSpread), true, {}});
    out.push_back({PrimitiveType::Box, Limb(upper, {armX, shoulder, 0.0f}, armSize, rightPitch, armSpread), true, {}});

    // The rifle rides in the hands: forward when aiming, slung across the chest otherwise.
    Matrix4x4 gun = aiming ? upper * Matrix4x4::Translate({0.0f, shoulder - 0.02f * h, 0.3f * h}) *
                                 Matrix4x4::Scale({0.06f * h, 0.07f * h, 0.42f * h})
                           : upper * Matrix4x4::Translate({0.0f, hip + torsoHeight * 0.55f, 0.13f * h}) *
                                 Matrix4x4::Rotate(Quaternion::Euler(0.0f, 0.0f, 50.0f)) *
                                 Matrix4x4::Scale({0.42f * h, 0.06f * h, 0.05f * h});
    out.push_back({PrimitiveType::Box, gun, false, kGun});
}

} // namespace Engine
