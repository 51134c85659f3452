/*
 * Checks how nested CanvasGroups combine for a widget below them. The fixture builds one chain,
 * canvas, outer group, inner group, icon, and the tests change the groups and then ask the static
 * CanvasGroup queries about an object in it.
 */
#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Engine::Testing {
namespace {

class CanvasGroupTest : public UiFixture {
protected:
    CanvasGroupTest()
    {
        Canvas* canvas = MakeCanvas();
        outer = MakeRect(*canvas, "Outer", Stretched())->gameObject()->AddComponent<CanvasGroup>();
        inner = MakeRect(*outer, "Inner", Stretched())->gameObject()->AddComponent<CanvasGroup>();
        icon = MakeWidget<Image>(*inner, "Icon", Centred({50, 50}));
    }

    CanvasGroup* outer = nullptr;
    CanvasGroup* inner = nullptr;
    Image* icon = nullptr;
};

TEST_F(CanvasGroupTest, AlphaMultipliesThroughNestedGroups)
{
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.4f);
    icon->SetColor({1, 1, 1, 0.5f});
    // 0.5 from outer times 0.4 from inner gives 0.2; the icon's own alpha of 0.5 then brings the
    // drawn colour to 0.1.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon->gameObject()), 0.2f);
    EXPECT_FLOAT_EQ(icon->drawColor().a, 0.1f);

    inner->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon->gameObject()), 0.4f);
    inner->SetIgnoreParentGroups(false);
    inner->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon->gameObject()), 0.5f) << "a disabled group does nothing";

    // Alpha is clamped, so 3 is stored as 1.
    outer->SetAlpha(3.0f);
    EXPECT_FLOAT_EQ(outer->alpha(), 1.0f);
}

TEST_F(CanvasGroupTest, AnyGroupAboveCanSwitchInteractionOff)
{
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(*icon->gameObject()));
    outer->SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(*icon->gameObject()));
    // Ignoring its parents cuts the inner group off from outer, which is still not interactable.
    inner->SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(*icon->gameObject()));

    // The setting works downwards: the icon below inner is affected, outer above it is not.
    inner->SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(*icon->gameObject()));
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(*outer->gameObject()));
}

} // namespace
} // namespace Engine::Testing
