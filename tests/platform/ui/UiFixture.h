#pragma once

#include "support/EngineFixture.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/camera/Screen.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/input/Input.h"

#include <string>

namespace Engine::Testing {

// A headless engine with a portrait screen, no press or focus left over, and helpers to lay out
// rectangles on a canvas.
class UiFixture : public EngineFixture {
public:
    struct Layout {
        Vector2 anchorMin{0.5f, 0.5f};
        Vector2 anchorMax{0.5f, 0.5f};
        Vector2 pivot{0.5f, 0.5f};
        Vector2 sizeDelta{100.0f, 100.0f};
        Vector2 anchoredPosition{0.0f, 0.0f};
    };

protected:

    static Layout Stretched(Vector2 sizeDelta = {0.0f, 0.0f}) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, sizeDelta, {0, 0}}; }
    static Layout Centred(Vector2 size, Vector2 at = {0, 0}) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, at}; }

    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0)
    {
        GameObject* go = Make(name);
        go->AddComponent<RectTransform>();
        Canvas* c = go->AddComponent<Canvas>();
        c->SetSortingOrder(sortingOrder);
        return c;
    }

    // A child object with a rectangle laid out as given.
    RectTransform* MakeRect(Component& parent, const std::string& name, const Layout& layout)
    {
        GameObject* go = Make(name);
        go->transform()->SetParent(parent.transform(), false);
        auto* r = go->AddComponent<RectTransform>();
        r->SetAnchorMin(layout.anchorMin);
        r->SetAnchorMax(layout.anchorMax);
        r->SetPivot(layout.pivot);
        r->SetSizeDelta(layout.sizeDelta);
        r->SetAnchoredPosition(layout.anchoredPosition);
        return r;
    }

    template <class W>
    W* MakeWidget(Component& parent, const std::string& name, const Layout& layout)
    {
        return MakeRect(parent, name, layout)->gameObject()->template AddComponent<W>();
    }

    // Builds a UI tree from template text, as screens are authored.
    static GameObject* BuildUi(std::string_view json) { return Instantiate(Resources::AddTemplate("Test/Ui", json)); }

    static void Click(Vector2 at)
    {
        EventSystem::PointerDown(at);
        EventSystem::PointerUp(at);
    }
    // Screen positions run into thousands of pixels; exact float equality is too strict for them.
    static ::testing::AssertionResult Near(Vector2 actual, Vector2 expected, float tolerance = 1e-3f)
    {
        if (Vector2::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
    }
    // The screen centre of a widget's rectangle.
    static Vector2 CentreOf(const Component& c) { return c.GetComponent<RectTransform>()->ScreenRect().center(); }
};

} // namespace Engine::Testing
