#pragma once

#include "platform/content/FieldIO.h"

#include <string>
#include <string_view>

namespace Lamrik::Localization {

// A text file under content/resources as a component holds it: its name (the last segment of
// the resource path, "English" for "Localization/English"), the file it came from for error
// messages, and its text as it is on disk.
struct TextResource {
    std::string name;
    std::string file;
    std::string text;

    // Throws Engine::ContentError when there is no text resource at `path`.
    static TextResource Load(std::string_view path);
};

} // namespace Lamrik::Localization

// Authored as the resource path: "_libLang": ["Localization/English", "Localization/Russian"].
// A path with no file behind it is refused when the template loads, not when the text is needed.
template <>
struct Engine::FieldIO<Lamrik::Localization::TextResource> {
    static void Read(Lamrik::Localization::TextResource& out, const JsonReader& value, LoadContext& context);
};
