#pragma once

#include "platform/content/RecordFields.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Engine {

// The project's build settings, content/settings.json: physics layer names and which layer
// pairs never meet, the fixed step and its per-frame cap, the ad SDK key and ad-unit
// identifiers, the two web pages the game opens, and how many objects content may build. Loaded once at start-up (and by the test
// fixture) and applied to the engine.
struct ProjectSettings {
    struct Layer {
        int index = 0;
        std::string name;
        static const RecordFields<Layer>& Fields();
    };
    struct TimeSettings {
        float fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 0.3333333f;
        static const RecordFields<TimeSettings>& Fields();
    };
    struct AdSettings {
        std::string sdkKey;
        std::string rewardedAdUnit;
        std::string interstitialAdUnit;
        static const RecordFields<AdSettings>& Fields();
    };
    struct Links {
        std::string storePage;
        std::string privacyPolicy;
        static const RecordFields<Links>& Fields();
    };

    // What one template expansion and one scene may hold: a template that nests copies of copies
    // grows geometrically, and a few small files would otherwise fill the memory while loading.
    struct Limits {
        int objectsPerScene = 200000;
        int objectsPerTemplate = 20000;
        static const RecordFields<Limits>& Fields();
    };

    std::vector<Layer> layers;
    // Pairs of layer names whose colliders never meet.
    std::vector<std::vector<std::string>> ignoreCollisions;
    // Whether two triggers tell each other of their overlap (PhysicsSettings::triggersMeetTriggers).
    bool triggersMeetTriggers = true;
    TimeSettings time;
    AdSettings ads;
    Links links;
    Limits limits;
    static const RecordFields<ProjectSettings>& Fields();

    // Reads and checks the file (ContentError with file and field on a fault).
    static ProjectSettings Load(const std::filesystem::path& contentDir);
    // Names the layers, sets the collision matrix and the clocks' settings.
    void Apply() const;

    static const ProjectSettings& Current();
    static void SetCurrent(ProjectSettings settings);
};

} // namespace Engine
