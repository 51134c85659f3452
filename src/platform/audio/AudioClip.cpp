/*
 * Interns clips in a process-wide table: Named creates an entry on first request and returns that
 * same shared object afterwards, so a length set by RegisterLength reaches holders that fetched
 * the clip earlier.
 */
#include "platform/audio/AudioClip.h"

#include <map>
#include <stdexcept>

namespace Engine {

namespace {
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Clips()
{
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    return clips;
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::Named(std::string_view name)
{
    if (name.empty()) return nullptr;
    auto& clips = Clips();
    auto it = clips.find(name);
    if (it == clips.end()) it = clips.emplace(std::string(name), std::make_shared<AudioClip>(std::string(name))).first;
    return it->second;
}

void AudioClip::RegisterLength(std::string_view name, float seconds)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    if (!(seconds > 0.0f))
        throw std::invalid_argument("audio clip \"" + std::string(name) + "\" needs a positive length, got " +
                                    std::to_string(seconds));
    auto clip = Named(name);
    if (!clip) throw std::invalid_argument("cannot register a length for an audio clip without a name");
    clip->length_ = seconds;
}

} // namespace Engine
