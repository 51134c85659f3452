#include "platform/ui/Image.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/math/Mathf.h"

#include <cmath>

namespace Engine {

void Image::SetFillAmount(float value)
{
    // A NaN fill would draw nothing or everything depending on the renderer; treat it as empty.
    fillAmount_ = std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
}

void Image::Awake()
{
    Graphic::Awake();
    SetFillAmount(fillAmount_);
}

void Image::DescribeFields(ComponentFields<Image>& f)
{
    f.Field("sprite", &Image::sprite_)
        .Field("type", &Image::type_)
        .Field("fillMethod", &Image::fillMethod_)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("color", &Image::color_)
        .Field("raycastTarget", &Image::raycastTarget_);
}

FLOTSAM_COMPONENT(Image, "Image", [](auto& f) { Image::DescribeFields(f); });

} // namespace Engine
