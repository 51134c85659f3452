/*
 * Turns analytics events into named parameter lists and sends them to the main client, the
 * engine's channel or both. Level and stage events list only parameter names; Payload asks Resolve
 * for each value, which comes from saved progress, the level clock or the Moment the sender filled
 * in. Those values are read at the time of the call, so the stored counters and level must
 * already, or still, hold what the event should report. The other events build their pairs
 * directly. Flush acts on the main client alone.
 */
#include "ads/AnalyticsEvents.h"

#include "platform/core/Assert.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/EngineAnalytics.h"
#include "platform/services/Services.h"
#include "progress/SavedProgress.h"

#include <initializer_list>

namespace Velk::Ads {

namespace {

using Engine::AnalyticsParams;
using Velk::UI::SavedProgress;

// What a level or stage payload needs beyond the store and the clock.
struct Moment {
    int stageId = 0;
    std::string result;
    int progress = 0;
};

// Gives a parameter name one meaning for every event that lists it. A new name needs a branch here
// before a payload may use it.
Engine::AnalyticsValue Resolve(const std::string& name, const Moment& m)
{
    const int level = SavedProgress::Level();
    // The stored level counts completed levels, so a stored 0 goes out as level 1.
    if (name == "level_number") return level + 1;
    if (name == "level_count") return SavedProgress::LevelStartCountAllTime();
    // Integer division groups levels by five: stored levels 0 to 4 report loop 1, 5 to 9 report
    // loop 2.
    if (name == "level_loop") return level / 5 + 1;
    if (name == "level_diff" || name == "level_type") return std::string("normal");
    if (name == "level_random") return false;
    if (name == "stage_number") return m.stageId + 1;
    if (name == "stage_count") return SavedProgress::StageStartCountAllTime();
    // The same count as "stage_count", but sent as text.
    if (name == "stage_name") return std::to_string(SavedProgress::StageStartCountAllTime());
    if (name == "result") return m.result;
    if (name == "time") return Engine::Mathf::RoundToInt(Engine::Time::timeSinceLevelLoad());
    if (name == "progress") return m.progress;
    // "continue" is the one known name that gets this far, and it is reported as 0.
    FLOTSAM_ASSERT(name == "continue", "a payload names a parameter the catalogue does not know");
    return 0;
}

// Parameters keep the order of the names. Without a Moment, the stage id and progress are 0 and
// the result is empty.
AnalyticsParams Payload(std::initializer_list<const char*> names, const Moment& m = {})
{
    AnalyticsParams params;
    for (const char* name : names) params.emplace_back(name, Resolve(name, m));
    return params;
}

AnalyticsParams AdPayload(const std::string& adType, const std::string& placement, const std::string& result, bool connection)
{
    return {{"ad_type", adType}, {"placement", placement}, {"result", result}, {"connection", connection}};
}

void Main(const std::string& name, AnalyticsParams params) { Engine::Services::Analytics().AddEvent(name, std::move(params)); }

// One payload for both channels, so the two agree even on the clock.
void Both(const std::string& name, const AnalyticsParams& params)
{
    // Main takes its list by value and so gets a copy, which leaves params whole for the second
    // channel.
    Main(name, params);
    Engine::Services::EngineAnalytics().CustomEvent(name, params);
}

void Flush() { Engine::Services::Analytics().Flush(); }

// The stage id can be a plain 0 because "stage_number" is not among these names.
AnalyticsParams LevelFinish(const std::string& result, int progress)
{
    return Payload({"level_number", "level_count", "level_diff", "level_type", "result", "time", "progress", "continue"},
                   {0, result, progress});
}

} // namespace

void AnalyticsEvents::SendLevelStart()
{
    Both("level_start", Payload({"level_number", "level_count", "level_diff", "level_loop", "level_random", "level_type"}));
}

void AnalyticsEvents::SendStageStart(int currentStageId)
{
    Main("stage_start", Payload({"level_number", "stage_count", "stage_number", "level_diff", "level_type", "stage_name",
                                 "level_random", "level_loop", "level_count"},
                                {currentStageId, "", 0}));
    Flush();
}

void AnalyticsEvents::SendStageFinish(int currentStageId, bool isWin)
{
    Main("stage_finish", Payload({"level_number", "stage_number", "stage_count", "level_diff", "level_type", "result", "time",
                                  "progress", "continue", "stage_name", "level_random", "level_loop", "level_count"},
                                 {currentStageId, isWin ? "win" : "lose", isWin ? 100 : 0}));
    Flush();
}

void AnalyticsEvents::SendLevelLose(int currentStageId)
{
    // Each stage already passed counts as 25 percent: a loss on stage id 2, the third stage,
    // reports 50.
    Both("level_finish", LevelFinish("lose", currentStageId * 25));
    Flush();
}

void AnalyticsEvents::SendLevelWin() { Both("level_finish", LevelFinish("win", 100)); }

void AnalyticsEvents::SendVideoAdsAvailable(const std::string& adType, const std::string& placement, const std::string& result,
                                            bool connection)
{
    Main("video_ads_available", AdPayload(adType, placement, result, connection));
}

void AnalyticsEvents::SendVideoAdsStarted(const std::string& adType, const std::string& placement, bool connection)
{
    // The fixed "start" result gives this event the same four parameters as the other
    // advertisement events.
    Main("video_ads_started", AdPayload(adType, placement, "start", connection));
}

void AnalyticsEvents::SendVideoAdsWatch(const std::string& adType, const std::string& placement, const std::string& result,
                                        bool connection)
{
    Main("video_ads_watch", AdPayload(adType, placement, result, connection));
}

void AnalyticsEvents::SendSkinUnlock(int skinIndex)
{
    // Only the name varies with the skin: index 3 is sent as "color_3".
    Main("skin_unlock", {{"skin_type", std::string("island_color")},
                         {"skin_name", "color_" + std::to_string(skinIndex)},
                         {"skin_rarity", std::string("common")},
                         {"unlock_type", std::string("soft_currency")}});
}

void AnalyticsEvents::SendRateUs(int rating)
{
    Both("rate_us", {{"show_reason", std::string("new_player")}, {"rate_result", rating}});
}

void AnalyticsEvents::SendShipStats(int islands, int units)
{
    // The crew alone picks the event name: 4 islands with 0 units is still a "Lose".
    Engine::Services::EngineAnalytics().CustomEvent(units != 0 ? "Win" : "Lose", {{"Islands", islands}, {"Units", units}});
}

void AnalyticsEvents::SendError(const std::string& message)
{
    Engine::Services::EngineAnalytics().SendEvent("Error", message, 1, "");
}

void AnalyticsEvents::FlushAfterStageLeft() { Flush(); }
void AnalyticsEvents::FlushBeforeStorePage() { Flush(); }

} // namespace Velk::Ads
