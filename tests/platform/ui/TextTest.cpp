/*
 * Checks what the Text component adds around rich text parsing: runs in the label's own colour, a
 * switch that turns markup off, fields read from a template and a rectangle of its own.
 */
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
    // An ASSERT, because the next line indexes into the runs.
    ASSERT_EQ(score->Runs().size(), 2u);
    EXPECT_EQ(score->Runs()[0].color, Color::white());
    EXPECT_EQ(score->PlainText(), "4+1");

    score->SetSupportRichText(false);
    // With the switch off, the same text must come back as one literal run, so the earlier parse
    // may not linger.
    EXPECT_EQ(score->Runs(), (std::vector<TextRun>{{"4<color=#FC880C>+1</color>", Color::white()}}));
    EXPECT_EQ(score->PlainText(), score->text());
}

TEST_F(TextTest, AuthoredFieldsAreRead)
{
    GameObject* root = BuildUi(R"({"name": "Title", "components": [
        {"type": "Text", "text": "STAGECLEAR", "fontSize": 64, "alignment": "MiddleCenter",
         "color": "#FC880C", "raycastTarget": false}]})");
    auto* title = root->GetComponent<Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "STAGECLEAR");
    EXPECT_EQ(title->fontSize(), 64);
    EXPECT_EQ(title->alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(title->color(), Color(252 / 255.0f, 136 / 255.0f, 12 / 255.0f, 1.0f));
    EXPECT_FALSE(title->raycastTarget());
    // The template lists no RectTransform, so the label has to obtain one.
    EXPECT_NE(title->rectTransform(), nullptr);
}

TEST_F(TextTest, CodeBuiltLabelGetsARectangle)
{
    Text* label = Make("Label")->AddComponent<Text>();
    EXPECT_NE(label->rectTransform(), nullptr);
    label->SetFontSize(0);
    // Font sizes have a floor of 1.
    EXPECT_EQ(label->fontSize(), 1);
}

} // namespace
} // namespace Engine::Testing
