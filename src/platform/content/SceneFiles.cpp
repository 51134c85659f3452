#include "platform/content/SceneFiles.h"

#include "platform/content/ContentError.h"
#include "platform/content/JsonFile.h"
#include "platform/content/JsonReader.h"
#include "platform/content/TemplateBuilder.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"

namespace Engine {

std::vector<std::string> SceneFiles::ReadBuildList(const std::filesystem::path& contentDir)
{
    const auto file = contentDir / "build.json";
    const auto doc = JsonFile::Load(file);
    JsonReader r(doc, file.string());
    r.ExpectOnly({"scenes"});
    std::vector<std::string> names;
    for (const JsonReader& e : r.Child("scenes").Elements()) {
        std::string name = e.String();
        if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
            e.Fail("expected a scene name (a file of content/scenes without .json), got \"" + name + "\"");
        names.push_back(std::move(name));
    }
    if (names.size() < 2) r.Child("scenes").Fail("expected the boot scene and the game scene (at least two names)");
    return names;
}

std::filesystem::path SceneFiles::FileFor(const std::filesystem::path& contentDir, const std::string& sceneName)
{
    return contentDir / "scenes" / (sceneName + ".json");
}

void SceneFiles::Populate(Scene&, const std::filesystem::path& contentDir, const std::string& sceneName)
{
    const auto file = FileFor(contentDir, sceneName);
    if (!std::filesystem::exists(file)) throw ContentError(file.string(), "", "no scene named \"" + sceneName + "\"");
    const auto doc = JsonFile::Load(file);
    TemplateBuilder::BuildScene(doc, file.string());
    Debug::Log("Scene loaded: " + sceneName);
}

void SceneFiles::ConfigureSceneManager(const std::filesystem::path& contentDir)
{
    auto names = ReadBuildList(contentDir);
    SceneManager::Configure(names, [contentDir, names](Scene& scene, int index) {
        Populate(scene, contentDir, names.at(static_cast<std::size_t>(index)));
    });
}

} // namespace Engine
