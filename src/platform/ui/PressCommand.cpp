#include "platform/ui/PressCommand.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/services/ConsoleCommand.h"
#include "platform/ui/Button.h"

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

Button* FindButton(const std::string& path, std::string* reason)
{
    const std::vector<std::string_view> parts = SplitPath(path);
    std::vector<GameObject*> found;
    for (auto& object : Scene::Active().objects())
        if (object->activeInHierarchy() && !object->IsDestroying() && EndsWithPath(*object, parts)) found.push_back(object.get());
    auto fail = [&](const std::string& why) -> Button* {
        if (reason) *reason = why;
        return nullptr;
    };
    if (found.empty()) return fail("no active object \"" + path + "\" in the scene");
    if (found.size() > 1)
        return fail(std::to_string(found.size()) + " active objects match \"" + path + "\"; name a parent too (Parent/" + path + ")");
    Button* button = found.front()->GetComponent<Button>();
    if (button == nullptr) return fail("\"" + path + "\" has no button");
    if (!button->interactable() || !button->isActiveAndEnabled()) return fail("\"" + path + "\" is not interactable now");
    return button;
}

const ConsoleCommand pressCommand("ui.press", "Click the button of an active object by name",
                                  std::function<void(const std::string&)>(&PressCommand::Press));

} // namespace

void PressCommand::Press(const std::string& path)
{
    std::string reason;
    Button* button = FindButton(path, &reason);
    if (button == nullptr) throw std::runtime_error(reason);
    button->Press();
}

bool PressCommand::CanPress(const std::string& path)
{
    return FindButton(path, nullptr) != nullptr;
}

} // namespace Engine
