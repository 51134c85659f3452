#include "UiFixture.h"

#include "platform/ui/Text.h"

namespace Engine::Testing {
namespace {

class TextTest : public UiFixture {};

TEST_F(TextTest, RunsUseTheLabelColourAndHonourTheRichTextSwitch)
{
    Text* score = MakeWidget<Text>(*MakeCanvas(), "SizeText", Stretched());
    score->SetColor(Color::white());
    score->SetText("4<color=#FC880C>+1</color>");
    ASSERT_EQ(score->Runs().size(), 2u);
    EXPECT_EQ(score->Runs()[0].color, Color::white());
    EXPECT_EQ(score->PlainText(), "4+1");

    score->SetSupportRichText(false);
    EXPECT_EQ(score->Runs(), (std::vector<TextRun>{{"4<color=#FC880C>+1</color>", Color::white()}}));
    EXPECT_EQ(score->PlainText(), score->text());
}

TEST_F(TextTest, CodeBuiltLabelGetsARectangle)
{
    Text* label = Make("Label")->AddComponent<Text>();
    EXPECT_NE(label->rectTransform(), nullptr);
    label->SetFontSize(0);
    EXPECT_EQ(label->fontSize(), 1);
}

} // namespace
} // namespace Engine::Testing
