#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Places inside a document are written as JSON pointers (RFC 6901): "/objects/2/components/0/Speed".
// The document itself is "" internally and shown as "/".
class JsonPath {
public:
    static std::string Key(const std::string& parent, std::string_view key);
    static std::string Index(const std::string& parent, std::size_t index);
    static std::string Display(const std::string& path) { return path.empty() ? std::string("/") : path; }
};

} // namespace Engine
