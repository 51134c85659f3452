#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Engine::Testing {

// Every line of a JSON-lines file, parsed; a line that does not parse becomes a discarded value.
inline std::vector<nlohmann::ordered_json> ReadJsonLines(const std::filesystem::path& path)
{
    std::vector<nlohmann::ordered_json> records;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) records.push_back(nlohmann::ordered_json::parse(line, nullptr, false));
    return records;
}

inline std::vector<std::string> KeysOf(const nlohmann::ordered_json& object)
{
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

} // namespace Engine::Testing
