#include "ui/HelpCues.h"

#include "core/Ship.h"
#include "platform/camera/Camera.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/services/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "units/Unit.h"

#include <algorithm>

namespace Velk::UI {

namespace {
// Units just off screen keep their cue, so it does not pop in late as they come into view.
constexpr float kMargin = 0.05f;
// The cue's own height as a share of the screen's, on the 1080 x 1920 canvas.
constexpr float kTopRoom = 70.0f / 1920.0f;
} // namespace

bool HelpCues::IsNeutral(const Units::Unit& unit)
{
    if (unit.IsInit() || unit.Healty() <= 0.0f) return false;
    return unit.GetComponentInParent<Core::Ship>() == nullptr;
}

Engine::GameObject* HelpCues::Cue(std::size_t index)
{
    while (index < _cues.size() && !_cues[index]) _cues.erase(_cues.begin() + static_cast<std::ptrdiff_t>(index));
    if (index < _cues.size()) return _cues[index].get();
    if (!_prefab) {
        if (!_warned) Engine::Debug::LogError("HelpCues on " + gameObject()->name + " has no cue template (_prefab)");
        _warned = true;
        return nullptr;
    }
    Engine::GameObject* cue = Engine::Instantiate(_prefab, transform());
    _cues.emplace_back(cue);
    return cue;
}

Units::Unit* HelpCues::UnitOf(std::size_t slot, Engine::GameObject& go)
{
    if (_known.size() <= slot) _known.resize(slot + 1);
    KnownUnit& known = _known[slot];
    // Components are only ever added behind the others, so a unit that is still on the object
    // and not being destroyed is still the first live one GetComponent would find.
    if (known.object == &go && known.id == go.GetInstanceID())
        if (Units::Unit* unit = known.unit.get(); unit != nullptr && !unit->IsDestroying() && unit->gameObject() == &go)
            return unit;
    Units::Unit* unit = go.GetComponent<Units::Unit>();
    known = {&go, go.GetInstanceID(), Engine::Ref<Units::Unit>(unit)};
    return unit;
}

void HelpCues::LateUpdate()
{
    _cued.clear();
    // The cues are for the eye only.
    if (!Engine::Application::presentsFrames()) return;
    const Engine::Camera* camera = Engine::Camera::main();
    std::size_t shown = 0;
    if (camera != nullptr) {
        const std::vector<Engine::GameObject*> tagged = Engine::GameObject::FindGameObjectsWithTag(kUnitTag);
        for (std::size_t slot = 0; slot < tagged.size(); ++slot) {
            Units::Unit* unit = UnitOf(slot, *tagged[slot]);
            if (unit == nullptr || !IsNeutral(*unit)) continue;
            const Engine::Vector3 feet = camera->WorldToViewportPoint(unit->WorldPosition());
            if (feet.z <= 0.0f || feet.x < -kMargin || feet.x > 1.0f + kMargin || feet.y < -kMargin || feet.y > 1.0f + kMargin) continue;
            Engine::Vector3 viewport = camera->WorldToViewportPoint(unit->WorldPosition() + Engine::Vector3(0.0f, kAbove, 0.0f));
            // A castaway at the top edge keeps its cue on screen, just below the edge.
            viewport.y = std::min(viewport.y, 1.0f - kTopRoom);
            Engine::GameObject* cue = Cue(shown);
            if (cue == nullptr) break;
            if (auto* rect = cue->GetComponent<Engine::RectTransform>())
                rect->SetAnchoredPosition({(viewport.x - 0.5f) * Engine::Canvas::kReferenceWidth, (viewport.y - 0.5f) * Engine::Canvas::kReferenceHeight});
            cue->SetActive(true);
            _cued.emplace_back(unit);
            ++shown;
        }
    }
    for (std::size_t i = shown; i < _cues.size(); ++i)
        if (Engine::GameObject* cue = _cues[i].get()) cue->SetActive(false);
}

Engine::GameObject* HelpCues::CueOf(const Units::Unit& unit) const
{
    for (std::size_t i = 0; i < _cued.size() && i < _cues.size(); ++i)
        if (_cued[i].get() == &unit) return _cues[i].get();
    return nullptr;
}

void HelpCues::AuthoredFields(Engine::ComponentFields<HelpCues>& fields)
{
    fields.Field("_prefab", &HelpCues::_prefab);
}

} // namespace Velk::UI

FLOTSAM_COMPONENT(Velk::UI::HelpCues, "Velk.UI.HelpCues", [](auto& f) { Velk::UI::HelpCues::AuthoredFields(f); });
