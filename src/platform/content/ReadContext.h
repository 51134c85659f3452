#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>

namespace Engine {

class JsonReader;

// The ways authored data points at things outside the value being read.
enum class ReferenceKind {
    Prefab,    // {"$prefab": "Rafts/Raft"}: another template
    Asset,     // {"$asset": "Levels/Level1"}: a data asset
    Scene,     // {"$scene": "Path/To/Object"}: an object of the loaded scene
    Relative,  // "Hull/Side0": an object path inside the same file
};

struct ContentReference {
    ReferenceKind Kind = ReferenceKind::Relative;
    std::string Path;
};

// State shared by one load, handed to every field converter. Plain records (level data,
// stored progress) need none of it and use the base class, which refuses references.
//
// The template loader extends it:
//   class TemplateReadContext : public Engine::ReadContext {
//       void ResolveReference(const ContentReference& ref, const JsonReader& at, Assign assign) override
//       {
//           if (ref.Kind == ReferenceKind::Prefab) { assign(std::any(LoadPrefab(ref.Path))); return; }
//           _pending.push_back({ref, at, std::move(assign)});   // objects of this file may not exist yet
//       }
//       // after every object of the file is built: resolve each pending entry, at.Fail(...) when unresolved
//   };
// and registers the member with Engine::Reference<Ref<GameObject>>() (see Converter.h).
//
// Deferred assignment writes through a reference to the member, so a loader that defers must read
// with ReadRecordInto into an object that does not move until the pending entries are resolved, and
// keep the parsed document alive as long (`at` points into it).
class ReadContext {
public:
    // Stores the resolved handle into the member being read; the handle's type is whatever the
    // loader and the member's converter agree on.
    using Assign = std::function<void(const std::any& handle)>;

    virtual ~ReadContext() = default;

    // Resolves `reference` now, or later, by calling `assign` exactly once; refuses with
    // at.Fail(...) when it cannot. The default refuses every reference.
    virtual void ResolveReference(const ContentReference& reference, const JsonReader& at, Assign assign);

    // Parses the reference forms: {"$prefab": p}, {"$asset": p}, {"$scene": p} or a plain string
    // (a relative path). Null means "no reference" and gives nullopt.
    static std::optional<ContentReference> ParseReference(const JsonReader& at);
};

} // namespace Engine
