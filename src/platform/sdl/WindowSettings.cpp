/*
 * Copies window preferences between a WindowSettings value and the key/value store. Load checks
 * each stored number on its own, so one bad entry costs only that entry and gets its default; Save
 * writes the fields back under the same keys without checking them. Both accept a null store: Load
 * then returns plain defaults and Save does nothing.
 */
#include "platform/sdl/WindowSettings.h"

#include "platform/services/SettingsStore.h"
#include "platform/sdl/RenderScale.h"

namespace Engine {

WindowSettings WindowSettings::Load(const SettingsStore* store)
{
    WindowSettings s;
    if (!store) return s;
    // Both bounds are inclusive, and a value outside them is replaced by the fallback, not
    // clamped: a stored width of 100 gives 540, not 200.
    auto ranged = [&](const char* key, int lo, int hi, int fallback) {
        if (!store->HasKey(key)) return fallback;
        int v = store->GetInt(key);
        return v >= lo && v <= hi ? v : fallback;
    };
    // Only 0 and 1 count as stored flags; a 2 gives the fallback.
    auto flag = [&](const char* key, bool fallback) {
        if (!store->HasKey(key)) return fallback;
        const int v = store->GetInt(key);
        return v == 0 || v == 1 ? v == 1 : fallback;
    };
    s.width = ranged(kWidthKey, kMinSide, kMaxSide, kDefaultWidth);
    s.height = ranged(kHeightKey, kMinSide, kMaxSide, kDefaultHeight);
    s.fullscreen = flag(kFullscreenKey, false);
    // A place needs both coordinates; half of one is no place.
    s.hasPosition = store->HasKey(kXKey) && store->HasKey(kYKey);
    if (s.hasPosition) {
        s.x = ranged(kXKey, -kMaxCoordinate, kMaxCoordinate, 0);
        s.y = ranged(kYKey, -kMaxCoordinate, kMaxCoordinate, 0);
    }
    s.display = ranged(kDisplayKey, 0, 63, 0);
    s.vsync = flag(kVsyncKey, true);
    // The valid caps do not form one range: -1 and 0 are modes, 15 to 1000 are rates. So 60 and -1
    // are kept, while 10 becomes 0.
    if (store->HasKey(kFrameCapKey)) {
        const int cap = store->GetInt(kFrameCapKey);
        const bool valid = cap == kFollowGameRate || cap == kUncapped || (cap >= kMinFrameCap && cap <= kMaxFrameCap);
        s.frameCap = valid ? cap : kFollowGameRate;
    }
    s.textScalePercent = ranged(kTextScaleKey, kMinTextScale, kMaxTextScale, 100);
    if (store->HasKey(kRenderScaleKey)) {
        const int scale = store->GetInt(kRenderScaleKey);
        const bool valid = scale == RenderScale::kAuto || (scale >= RenderScale::kMinPercent && scale <= RenderScale::kMaxPercent);
        s.renderScalePercent = valid ? scale : RenderScale::kAuto;
    }
    return s;
}

void WindowSettings::Save(SettingsStore* store) const
{
    if (!store) return;
    store->SetInt(kWidthKey, width);
    store->SetInt(kHeightKey, height);
    store->SetInt(kFullscreenKey, fullscreen ? 1 : 0);
    // Without a position the coordinate keys are left untouched; writing 0 and 0 would make Load
    // see a real place.
    if (hasPosition) {
        store->SetInt(kXKey, x);
        store->SetInt(kYKey, y);
    }
    store->SetInt(kDisplayKey, display);
    // Written even when unchanged, so the file shows a player every preference there is.
    store->SetInt(kVsyncKey, vsync ? 1 : 0);
    store->SetInt(kFrameCapKey, frameCap);
    store->SetInt(kTextScaleKey, textScalePercent);
    store->SetInt(kRenderScaleKey, renderScalePercent);
}

} // namespace Engine
