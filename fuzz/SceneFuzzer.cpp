// Plays what it loads: arbitrary bytes are read as a scene file ({"objects": [...]}) or as one
// object tree (a template), built into a fresh headless scene beside the shipped templates and
// assets, woken, and run for half a second of frames. Bad content may only ever be refused as a
// ContentError while loading; once loaded, the scene must run (its callbacks' errors are logged
// by the frame loop). A crash, a sanitizer report, a broken invariant or any other exception is a
// finding. FLOTSAM_FUZZ_LOG=1 shows the engine log and each refusal (for replaying one input).
#include "game/GameStatics.h"
#include "platform/content/ContentError.h"
#include "platform/content/JsonFile.h"
#include "platform/content/ProjectSettings.h"
#include "platform/content/Resources.h"
#include "platform/content/TemplateBuilder.h"
#include "platform/core/Debug.h"
#include "platform/core/EngineLoop.h"
#include "platform/core/EngineStatics.h"
#include "platform/core/Scene.h"
#include "platform/math/Random.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

const std::filesystem::path kContent = std::filesystem::path(FLOTSAM_SOURCE_DIR) / "content";

// The shipped settings with smaller limits: an expansion that the shipped limits allow is slow to
// build and says nothing new, while the refusal at the limit is what is worth reaching.
const Engine::ProjectSettings& FuzzSettings()
{
    static const Engine::ProjectSettings settings = [] {
        Engine::ProjectSettings s = Engine::ProjectSettings::Load(kContent);
        s.limits.objectsPerTemplate = 2000;
        s.limits.objectsPerScene = 4000;
        return s;
    }();
    return settings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::ordered_json document;
    try {
        document = Engine::JsonFile::Parse(text, "fuzz.json");
    } catch (const Engine::ContentError&) {
        return 0;
    }
    if (!document.is_object()) return 0;
    if (!document.contains("objects")) document = nlohmann::ordered_json{{"objects", nlohmann::ordered_json::array({document})}};

    Engine::Resources::SetDefaultContentRoot(kContent);
    Engine::ResetStatics();
    Flotsam::ResetStatics();
    FuzzSettings().Apply();
    Engine::Random::InitState(12345);
    const bool showLog = std::getenv("FLOTSAM_FUZZ_LOG") != nullptr;
    Engine::Debug::SetQuiet(!showLog);
    {
        Engine::Scene scene;
        Engine::EngineLoop loop(scene);
        try {
            Engine::TemplateBuilder::BuildScene(document, "fuzz.json");
        } catch (const Engine::ContentError& error) {
            // The message is what people see; building it must be safe for any input.
            if (showLog) std::fprintf(stderr, "refused: %s\n", error.what());
            (void)std::string_view(error.what()).size();
            return 0;
        }
        loop.StepFrames(30);
        if (showLog) std::fprintf(stderr, "played 30 frames, %zu objects\n", scene.ObjectCount());
    }
    Engine::ResetStatics();
    Flotsam::ResetStatics();
    return 0;
}
