#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Engine::Testing {

// Every '\n'-ended line of a JSON-lines file, parsed; a line that does not parse becomes a
// discarded value. Text after the last '\n' is no record and goes to `tail` when asked for.
inline std::vector<nlohmann::ordered_json> ReadJsonLines(const std::filesystem::path& path, std::string* tail = nullptr)
{
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<nlohmann::ordered_json> records;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        records.push_back(nlohmann::ordered_json::parse(text.substr(start, end - start), nullptr, false));
    }
    if (tail) *tail = text.substr(start);
    return records;
}

inline std::vector<std::string> KeysOf(const nlohmann::ordered_json& object)
{
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

} // namespace Engine::Testing
