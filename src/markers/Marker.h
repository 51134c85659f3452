#pragma once

#include "markers/MarkerData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Camera;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
template <class T>
class ComponentFields;
} // namespace Engine

// One pooled widget: held at the screen edge towards its target with an icon, a distance figure
// and an arrow, fading out once the target is on screen.
class Marker : public Engine::Behaviour {
public:
    static constexpr float MaxOffsetX = 0.35f;
    static constexpr float MaxOffsetY = 0.4f;
    // Opacity lost per physics step while the target is in view.
    static constexpr float kFadeStep = 0.02f;
    // Share of the remaining way covered per second of physics steps.
    static constexpr float kFollowRate = 10.0f;
    static constexpr float kDistanceScale = 10.0f;
    // Close enough to 180/pi for the arrow; kept as the game has always drawn it.
    static constexpr float kArrowDegreesPerRadian = 57.2f;

    const MarkerData& Data() const { return _data; }
    void SetData(const MarkerData& data);
    bool Enable() const { return _enable; }
    void SetEnable(bool value);

    void Awake() override;
    void FixedUpdate() override;

    // Template fields: "_distanceText", "_icon", "_data", "_canvasGroup", "_distanceArrow",
    // "_rectTransform".
    static void AuthoredFields(Engine::ComponentFields<Marker>& fields);
    void Wire(Engine::Text* distanceText, Engine::Image* icon, Engine::CanvasGroup* canvasGroup,
              Engine::RectTransform* distanceArrow, Engine::RectTransform* rectTransform);

private:
    Engine::Transform* Placed();
    Engine::CanvasGroup* Group();

    Engine::Ref<Engine::Text> _distanceText;
    Engine::Ref<Engine::Image> _icon;
    MarkerData _data;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Engine::Ref<Engine::RectTransform> _distanceArrow;
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Vector3 _pointOnCamera;
    Engine::Vector3 _rawPoint;
    bool _enable = false;
};
