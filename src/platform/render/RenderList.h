#pragma once

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/FigurePose.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/WaterSurface.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

class Mesh;
class SkinnedMeshRenderer;

struct RenderInstance {
    Matrix4x4 model;
    Color color;
};

// Every visible instance of one mesh that shares a blend mode: one instanced draw call.
struct RenderBatch {
    const Mesh* mesh = nullptr;
    bool transparent = false;
    bool unlit = false;
    // Opaque things whose centre is at the water line or above (decks, borders, crew on deck, the
    // upper half of a swimmer): drawn over the water surface and never faded by it. What sinks
    // below kAfloatDepth leaves these batches and fades into the sea.
    bool afloat = false;
    std::vector<RenderInstance> instances;
};

struct WaterDraw {
    Matrix4x4 model;
    float size = 0.0f;
    WaterStyle style = WaterStyle::Plain;
    Color shallowColor;
    Color deepColor;
    float waveHeight = 0.0f;
};

// What one frame draws, gathered from the scene's renderers without touching the GPU: meshes
// grouped into instance batches (opaque first, in first-seen order), figures broken into their
// parts, open-edge strips, particles and water. Vectors are kept between frames so collecting
// allocates nothing once the scene is steady.
class RenderList {
public:
    // How far under the water line an opaque instance's centre may be and still count as afloat.
    static constexpr float kAfloatDepth = 0.2f;

    // `time` drives the edge pulse and the figures' cycles.
    void Collect(float time);

    const std::vector<RenderBatch>& batches() const { return batches_; }
    const std::vector<ParticleBurst::Particle>& particles() const { return particles_; }
    const std::vector<WaterDraw>& water() const { return water_; }
    std::size_t instanceCount() const;

    // How a figure reads its Animator (on its object or the nearest ancestor with one): the bools
    // "Run" and "Shoot" as they are; of the triggers "Onboat", "Fall", "Death" and the state
    // "DummyAnimation" (a fall's end), the most recent one asked for decides the clip, timed from
    // the first frame this list saw it.
    FigureState StateOf(const SkinnedMeshRenderer& figure, float time);

private:
    RenderBatch& BatchFor(const Mesh* mesh, bool transparent, bool unlit, bool afloat = false);

    std::vector<RenderBatch> batches_;
    std::size_t usedBatches_ = 0;
    std::vector<ParticleBurst::Particle> particles_;
    std::vector<WaterDraw> water_;
    std::vector<FigurePart> parts_;

    struct Clip {
        const void* call = nullptr;  // the animator call that started it
        float since = 0.0f;
        std::uint64_t seenFrame = 0;
    };
    std::unordered_map<std::int64_t, Clip> clips_;
    std::uint64_t frame_ = 0;
};

} // namespace Engine
