#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace Engine {

// A parsed template (prefab): an object tree kept as JSON and built anew by each Instantiate.
// The document is parsed and shape-checked once, when the template is loaded.
class Template {
public:
    Template(std::string path, std::string fileName, nlohmann::ordered_json root);

    // The resource path ("Rafts/Raft") and the file it came from (for error messages).
    const std::string& path() const { return path_; }
    const std::string& fileName() const { return fileName_; }
    const nlohmann::ordered_json& root() const { return root_; }

private:
    std::string path_;
    std::string fileName_;
    nlohmann::ordered_json root_;
};

using PrefabRef = std::shared_ptr<const Template>;

} // namespace Engine
