#pragma once

#include "platform/content/EnumName.h"
#include "platform/ui/Graphic.h"

#include <span>
#include <string>

namespace Engine {

template <class T>
class ComponentFields;

// Simple draws the whole sprite; Filled draws the share fillAmount of it, for bars and timers.
enum class ImageType { Simple, Filled };
// How a Filled image grows: from the left, from the bottom, or clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial360 };

inline constexpr EnumName<ImageType> kImageTypeNames[] = {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}};
constexpr std::span<const EnumName<ImageType>> EnumNames(ImageType) { return kImageTypeNames; }
inline constexpr EnumName<FillMethod> kFillMethodNames[] = {
    {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}};
constexpr std::span<const EnumName<FillMethod>> EnumNames(FillMethod) { return kFillMethodNames; }

// A picture tinted by its colour. The sprite is a name the renderer resolves; an empty name
// draws a plain rectangle in the colour.
class Image final : public Graphic {
public:
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string value) { sprite_ = std::move(value); }
    ImageType type() const { return type_; }
    void SetType(ImageType value) { type_ = value; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod value) { fillMethod_ = value; }
    // In [0, 1]; only drawn for Filled images.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float value);

    // Brings an authored fill amount into range.
    void Awake() override;

    static void DescribeFields(ComponentFields<Image>& f);

private:
    std::string sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
};

} // namespace Engine
