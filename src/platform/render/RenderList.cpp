/*
 * Rebuilds the draw lists for one frame. Collect empties the previous frame's lists, then walks
 * the registries of renderers, edge effects, bursts and water surfaces, sorting mesh instances
 * into batches through BatchFor. Figures are first turned into posed parts by way of StateOf,
 * which remembers in clips_ when each animator's clip was first noticed. Batch slots outlive the
 * frame, so only the first usedBatches_ of them hold current keys.
 */
#include "platform/render/RenderList.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/EdgeEffect.h"
#include "platform/render/FlashEffects.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"

#include <cmath>

namespace Engine {

namespace {
bool Shown(const Component* c)
{
    const GameObject* go = c->gameObject();
    return go && go->activeInHierarchy() && !go->IsDestroying() && !c->IsDestroying();
}
} // namespace

RenderBatch& RenderList::BatchFor(const Mesh* mesh, bool transparent, bool unlit, bool afloat)
{
    // A linear search over the slots in use. The returned reference lasts only until the next
    // call, which may grow the vector, so callers push their instance at once.
    for (std::size_t i = 0; i < usedBatches_; ++i) {
        RenderBatch& b = batches_[i];
        if (b.mesh == mesh && b.transparent == transparent && b.unlit == unlit && b.afloat == afloat) return b;
    }
    if (usedBatches_ == batches_.size()) batches_.emplace_back();
    RenderBatch& b = batches_[usedBatches_++];
    b.mesh = mesh;
    b.transparent = transparent;
    b.unlit = unlit;
    b.afloat = afloat;
    b.instances.clear();
    return b;
}

void RenderList::Collect(float time)
{
    // Advanced before anything else because StateOf stamps clips with it. The sweep runs every 600
    // frames, so a clip last seen at frame 599 goes at frame 1200, but one seen at 600 stays until
    // 1800.
    ++frame_;
    // Forget the clips of figures that were not drawn for a while (gone, or long hidden).
    if (frame_ % 600 == 0)
        std::erase_if(clips_, [this](const auto& entry) { return frame_ - entry.second.seenFrame > 600; });
    // Spare slots are cleared too, since batches() exposes the whole vector and a leftover slot
    // must hold no instances.
    for (auto& b : batches_) b.instances.clear();
    usedBatches_ = 0;
    particles_.clear();
    water_.clear();

    // With the water at 0 and a depth of 0.2 the line is -0.2: a centre at -0.15 is afloat, one at
    // -0.3 is not.
    const float afloatLine = RenderSettings::current.waterLevel - kAfloatDepth;
    auto afloat = [afloatLine](bool transparent, const Matrix4x4& m) { return !transparent && m.GetPosition().y >= afloatLine; };
    for (const Renderer* r : Renderer::All()) {
        if (!r->isVisible()) continue;
        // isVisible has already ruled out a null material.
        const Color color = r->drawnMaterial()->color;
        const bool transparent = color.a < 0.999f;
        const Matrix4x4 world = r->transform()->localToWorldMatrix();
        if (auto* figure = dynamic_cast<const SkinnedMeshRenderer*>(r)) {
            parts_.clear();
            FigurePose::Build(StateOf(*figure, time), figure->height, parts_);
            for (const FigurePart& part : parts_) {
                Color c = part.wearsMaterial ? color : part.ownColor;
                // Parts with their own colour still take the material's alpha, so a figure fades
                // as a whole and matches the transparent flag.
                c.a = color.a;
                // Afloat is tested per part, so one figure can be split between batches at the
                // water line.
                const Matrix4x4 m = world * part.local;
                BatchFor(Mesh::BuiltIn(part.mesh).get(), transparent, false, afloat(transparent, m)).instances.push_back({m, c});
            }
            continue;
        }
        const auto* filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->mesh()) continue;
        BatchFor(filter->mesh(), transparent, false, afloat(transparent, world)).instances.push_back({world, color});
    }

    const Mesh* plane = Mesh::BuiltIn(PrimitiveType::Plane).get();
    for (const EdgeEffect* e : EdgeEffect::All()) {
        if (!Shown(e)) continue;
        // Neighbouring edges pulse out of step so a ship's outline shimmers instead of blinking.
        float phase = static_cast<float>(e->GetInstanceID() % 7) * 0.9f;
        // Pulse runs from 0 to 1. At 0.5 the alpha is scaled by 0.675 and the width by 1.2.
        float pulse = 0.5f + 0.5f * std::sin(2.0f * Mathf::PI * e->pulseSpeed * time + phase);
        Color c = e->color;
        c.a *= 0.35f + 0.65f * pulse;
        Matrix4x4 m = e->transform()->localToWorldMatrix() * Matrix4x4::Translate({0.0f, 0.03f, 0.0f}) *
                      Matrix4x4::Scale({e->length, 1.0f, e->width * (1.0f + 0.4f * pulse)});
        BatchFor(plane, true, true).instances.push_back({m, c});
    }

    for (const ParticleBurst* p : ParticleBurst::All())
        if (p->isActiveAndEnabled()) p->CollectParticles(particles_);
    // Flashes run on unscaled time, not on the time passed in.
    FlashEffects::Collect(Time::unscaledTime(), particles_);

    for (const WaterSurface* w : WaterSurface::All()) {
        if (!Shown(w)) continue;
        water_.push_back({w->transform()->localToWorldMatrix(), w->size, w->style, w->shallowColor, w->deepColor, w->waveHeight});
    }
}

std::size_t RenderList::instanceCount() const
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < usedBatches_; ++i) n += batches_[i].instances.size();
    return n;
}

FigureState RenderList::StateOf(const SkinnedMeshRenderer& figure, float time)
{
    FigureState s;
    s.time = time;
    const Animator* animator = figure.GetComponentInParent<Animator>();
    if (!animator) return s;
    s.run = animator->GetBool("Run");
    s.shoot = animator->GetBool("Shoot");

    const Animator::Call* latest = nullptr;
    const auto& history = animator->History();
    // Newest entry first, stopping at the first that matters.
    for (auto it = history.rbegin(); it != history.rend() && !latest; ++it) {
        const bool trigger = it->kind == Animator::CallKind::SetTrigger &&
                             (it->name == "Onboat" || it->name == "Fall" || it->name == "Death");
        const bool settle = it->kind == Animator::CallKind::Play && it->name == "DummyAnimation";
        if (trigger || settle) latest = &*it;
    }
    // A settling Play cancels the earlier triggers, leaving just the run and shoot flags.
    if (!latest || latest->kind == Animator::CallKind::Play) return s;

    // History entries keep their address until they age out, which makes one a clip's identity.
    Clip& clip = clips_[animator->GetInstanceID()];
    // A different entry restarts the age at zero, even if its name is the same.
    if (clip.call != latest) {
        clip.call = latest;
        clip.since = time;
    }
    clip.seenFrame = frame_;
    const float age = time - clip.since;
    // Once an Onboat clip outlasts its duration no clip field is set, and the figure returns to
    // its run and shoot cycle.
    if (latest->name == "Fall") s.fall = true;
    else if (latest->name == "Death") s.deathTime = age;
    else if (age < FigurePose::kOnboatDuration) s.onboatTime = age;
    return s;
}

} // namespace Engine
