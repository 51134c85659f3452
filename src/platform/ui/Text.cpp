/*
 * Turns a label's stored string into coloured runs to draw or plain text to read, using the
 * RichText parser only while richText is on.
 */
#include "platform/ui/Text.h"

#include "platform/content/ComponentRegistry.h"

namespace Engine {

std::vector<TextRun> Text::Runs() const
{
    if (richText_) return RichText::Parse(text_, color_);
    // Without markup, empty text gives no runs at all instead of one empty run.
    if (text_.empty()) return {};
    return {TextRun{text_, color_, false, false}};
}

std::string Text::PlainText() const { return richText_ ? RichText::PlainText(text_) : text_; }

void Text::DescribeFields(ComponentFields<Text>& f)
{
    f.Field("text", &Text::text_)
        .Field("fontSize", &Text::fontSize_)
        .Field("alignment", &Text::alignment_)
        .Field("richText", &Text::richText_)
        .Field("singleLine", &Text::singleLine_)
        .Field("color", &Text::color_)
        .Field("raycastTarget", &Text::raycastTarget_);
}

FLOTSAM_COMPONENT(Text, "Text", [](auto& f) { Text::DescribeFields(f); });

} // namespace Engine
