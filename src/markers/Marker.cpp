/*
 * Keeps one widget following a world target. Each active physics step turns the target's position
 * into an offset from the screen centre, shows the distance and arrow or fades the widget, and
 * then eases it towards a clamped position. SetData and SetEnable let other code give it a record
 * and switch it on, while a finished fade switches it off from within. The label, icon, arrow and
 * group are optional, and a step that needs an absent one is skipped.
 */
#include "markers/Marker.h"

#include "localization/LocalizationManager.h"

#include "platform/camera/Camera.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/RecordFields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "utility/WholeNumber.h"

#include <cmath>
#include <string>

namespace {
// "0m": the figure rounded to whole units, halves away from zero.
// The distance in whole metres, worded by the language file ("{0} m").
std::string Metres(float value)
{
    return Lamrik::Localization::LocalizationManager::Fill(Lamrik::Localization::LocalizationManager::Pattern("DISTANCE", "{0}m"),
                                                           {Velk::Utility::WholeNumber(value)});
}
} // namespace

void Marker::Awake()
{
    _camera = Engine::Camera::main();
}

void Marker::SetData(const MarkerData& data)
{
    // An unchanged record returns here, so being handed the same data again does not make the
    // widget jump.
    if (data == _data) return;
    _data = data;
    if (Engine::Image* icon = _icon.get()) icon->SetSprite(_data.Icon);
    // Moves the widget at once, without easing, to the position FixedUpdate last worked out; the
    // next step computes the one for the new target.
    Placed()->SetLocalPosition(_pointOnCamera);
}

void Marker::SetEnable(bool value)
{
    // FixedUpdate tests this flag, which starts false, so a widget does nothing until it has been
    // enabled here.
    _enable = value;
    gameObject()->SetActive(value);
}

// A widget's own group and placement need no authoring: without them, the ones on its object.
Engine::Transform* Marker::Placed()
{
    Engine::RectTransform* rect = _rectTransform.get();
    return rect != nullptr ? rect->transform() : transform();
}

Engine::CanvasGroup* Marker::Group()
{
    // Kept once found; while the object has no group, each call looks again.
    if (!_canvasGroup) _canvasGroup = GetComponent<Engine::CanvasGroup>();
    return _canvasGroup.get();
}

void Marker::FixedUpdate()
{
    const Engine::Transform* target = _data.Target.get();
    if (!_enable || target == nullptr) return;
    // Looked up again while the reference is empty, so a main camera that appears after Awake is
    // still picked up.
    if (!_camera) _camera = Engine::Camera::main();
    const Engine::Camera* camera = _camera.get();
    if (camera == nullptr) return;

    _pointOnCamera = MarkerData::ViewportOffset(*camera, target->position());
    // The screen edges lie at 0.5 on both axes, so passing either one counts as off screen;
    // exactly 0.5 still counts as in view.
    if (std::abs(_pointOnCamera.x) > 0.5f || std::abs(_pointOnCamera.y) > 0.5f) {
        if (Engine::CanvasGroup* group = Group()) group->SetAlpha(1.0f);
        // The figure is the length of the viewport offset times kDistanceScale: an offset of (0.6,
        // 0.8) has length 1 and shows 10.
        if (Engine::Text* label = _distanceText.get()) label->SetText(Metres(_rawPoint.magnitude() * kDistanceScale));
        if (Engine::RectTransform* arrow = _distanceArrow.get()) {
            // The angle is counted from the positive x axis, so an offset straight up, (0, 1),
            // gives about 89.85 degrees.
            const float degrees = std::atan2(_rawPoint.y, _rawPoint.x) * kArrowDegreesPerRadian;
            arrow->transform()->SetRotation(Engine::Quaternion::AngleAxis(degrees, Engine::Vector3::forward()));
        }
    } else if (Engine::CanvasGroup* group = Group()) {
        // From full opacity the fade takes about 50 steps, after which the widget switches itself
        // off.
        group->SetAlpha(group->alpha() - kFadeStep);
        if (group->alpha() <= 0.0f) SetEnable(false);
    } else {
        // Nothing to fade: the widget just leaves.
        SetEnable(false);
    }
    // Saved before clamping and scaling, which would distort the direction; the figure and the
    // arrow read it on the next step.
    _rawPoint = _pointOnCamera;

    _pointOnCamera.x = Engine::Mathf::Clamp(_pointOnCamera.x, -MaxOffsetX, MaxOffsetX) * Engine::Canvas::kReferenceWidth;
    // The vertical range is shifted down by 0.05, so the widget stays between -0.45 and 0.35 of
    // the reference height.
    _pointOnCamera.y = Engine::Mathf::Clamp(_pointOnCamera.y, -MaxOffsetY - 0.05f, MaxOffsetY - 0.05f) *
                       Engine::Canvas::kReferenceHeight;
    Engine::Transform* placed = Placed();
    // A step of 0.02 s covers 0.2 of the remaining way; the clamp keeps a step longer than 0.1 s
    // from overshooting the goal.
    const float share = Engine::Mathf::Clamp01(Engine::Time::deltaTime() * kFollowRate);
    placed->SetLocalPosition(Engine::Vector3::Lerp(placed->localPosition(), _pointOnCamera, share));
}

// The group and the rect may be null: Group and Placed then fall back on the widget's own object.
void Marker::Wire(Engine::Text* distanceText, Engine::Image* icon, Engine::CanvasGroup* canvasGroup,
                  Engine::RectTransform* distanceArrow, Engine::RectTransform* rectTransform)
{
    _distanceText = distanceText;
    _icon = icon;
    _canvasGroup = canvasGroup;
    _distanceArrow = distanceArrow;
    _rectTransform = rectTransform;
}

void Marker::AuthoredFields(Engine::ComponentFields<Marker>& fields)
{
    fields.Field("_distanceText", &Marker::_distanceText)
        .Field("_icon", &Marker::_icon)
        .Field("_data", &Marker::_data)
        .Field("_canvasGroup", &Marker::_canvasGroup)
        .Field("_distanceArrow", &Marker::_distanceArrow)
        .Field("_rectTransform", &Marker::_rectTransform);
}

FLOTSAM_COMPONENT(Marker, "Marker", [](auto& f) { Marker::AuthoredFields(f); });
