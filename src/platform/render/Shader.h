#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class RenderTexture;

// A built-in shader, named as content names it. The renderer knows each one by name; a camera
// given a replacement shader draws every opaque thing with it instead of its material's.
//
// Global textures are pictures published under a name for every shader to sample: the normals
// pass publishes "_CameraNormalsTexture", which the lit and water shaders read for contact
// shadows, foam and edges when it is there.
class Shader {
public:
    explicit Shader(std::string name) : name(std::move(name)) {}

    std::string name;

    // The scene's normal shader and the one that writes surface normals and heights.
    static constexpr const char* kLit = "Flotsam/Lit";
    static constexpr const char* kNormals = "Flotsam/Normals";

    // The built-in shader of that name, or null.
    static std::shared_ptr<Shader> Find(std::string_view name);
    static const std::vector<std::string>& BuiltInNames();

    static void SetGlobalTexture(const std::string& name, std::shared_ptr<RenderTexture> texture);
    // Null when nothing was published under the name (or it was published as null).
    static std::shared_ptr<RenderTexture> GetGlobalTexture(std::string_view name);
    static void ClearGlobalTextures();
};

} // namespace Engine
