#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/ParticleBurst.h"

#include <vector>

namespace Engine {

// Light effects of a fraction of a second that need no scene object: muzzle flashes, tracers and
// hit flashes. Adding one creates nothing in the scene and draws nothing from the random
// source, so a run plays the same with effects or without. They are drawn as particles: a flash
// is one glowing point that swells and fades, a tracer a short streak of points that travels
// from its start to its end over its life. Ages run on unscaled time.
class FlashEffects {
public:
    static void AddFlash(const Vector3& at, float size, Color color, float life);
    static void AddTracer(const Vector3& from, const Vector3& to, Color color, float life);

    // The live effects at `now` (unscaled seconds) as particles, appended to out; drops the dead.
    static void Collect(float now, std::vector<ParticleBurst::Particle>& out);
    static std::size_t liveCount();
    static void Reset();

private:
    struct Effect {
        Vector3 from;
        Vector3 to;
        Color color;
        float size = 0.0f;
        float born = 0.0f;
        float life = 0.0f;
        bool tracer = false;
    };
    static std::vector<Effect>& Effects();
};

} // namespace Engine
