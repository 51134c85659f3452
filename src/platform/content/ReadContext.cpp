/*
 * Turns an authored JSON value into a ContentReference: a string is a relative path, a one-key
 * object takes its kind from the key, and null means no reference. The ResolveReference here
 * refuses whatever it is given, with an error at the place of the reference.
 */
#include "platform/content/ReadContext.h"

#include "platform/content/JsonReader.h"

#include <array>
#include <utility>

namespace Engine {

namespace {

struct ReferenceForm {
    std::string_view Key;
    ReferenceKind Kind;
};

constexpr std::array<ReferenceForm, 3> kForms{{
    {"$prefab", ReferenceKind::Prefab},
    {"$asset", ReferenceKind::Asset},
    {"$scene", ReferenceKind::Scene},
}};

std::string ReferencePath(const JsonReader& value)
{
    std::string path = value.String();
    if (path.empty()) {
        value.Fail("expected a non-empty path");
    }
    return path;
}

} // namespace

void ReadContext::ResolveReference(const ContentReference& reference, const JsonReader& at, Assign)
{
    at.Fail("a reference (\"" + reference.Path + "\") cannot be used in this file; only templates and scenes "
            "may refer to other objects");
}

std::optional<ContentReference> ReadContext::ParseReference(const JsonReader& at)
{
    if (at.IsNull()) {
        return std::nullopt;
    }
    if (at.IsString()) {
        return ContentReference{ReferenceKind::Relative, ReferencePath(at)};
    }
    // IsObject comes first because Size throws its own error on a scalar. Exactly one key is
    // required, so an object with both "$asset" and "$scene" is refused instead of one being
    // picked.
    if (at.IsObject() && at.Size() == 1) {
        const auto members = at.Members();
        for (const ReferenceForm& form : kForms) {
            if (members.front().first == form.Key) {
                return ContentReference{form.Kind, ReferencePath(members.front().second)};
            }
        }
    }
    at.Fail("expected a reference: a relative object path, {\"$prefab\": path}, {\"$asset\": path}, "
            "{\"$scene\": path} or null, got " + at.Describe());
}

} // namespace Engine
