/*
 * Loads settings.json into a ProjectSettings, checks rules that span several entries, and passes
 * the result to the physics and time settings. The Fields tables tie JSON keys to members and
 * their ranges. Load only returns a value; the engine's settings change in Apply, which also makes
 * that value the one Current returns. Apply relies on Load's checks, as it uses the layer pairs
 * without testing them again.
 */
#include "platform/content/ProjectSettings.h"

#include "platform/content/ContentError.h"
#include "platform/content/JsonFile.h"
#include "platform/content/JsonReader.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsSettings.h"

namespace Engine {

const RecordFields<ProjectSettings::Layer>& ProjectSettings::Layer::Fields()
{
    // Both fields are required, since a layer without an index would otherwise keep the default 0
    // and rename layer 0. The static table is built on the first call, so the returned reference
    // stays valid.
    static const auto f = RecordFields<Layer>().Field("index", &Layer::index, Range(0, 15)).Required().Field("name", &Layer::name).Required();
    return f;
}

const RecordFields<ProjectSettings::TimeSettings>& ProjectSettings::TimeSettings::Fields()
{
    static const auto f = RecordFields<TimeSettings>()
                              .Field("fixedDeltaTime", &TimeSettings::fixedDeltaTime, Range(0.001f, 1.0f))
                              .Field("maximumDeltaTime", &TimeSettings::maximumDeltaTime, Range(0.001f, 10.0f));
    return f;
}

const RecordFields<ProjectSettings::AdSettings>& ProjectSettings::AdSettings::Fields()
{
    static const auto f = RecordFields<AdSettings>()
                              .Field("sdkKey", &AdSettings::sdkKey)
                              .Field("rewardedAdUnit", &AdSettings::rewardedAdUnit)
                              .Field("interstitialAdUnit", &AdSettings::interstitialAdUnit);
    return f;
}

const RecordFields<ProjectSettings::Links>& ProjectSettings::Links::Fields()
{
    static const auto f = RecordFields<Links>().Field("storePage", &Links::storePage).Field("privacyPolicy", &Links::privacyPolicy);
    return f;
}

const RecordFields<ProjectSettings::Limits>& ProjectSettings::Limits::Fields()
{
    static const auto f = RecordFields<Limits>()
                              .Field("objectsPerScene", &Limits::objectsPerScene, Range(1, 10000000))
                              .Field("objectsPerTemplate", &Limits::objectsPerTemplate, Range(1, 10000000));
    return f;
}

const RecordFields<ProjectSettings>& ProjectSettings::Fields()
{
    // "layers" has no Required mark, yet Load fetches it with Child, which throws when the key is
    // absent, so a file must contain it.
    static const auto f = RecordFields<ProjectSettings>()
                              .Field("layers", &ProjectSettings::layers)
                              .Field("ignoreCollisions", &ProjectSettings::ignoreCollisions)
                              .Field("triggersMeetTriggers", &ProjectSettings::triggersMeetTriggers)
                              .Field("time", &ProjectSettings::time)
                              .Field("ads", &ProjectSettings::ads)
                              .Field("links", &ProjectSettings::links)
                              .Field("limits", &ProjectSettings::limits);
    return f;
}

ProjectSettings ProjectSettings::Load(const std::filesystem::path& contentDir)
{
    const auto file = contentDir / "settings.json";
    const auto doc = JsonFile::Load(file);
    JsonReader reader(doc, file.string());
    ProjectSettings settings = ReadRecord<ProjectSettings>(reader);
    // Names must be unique and every ignored pair must name known layers.
    std::map<std::string, int> byName;
    // These readers run parallel to settings.layers, so index i means the same entry in both and
    // an error can point into the file: a repeated name in the fourth layer is reported at
    // "/layers/3/name".
    const auto layers = reader.Child("layers").Elements();
    for (std::size_t i = 0; i < settings.layers.size(); ++i) {
        const auto& l = settings.layers[i];
        if (l.name.empty()) layers[i].Child("name").Fail("a layer needs a name");
        if (!byName.emplace(l.name, l.index).second) layers[i].Child("name").Fail("layer name \"" + l.name + "\" is used twice");
    }
    // Child would throw on an absent key, so the pairs are fetched only when some were read.
    if (!settings.ignoreCollisions.empty()) {
        const auto pairs = reader.Child("ignoreCollisions").Elements();
        for (std::size_t i = 0; i < settings.ignoreCollisions.size(); ++i) {
            const auto& pair = settings.ignoreCollisions[i];
            // Apply reads pair[0] and pair[1] unchecked, so exactly two names are enforced here.
            if (pair.size() != 2) pairs[i].Fail("expected a pair of layer names");
            // A name may come from this file or be known to PhysicsSettings already. Both are
            // searched because the file's own names reach PhysicsSettings only in Apply.
            for (const auto& name : pair)
                if (!byName.count(name) && PhysicsSettings::FindLayer(name) < 0)
                    pairs[i].Fail("unknown layer \"" + name + "\"");
        }
    }
    return settings;
}

namespace {
// Built on first use, so Current returns the default values until SetCurrent is called. SetCurrent
// assigns into the same object, so a reference obtained earlier from Current sees the new values.
ProjectSettings& CurrentSettings()
{
    static ProjectSettings current;
    return current;
}
} // namespace

const ProjectSettings& ProjectSettings::Current() { return CurrentSettings(); }
void ProjectSettings::SetCurrent(ProjectSettings settings) { CurrentSettings() = std::move(settings); }

void ProjectSettings::Apply() const
{
    // Names must be set before the pairs are handled, because FindLayer in the next loop looks
    // them up to get the indices.
    for (const auto& l : layers) PhysicsSettings::SetLayerName(l.index, l.name);
    for (const auto& pair : ignoreCollisions)
        PhysicsSettings::SetLayersCollide(PhysicsSettings::FindLayer(pair[0]), PhysicsSettings::FindLayer(pair[1]), false);
    PhysicsSettings::SetTriggersMeetTriggers(triggersMeetTriggers);
    Time::SetFixedDeltaTime(time.fixedDeltaTime);
    Time::SetMaximumDeltaTime(time.maximumDeltaTime);
    SetCurrent(*this);
}

} // namespace Engine
