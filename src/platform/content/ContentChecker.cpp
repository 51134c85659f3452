#include "platform/content/ContentChecker.h"

#include "platform/content/JsonFile.h"
#include "platform/content/ProjectSettings.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneFiles.h"
#include "platform/content/TemplateBuilder.h"
#include "platform/core/Debug.h"

#include <exception>
#include <set>

namespace Engine {
namespace {

// A .json entry that is a file, or that cannot be looked at (a link to itself): loading the
// latter reports why with its name, where a throwing type query would end the whole check.
bool IsJsonFile(const std::filesystem::directory_entry& entry)
{
    if (entry.path().extension() != ".json") return false;
    std::error_code ec;
    return entry.is_regular_file(ec) || ec;
}

} // namespace

ContentChecker::Report ContentChecker::CheckAll(const std::filesystem::path& contentDir)
{
    Report report;
    auto attempt = [&report](auto&& fn) {
        ++report.filesChecked;
        try {
            fn();
        } catch (const std::exception& e) {
            report.faults.push_back(e.what());
        }
    };
    std::error_code dirError;
    if (!std::filesystem::is_directory(contentDir, dirError)) {
        report.faults.push_back(contentDir.string() + ": no such content folder");
        return report;
    }
    const auto previousRoot = Resources::contentRoot();
    Resources::SetContentRoot(contentDir);

    const ProjectSettings previousSettings = ProjectSettings::Current();
    // What the woken objects log in their scratch scenes is play's chatter, not the check's
    // findings: those are the faults below.
    const bool wasQuiet = Debug::IsQuiet();
    Debug::SetQuiet(true);
    std::set<std::filesystem::path> seen;
    attempt([&] {
        seen.insert(contentDir / "settings.json");
        // Templates name the project's layers, so the names must be known while they are read,
        // and what they build is held to this project's limits.
        const ProjectSettings settings = ProjectSettings::Load(contentDir);
        for (const auto& layer : settings.layers) PhysicsSettings::SetLayerName(layer.index, layer.name);
        ProjectSettings::SetCurrent(settings);
    });
    attempt([&] {
        seen.insert(contentDir / "build.json");
        for (const auto& name : SceneFiles::ReadBuildList(contentDir)) {
            const auto file = SceneFiles::FileFor(contentDir, name);
            if (!Resources::FileExists(file)) throw std::runtime_error((contentDir / "build.json").string() + ": /scenes: no scene file " + file.string());
        }
    });
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(contentDir / "scenes", ec);
         !ec && it != std::filesystem::end(it); it.increment(ec)) {
        if (!IsJsonFile(*it)) continue;
        seen.insert(it->path());
        attempt([&] { TemplateBuilder::CheckScene(JsonFile::Load(it->path()), it->path().string()); });
    }
    for (const auto& path : Resources::AllPaths()) {
        const auto file = Resources::ResourcesDir() / (path + ".json");
        seen.insert(file);
        attempt([&] {
            const auto doc = JsonFile::Load(file);
            if (doc.is_object() && doc.contains("assetType")) {
                Resources::LoadAssetAny(path);
            } else if (doc.is_object() && doc.contains("items")) {
                // A text resource (localization table): its readers check it; here it must parse.
            } else {
                TemplateBuilder::Check(*Resources::LoadTemplate(path));
            }
        });
    }
    for (auto it = std::filesystem::recursive_directory_iterator(contentDir, ec); !ec && it != std::filesystem::end(it);
         it.increment(ec)) {
        if (!IsJsonFile(*it) || seen.count(it->path())) continue;
        attempt([&] { JsonFile::Load(it->path()); });
    }
    Resources::SetContentRoot(previousRoot);
    ProjectSettings::SetCurrent(previousSettings);
    Debug::SetQuiet(wasQuiet);
    return report;
}

} // namespace Engine
