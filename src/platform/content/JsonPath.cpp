#include "platform/content/JsonPath.h"

namespace Engine {

std::string JsonPath::Key(const std::string& parent, std::string_view key)
{
    std::string path = parent;
    path += '/';
    // A key holding '/' or '~' must stay one step of the pointer.
    for (const char c : key) {
        if (c == '~') {
            path += "~0";
        } else if (c == '/') {
            path += "~1";
        } else {
            path += c;
        }
    }
    return path;
}

std::string JsonPath::Index(const std::string& parent, std::size_t index)
{
    return parent + '/' + std::to_string(index);
}

} // namespace Engine
