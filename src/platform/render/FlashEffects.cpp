/*
 * Keeps one static list of short-lived effects that the Add calls append to and Collect turns into
 * particles. Each effect stores its birth time and life, so nothing is stepped per frame: Collect
 * works out position, size and alpha from the age at the time it is given.
 */
#include "platform/render/FlashEffects.h"

#include "platform/core/Time.h"

#include <algorithm>

namespace Engine {

namespace {
// A runaway caller (thousands of shots a frame) must not grow the list without bound.
constexpr std::size_t kMaxEffects = 512;
constexpr int kTracerPoints = 5;
} // namespace

std::vector<FlashEffects::Effect>& FlashEffects::Effects()
{
    static std::vector<Effect> effects;
    return effects;
}

void FlashEffects::AddFlash(const Vector3& at, float size, Color color, float life)
{
    // Refusing a life that is not positive, NaN included, keeps Collect's division by life valid.
    if (Effects().size() >= kMaxEffects || !(life > 0.0f)) return;
    Effects().push_back({at, at, color, size, Time::unscaledTime(), life, false});
}

void FlashEffects::AddTracer(const Vector3& from, const Vector3& to, Color color, float life)
{
    if (Effects().size() >= kMaxEffects || !(life > 0.0f)) return;
    Effects().push_back({from, to, color, 0.12f, Time::unscaledTime(), life, true});
}

void FlashEffects::Collect(float now, std::vector<ParticleBurst::Particle>& out)
{
    auto& effects = Effects();
    // Also drops effects born over a second ahead of now, as when the clock restarts.
    std::erase_if(effects, [now](const Effect& e) { return now - e.born > e.life || now < e.born - 1.0f; });
    for (const Effect& e : effects) {
        const float t = std::clamp((now - e.born) / e.life, 0.0f, 1.0f);
        if (!e.tracer) {
            Color c = e.color;
            c.a *= 1.0f - t;
            out.push_back({e.from, e.size * (0.6f + 0.8f * t), c});
            continue;
        }
        // The streak's head runs the whole way over the life; its tail follows a quarter behind.
        for (int i = 0; i < kTracerPoints; ++i) {
            // At t = 0.5 the head is at 0.625 and the last point at 0.375; the head arrives at t =
            // 0.8, the last at t = 1.
            const float along = std::clamp(t * 1.25f - 0.25f * static_cast<float>(i) / (kTracerPoints - 1), 0.0f, 1.0f);
            Color c = e.color;
            c.a *= 1.0f - static_cast<float>(i) / kTracerPoints;
            out.push_back({Vector3::Lerp(e.from, e.to, along), e.size * (1.0f - 0.12f * static_cast<float>(i)), c});
        }
    }
}

std::size_t FlashEffects::liveCount() { return Effects().size(); }
void FlashEffects::Reset() { Effects().clear(); }

} // namespace Engine
