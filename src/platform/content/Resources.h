#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Template.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Loading by resource path. Paths are relative to content/resources without the extension
// ("Effects/Explosion" is content/resources/Effects/Explosion.json). Templates and assets are
// parsed once and cached; text resources are returned as they are on disk.
class Resources {
public:
    static void SetContentRoot(const std::filesystem::path& contentDir);
    // The folder ResetStatics returns to: whatever the process found at start (the game's
    // resolved content folder, the test main's checkout). Nothing is compiled in, so an installed
    // copy never reaches back into the tree it was built from.
    static void SetDefaultContentRoot(const std::filesystem::path& contentDir);
    static const std::filesystem::path& defaultContentRoot();
    static const std::filesystem::path& contentRoot();
    static std::filesystem::path ResourcesDir() { return contentRoot() / "resources"; }

    // A template; throws ContentError when the file is missing or faulty.
    static PrefabRef LoadTemplate(std::string_view path);
    // The engine's usual soft load: null (with a logged error) when there is no such template.
    static PrefabRef Load(std::string_view path);
    template <class T>
    static AssetRef<T> LoadAsset(std::string_view path)
    {
        return std::dynamic_pointer_cast<const T>(LoadAssetAny(path));
    }
    static AssetRef<Asset> LoadAssetAny(std::string_view path);
    static std::optional<std::string> LoadText(std::string_view path);
    // Every resource path under content/resources, sorted.
    static std::vector<std::string> AllPaths();
    // Drops every cached template and asset (tests, content reloads).
    static void ClearCache();

    // Templates parsed from text, for tests and tools; registered under `path` in the cache.
    static PrefabRef AddTemplate(std::string_view path, std::string_view json);

    // Whether something is at `file` (a link counts, even one that cannot be followed); never throws.
    static bool FileExists(const std::filesystem::path& file);

private:
    static std::filesystem::path FileFor(std::string_view path, std::string_view extension);
};

} // namespace Engine
