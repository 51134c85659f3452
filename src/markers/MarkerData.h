#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <string>

namespace Engine {
class Camera;
class Transform;
template <class T>
class RecordFields;
} // namespace Engine

// What an off-screen marker points at and how eagerly it is shown.
struct MarkerData {
    Engine::Ref<Engine::Transform> Target;
    // Viewport units from the screen centre within which the target is still considered;
    // zero or less is never shown, -1 marks a withdrawn record or an unused slot.
    float ScreenRadius = 0.0f;
    // Higher values are considered first.
    int Priority = 0;
    // Sprite name shown on the widget.
    std::string Icon;

    bool operator==(const MarkerData& other) const = default;

    // Whether the target still exists and lies within ScreenRadius of the screen centre; pos gets
    // its offset from the centre.
    bool IsAcceptable(const Engine::Camera* camera, Engine::Vector3& pos) const;
    // Whether this record should be considered before `other`: it must be live and in range, and
    // nearer the centre than other (or other's target is gone). A record whose target is gone is
    // marked withdrawn here.
    bool Comapre(const Engine::Camera* camera, const MarkerData& other, Engine::Vector3& pos, float& dist);

    // A world point's offset from the screen centre in viewport units, depth dropped: the screen
    // edges are at +-0.5. A point behind the camera is turned back to its true side and pushed off
    // the screen, so it never passes for visible nor points the wrong way.
    static Engine::Vector3 ViewportOffset(const Engine::Camera& camera, const Engine::Vector3& world);

    static const Engine::RecordFields<MarkerData>& Fields();
};
