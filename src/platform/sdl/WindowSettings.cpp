#include "platform/sdl/WindowSettings.h"

#include "platform/services/SettingsStore.h"

namespace Engine {

WindowSettings WindowSettings::Load(const SettingsStore* store)
{
    WindowSettings s;
    if (!store) return s;
    auto side = [&](const char* key, int fallback) {
        if (!store->HasKey(key)) return fallback;
        int v = store->GetInt(key);
        return v >= kMinSide && v <= kMaxSide ? v : fallback;
    };
    s.width = side(kWidthKey, kDefaultWidth);
    s.height = side(kHeightKey, kDefaultHeight);
    s.fullscreen = store->HasKey(kFullscreenKey) && store->GetInt(kFullscreenKey) == 1;
    return s;
}

void WindowSettings::Save(SettingsStore* store) const
{
    if (!store) return;
    store->SetInt(kWidthKey, width);
    store->SetInt(kHeightKey, height);
    store->SetInt(kFullscreenKey, fullscreen ? 1 : 0);
}

} // namespace Engine
