/*
 * Turns authored resource paths into parsed templates, typed assets or raw text, sharing one
 * process-wide state that holds the content root and the caches. LoadTemplate and LoadAssetAny
 * look in their cache first; on a miss they check the path, map it to a file under the root, parse
 * it and store the result only once it is complete. Both report faults by throwing ContentError,
 * which Load turns into a logged error and null. Changing the root empties the caches, so the next
 * load reads from the new folder.
 */
#include "platform/content/Resources.h"

#include "platform/content/AssetRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/JsonFile.h"
#include "platform/content/JsonReader.h"
#include "platform/content/TemplateReadContext.h"
#include "platform/core/Debug.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace Engine {
namespace {

struct Cache {
    std::filesystem::path root;
    std::filesystem::path defaultRoot;
    // The transparent std::less<> lets find() take a string_view without building a std::string
    // for each lookup.
    std::map<std::string, PrefabRef, std::less<>> templates;
    std::map<std::string, AssetRef<Asset>, std::less<>> assets;
    // Assets being read right now: one that refers back to itself is refused, not recursed into.
    std::vector<std::string> loadingAssets;
};

Cache& State()
{
    // Constructed on first use, so a call made during another file's static initialisation still
    // finds a live cache.
    static Cache cache;
    return cache;
}

// Resource paths are authored; they may not climb out of the resources folder.
void CheckPath(std::string_view path)
{
    // Only a whole ".." segment counts: "A/../B" and "A/.." are refused, while "A..B" passes. A
    // leading '/' must go because joining an absolute path would replace the root.
    const bool bad = path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
                     path.find('\0') != std::string_view::npos || path == ".." || path.starts_with("../") ||
                     path.find("/../") != std::string_view::npos || path.ends_with("/..");
    if (bad)
        throw ContentError(std::string(path), "", "a resource path is relative to content/resources and may not contain '..'");
}

} // namespace

bool Resources::FileExists(const std::filesystem::path& file)
{
    // A link that cannot be followed (to itself, or in a loop) exists: reading it then reports
    // why, with the file's name, instead of a file system exception escaping the loader.
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(file, ec);
    return !ec && std::filesystem::exists(status);
}

void Resources::SetContentRoot(const std::filesystem::path& contentDir)
{
    State().root = contentDir;
    // Entries are keyed by resource path alone, so those from the old root would otherwise answer
    // for the new one.
    ClearCache();
}

const std::filesystem::path& Resources::contentRoot() { return State().root; }

void Resources::SetDefaultContentRoot(const std::filesystem::path& contentDir) { State().defaultRoot = contentDir; }

const std::filesystem::path& Resources::defaultContentRoot() { return State().defaultRoot; }

std::filesystem::path Resources::FileFor(std::string_view path, std::string_view extension)
{
    CheckPath(path);
    // The extension is appended, not replaced, so a dot in the name survives: "Boss.v2" gives
    // "Boss.v2.json".
    return ResourcesDir() / (std::string(path) + std::string(extension));
}

PrefabRef Resources::LoadTemplate(std::string_view path)
{
    auto& cache = State().templates;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const auto file = FileFor(path, ".json");
    if (!FileExists(file))
        throw ContentError(file.string(), "", "no template at resource path \"" + std::string(path) + "\"");
    auto doc = JsonFile::Load(file);
    auto tmpl = std::make_shared<const Template>(std::string(path), file.string(), std::move(doc));
    // Reached only when parsing succeeded, so a faulty file leaves no entry and the next call
    // reads it again.
    cache.emplace(std::string(path), tmpl);
    return tmpl;
}

PrefabRef Resources::Load(std::string_view path)
{
    try {
        return LoadTemplate(path);
    } catch (const ContentError& e) {
        Debug::LogError(e.what());
        return nullptr;
    }
}

PrefabRef Resources::AddTemplate(std::string_view path, std::string_view json)
{
    // Appended rather than "<" + path: GCC 12 at -O3 misreads the prepend as an overlapping copy.
    std::string fileName = "<";
    fileName.append(path).append(">");
    auto tmpl = std::make_shared<const Template>(std::string(path), fileName, JsonFile::Parse(json, fileName));
    // Replaces an entry already cached under this path; holders of the earlier PrefabRef keep
    // their template.
    State().templates.insert_or_assign(std::string(path), tmpl);
    return tmpl;
}

AssetRef<Asset> Resources::LoadAssetAny(std::string_view path)
{
    auto& cache = State().assets;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const auto file = FileFor(path, ".json");
    if (!FileExists(file))
        throw ContentError(file.string(), "", "no asset at resource path \"" + std::string(path) + "\"");
    auto& loading = State().loadingAssets;
    // If reading A loads B and B asks for A, the list holds A and B, and the second request for A
    // stops here. The cache cannot catch this, since A is stored only when finished.
    if (std::find(loading.begin(), loading.end(), path) != loading.end())
        throw ContentError(file.string(), "", "asset \"" + std::string(path) + "\" refers back to itself");
    loading.emplace_back(path);
    // Removes the mark on every exit, exceptions included, so a failed asset can be tried again.
    // Nested loads finish in reverse order, so the last element is this call's own.
    struct Pop {
        std::vector<std::string>& v;
        ~Pop() { v.pop_back(); }
    } pop{loading};
    const auto doc = JsonFile::Load(file);
    JsonReader reader(doc, file.string());
    const std::string typeName = reader.Child("assetType").String();
    const AssetType* type = AssetRegistry::Find(typeName);
    if (type == nullptr) {
        std::string known;
        for (auto& n : AssetRegistry::Names()) known += (known.empty() ? "" : ", ") + n;
        reader.Child("assetType").Fail("unknown asset type \"" + typeName + "\" (known: " + known + ")");
    }
    // The fields are the object's other members.
    nlohmann::ordered_json fields = doc;
    fields.erase("assetType");
    JsonReader fieldReader(fields, file.string());
    TemplateReadContext context(file.string());
    auto asset = type->read(fieldReader, context);
    // Runs before the asset is cached, so nobody can pick up one whose references are still open.
    // An asset has no object tree, hence the null root.
    context.ResolvePending(nullptr);
    asset->assetPath = std::string(path);
    AssetRef<Asset> shared = asset;
    cache.emplace(std::string(path), shared);
    return shared;
}

std::optional<std::string> Resources::LoadText(std::string_view path)
{
    std::filesystem::path file;
    try {
        file = FileFor(path, ".json");
        // The .json file wins when both exist. When neither does, the open below fails and the
        // caller gets nullopt without a logged error.
        if (!FileExists(file)) file = FileFor(path, ".txt");
    } catch (const ContentError& e) {
        Debug::LogError(e.what());
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> Resources::AllPaths()
{
    std::vector<std::string> out;
    std::error_code ec;
    const auto dir = ResourcesDir();
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != std::filesystem::end(it); it.increment(ec)) {
        // A file that cannot be looked at (a link to itself) is still listed, so that loading
        // it reports why instead of it silently vanishing from the content.
        std::error_code typeError;
        const bool regular = it->is_regular_file(typeError);
        if ((!regular && !typeError) || it->path().extension() != ".json") continue;
        // With the extension dropped and forward slashes, Effects/Explosion.json becomes
        // "Effects/Explosion", the form the loaders accept.
        auto rel = std::filesystem::relative(it->path(), dir, ec);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    // Directory iteration order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

void Resources::ClearCache()
{
    State().templates.clear();
    State().assets.clear();
}

} // namespace Engine
