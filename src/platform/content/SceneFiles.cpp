/*
 * Reads the list of scenes in the build and fills a scene from its JSON file.
 * ConfigureSceneManager reads the list once and hands SceneManager a callback that maps a build
 * index to a name and passes it to Populate. Names are checked by NameProblem both when listed and
 * when populated, since each becomes part of a file path.
 */
#include "platform/content/SceneFiles.h"

#include "platform/content/ContentError.h"
#include "platform/content/JsonFile.h"
#include "platform/content/JsonReader.h"
#include "platform/content/Resources.h"
#include "platform/content/TemplateBuilder.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"

#include <climits>

namespace Engine {

std::string SceneFiles::NameProblem(const std::string& name)
{
    // Where NAME_MAX is 255, as on Linux, a name of 250 bytes passes and one of 251 is refused.
    constexpr std::size_t kLongest = NAME_MAX - 5;  // room for ".json"
    if (name.empty()) return "a scene name cannot be empty";
    if (name.size() > kLongest)
        return "a scene name has at most " + std::to_string(kLongest) + " characters, this one " + std::to_string(name.size());
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name.find("..") != std::string::npos)
        return "a scene is named, not given as a path (no '/', '\\' or \"..\")";
    for (char c : name) {
        // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative
        // and count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return "a scene name cannot hold control characters";
    }
    return {};
}

std::vector<std::string> SceneFiles::ReadBuildList(const std::filesystem::path& contentDir)
{
    const auto file = contentDir / "build.json";
    const auto doc = JsonFile::Load(file);
    JsonReader r(doc, file.string());
    r.ExpectOnly({"scenes"});
    std::vector<std::string> names;
    for (const JsonReader& e : r.Child("scenes").Elements()) {
        std::string name = e.String();
        if (const std::string problem = NameProblem(name); !problem.empty())
            e.Fail("expected a scene name (a file of content/scenes without .json): " + problem);
        names.push_back(std::move(name));
    }
    if (names.size() < 2) r.Child("scenes").Fail("expected the boot scene and the game scene (at least two names)");
    return names;
}

std::filesystem::path SceneFiles::FileFor(const std::filesystem::path& contentDir, const std::string& sceneName)
{
    return contentDir / "scenes" / (sceneName + ".json");
}

// The scene parameter goes unused because TemplateBuilder::BuildScene builds into Scene::Active(),
// so the caller must have made the target scene active first.
void SceneFiles::Populate(Scene&, const std::filesystem::path& contentDir, const std::string& sceneName)
{
    if (const std::string problem = NameProblem(sceneName); !problem.empty())
        throw ContentError((contentDir / "scenes").string(), "", problem);
    const auto file = FileFor(contentDir, sceneName);
    if (!Resources::FileExists(file)) throw ContentError(file.string(), "", "no scene named \"" + sceneName + "\"");
    const auto doc = JsonFile::Load(file);
    // What an Awake refuses comes back as a ContentError naming the file: it must reach the
    // player as bad content, not end the program.
    TemplateBuilder::BuildScene(doc, file.string());
    Debug::Log("Scene loaded: " + sceneName);
}

void SceneFiles::ConfigureSceneManager(const std::filesystem::path& contentDir)
{
    // A faulty build list throws here, before SceneManager is touched.
    auto names = ReadBuildList(contentDir);
    // Both captures are copies, because the callback runs after this function's locals are gone.
    // An index outside the list, negative ones included, makes at() throw.
    SceneManager::Configure(names, [contentDir, names](Scene& scene, int index) {
        Populate(scene, contentDir, names.at(static_cast<std::size_t>(index)));
    });
}

} // namespace Engine
