#include "platform/ui/PressCommand.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/services/ConsoleCommand.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

#include <stdexcept>
#include <string_view>
#include <vector>

namespace Engine {

namespace {

std::vector<std::string_view> SplitPath(std::string_view path)
{
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// The object's own name and its ancestors' end with the parts, leaf last.
bool EndsWithPath(const GameObject& go, const std::vector<std::string_view>& parts)
{
    const Transform* at = go.transform();
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        if (at == nullptr || at->gameObject()->name != *part) return false;
        at = at->parent();
    }
    return true;
}

// Whether any active button or toggle is named by the path: when none is, no lookup can succeed
// (success needs exactly one matching object, holding one), and that is told from the few
// widgets instead of every object in the scene.
bool AnyControlMatches(const std::vector<std::string_view>& parts)
{
    const Scene& scene = Scene::Active();
    for (const Selectable* widget : Selectable::Existing()) {
        if (widget->IsDestroying()) continue;
        const GameObject* go = widget->gameObject();
        if (go == nullptr || &go->scene() != &scene || !go->activeInHierarchy() || go->IsDestroying()) continue;
        if (!EndsWithPath(*go, parts)) continue;
        if (go->GetComponent<Button>() != nullptr || go->GetComponent<Toggle>() != nullptr) return true;
    }
    return false;
}

Selectable* FindControl(const std::string& path, std::string* reason)
{
    const std::vector<std::string_view> parts = SplitPath(path);
    // Only a caller that wants no reason may skip the full search: the reasons count every
    // matching object.
    if (reason == nullptr && !AnyControlMatches(parts)) return nullptr;
    std::vector<GameObject*> found;
    for (auto& object : Scene::Active().objects())
        if (object->activeInHierarchy() && !object->IsDestroying() && EndsWithPath(*object, parts)) found.push_back(object.get());
    auto fail = [&](const std::string& why) -> Selectable* {
        if (reason) *reason = why;
        return nullptr;
    };
    if (found.empty()) return fail("no active object \"" + path + "\" in the scene");
    if (found.size() > 1)
        return fail(std::to_string(found.size()) + " active objects match \"" + path + "\"; name a parent too (Parent/" + path + ")");
    Selectable* control = found.front()->GetComponent<Button>();
    if (control == nullptr) control = found.front()->GetComponent<Toggle>();
    if (control == nullptr) return fail("\"" + path + "\" has no button or toggle");
    if (!control->IsInteractable()) return fail("\"" + path + "\" is not interactable now");
    return control;
}

const ConsoleCommand pressCommand("ui.press", "Click the button (or flip the toggle) of an active object by name",
                                  std::function<void(const std::string&)>(&PressCommand::Press));

} // namespace

void PressCommand::Press(const std::string& path)
{
    std::string reason;
    Selectable* control = FindControl(path, &reason);
    if (control == nullptr) throw std::runtime_error(reason);
    if (auto* button = dynamic_cast<Button*>(control)) button->Press();
    else control->OnPointerClick(Vector2::zero());
}

bool PressCommand::CanPress(const std::string& path)
{
    return FindControl(path, nullptr) != nullptr;
}

} // namespace Engine
