#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// Loads and validates everything under a content folder: the build list, every scene, every
// template and data asset under resources/ (and that every other .json file parses). Scenes and
// templates are built and woken as play builds them, each in a scratch scene, so what an Awake
// refuses is found here too. Each fault is reported with its file and field; nothing stops at
// the first one.
class ContentChecker {
public:
    struct Report {
        int filesChecked = 0;
        std::vector<std::string> faults;
        bool ok() const { return faults.empty(); }
    };
    static Report CheckAll(const std::filesystem::path& contentDir);
};

} // namespace Engine
