#pragma once

#include "platform/content/EnumName.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

#include <span>
#include <string>
#include <vector>

namespace Engine {

template <class T>
class ComponentFields;

// Where a label's text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

inline constexpr EnumName<TextAnchor> kTextAnchorNames[] = {
    {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};
constexpr std::span<const EnumName<TextAnchor>> EnumNames(TextAnchor) { return kTextAnchorNames; }

// A text label. With richText on (the default) its text may carry colour and style markup;
// Runs() gives what to draw and PlainText() what the player reads.
class Text final : public Graphic {
public:
    Text() { color_ = Color(0.196f, 0.196f, 0.196f, 1.0f); }

    const std::string& text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }
    int fontSize() const { return fontSize_; }
    // At least 1; smaller sizes are raised to it.
    void SetFontSize(int value) { fontSize_ = value < 1 ? 1 : value; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor value) { alignment_ = value; }
    bool supportRichText() const { return richText_; }
    // A label that must never wrap (a HUD readout): its text is drawn smaller when it would
    // otherwise take more than one line or leave its box.
    bool singleLine() const { return singleLine_; }
    void SetSingleLine(bool value) { singleLine_ = value; }
    void SetSupportRichText(bool value) { richText_ = value; }

    // The runs in the label's colour, markup applied (one run of the raw text without rich text).
    std::vector<TextRun> Runs() const;
    std::string PlainText() const;

    static void DescribeFields(ComponentFields<Text>& f);

private:
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    bool singleLine_ = false;
};

} // namespace Engine
