#pragma once

#include "platform/content/FieldIO.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// A sound named in content. There are no sound files: the front-end synthesises each clip from its
// name. Clips are shared and looked up by name, so the same name always gives the same clip; the
// front-end registers the real length of the clips it makes, and until then a clip lasts
// kDefaultLength, which is what decides when a non-looping source stops playing.
class AudioClip {
public:
    static constexpr float kDefaultLength = 0.5f;

    // The clip with this name, made on first use. An empty name gives null (no clip).
    static std::shared_ptr<AudioClip> Named(std::string_view name);
    // Sets the length of the named clip (made if needed). Non-positive lengths are refused with
    // std::invalid_argument: a clip that never ends would keep `once` sounders silent for good.
    static void RegisterLength(std::string_view name, float seconds);

    const std::string& name() const { return name_; }
    float length() const { return length_; }

    explicit AudioClip(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
    float length_ = kDefaultLength;
};

// Templates author a clip as its name: "clip": "Splash".
template <>
struct FieldIO<std::shared_ptr<AudioClip>> {
    static void Read(std::shared_ptr<AudioClip>& out, const JsonReader& r, LoadContext&)
    {
        out = AudioClip::Named(r.Read<std::string>());
    }
};

} // namespace Engine
