/*
 * Keeps two process-wide tables: the built-in shaders, made once on the first Find, and the global
 * textures, which can be replaced or cleared at any time.
 */
#include "platform/render/Shader.h"

#include "platform/render/RenderTexture.h"

#include <map>

namespace Engine {

namespace {
std::map<std::string, std::shared_ptr<RenderTexture>, std::less<>>& Globals()
{
    static std::map<std::string, std::shared_ptr<RenderTexture>, std::less<>> globals;
    return globals;
}
} // namespace

const std::vector<std::string>& Shader::BuiltInNames()
{
    static const std::vector<std::string> names = {kLit, kNormals};
    return names;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name)
{
    // One object per built-in name, so two renderers given the same shader compare equal.
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders = [] {
        std::map<std::string, std::shared_ptr<Shader>, std::less<>> made;
        for (const std::string& n : BuiltInNames()) made.emplace(n, std::make_shared<Shader>(n));
        return made;
    }();
    // The transparent comparator lets a string_view be looked up without building a string.
    auto it = shaders.find(name);
    return it == shaders.end() ? nullptr : it->second;
}

void Shader::SetGlobalTexture(const std::string& name, std::shared_ptr<RenderTexture> texture)
{
    // The table shares ownership, so a published texture stays alive until its name is reassigned
    // or the table is cleared.
    Globals()[name] = std::move(texture);
}

std::shared_ptr<RenderTexture> Shader::GetGlobalTexture(std::string_view name)
{
    // Uses find because indexing would add an empty entry for an unknown name.
    auto it = Globals().find(name);
    return it == Globals().end() ? nullptr : it->second;
}

void Shader::ClearGlobalTextures() { Globals().clear(); }

} // namespace Engine
