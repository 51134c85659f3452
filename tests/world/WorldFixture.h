#pragma once

#include "battle/BattleFixture.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioMixer.h"
#include "platform/services/HeadlessHaptics.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/Services.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Velk::World::Testing {

// Ships that fight (the battle probes), a device with typed haptics whose calls are recorded,
// a fresh settings store and a mixer that records what is played.
class WorldFixture : public Battle::Testing::BattleFixture {
protected:
    WorldFixture()
    {
        haptics = std::make_shared<Engine::HeadlessHaptics>();
        haptics->SetSupported(true);
        Engine::Services::SetHaptics(haptics);
        Engine::Services::SetSettings(std::make_shared<Engine::MemorySettingsStore>());
        mixer = std::make_shared<Engine::NullAudioMixer>();
        Engine::Services::SetAudioMixer(mixer);
    }

    // The recorded haptic types, in order ("Vibrate" for a plain vibration).
    std::vector<std::string> TakeHaptics()
    {
        std::vector<std::string> out;
        for (const auto& call : haptics->Calls())
            out.push_back(call.type ? std::string(Engine::HapticTypesName(*call.type)) : "Vibrate");
        haptics->ClearCalls();
        return out;
    }

    // The one-shot clips played since the last call.
    std::vector<std::string> TakeShots()
    {
        std::vector<std::string> out;
        for (const auto& e : mixer->Entries())
            if (e.kind == Engine::NullAudioMixer::Kind::PlayOneShot) out.push_back(e.clipName);
        mixer->Clear();
        return out;
    }

    // A looping source on a child of `owner`, switched off until its sounder starts it.
    static Engine::AudioSource* AddLoop(Engine::GameObject* owner, const std::string& name)
    {
        Engine::GameObject* child = Engine::GameObject::Create(name);
        child->transform()->SetParent(owner->transform(), false);
        auto* source = child->AddComponent<Engine::AudioSource>();
        source->clip = Engine::AudioClip::Named(name);
        source->loop = true;
        source->SetEnabled(false);
        return source;
    }

    std::shared_ptr<Engine::HeadlessHaptics> haptics;
    std::shared_ptr<Engine::NullAudioMixer> mixer;
};

} // namespace Velk::World::Testing
