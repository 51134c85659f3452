/*
 * Loads a text resource by its path and lets authored component data name one with a plain string.
 * Read passes that string to Load and reports a missing resource against the JSON value that named
 * it.
 */
#include "localization/TextResource.h"

#include "platform/content/ContentError.h"
#include "platform/content/Resources.h"

#include <filesystem>
#include <optional>

namespace Lamrik::Localization {

TextResource TextResource::Load(std::string_view path)
{
    const std::optional<std::string> text = Engine::Resources::LoadText(path);
    const std::filesystem::path json = Engine::Resources::ResourcesDir() / (std::string(path) + ".json");
    if (!text) throw Engine::ContentError(json.string(), "", "no text resource at \"" + std::string(path) + "\"");
    const std::filesystem::path txt = Engine::Resources::ResourcesDir() / (std::string(path) + ".txt");
    // The last path segment becomes the name that LocalizationManager compares with language
    // names; a path without a slash is used whole.
    const std::size_t slash = path.rfind('/');
    return TextResource{std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)),
                        (Engine::Resources::FileExists(json) ? json : txt).string(), *text};
}

} // namespace Lamrik::Localization

void Engine::FieldIO<Lamrik::Localization::TextResource>::Read(Lamrik::Localization::TextResource& out,
                                                               const JsonReader& value, LoadContext&)
{
    const std::string path = value.String();
    try {
        out = Lamrik::Localization::TextResource::Load(path);
    } catch (const ContentError& e) {
        // Only the reason is passed on, because the reader knows the place in the authored data
        // where the path was written.
        value.Fail(e.Reason());
    }
}
