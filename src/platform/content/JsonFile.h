#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Reads one authored JSON document. Objects keep their authoring order (ordered_json), because
// component lists, system lists and localization items are order-sensitive.
//
// Everything that can go wrong comes out as a ContentError naming the file; no nlohmann
// exception escapes. Limits are checked while reading, not afterwards, so hostile or broken
// files cannot exhaust memory or the stack:
// - files larger than kMaxFileBytes are refused before they are read in full;
// - the bytes must be strict UTF-8 (offset of the first bad byte is reported);
// - arrays/objects nested deeper than kMaxDepth are refused as soon as the parser opens the
//   first container beyond the limit (nlohmann's copy, compare and dump recurse, so deeper
//   documents must never be built);
// - a key repeated inside one object is refused instead of silently keeping the last value;
// - syntax errors are reported with line and column (both 1-based) of the last character the
//   parser read, which is the end of the offending token (or one past the end of the text).
class JsonFile {
public:
    static constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;
    static constexpr int kMaxDepth = 64;

    // `fileName` is used in messages only.
    static nlohmann::ordered_json Parse(std::string_view text, const std::string& fileName);
    static nlohmann::ordered_json Load(const std::filesystem::path& path);
};

} // namespace Engine
