/*
 * Runs a LocalizationManager inside a test engine and checks which language file it picks, what
 * its lookups return and which labels it rewrites. Most tests create labels first, then build the
 * manager from in-memory files, because choosing, loading and translating all happen while it
 * wakes. Later tests go through authored JSON and the shipped files instead. The device language
 * and SceneLocalization are shared state, so a test that depends on a language sets it before the
 * manager wakes.
 */
#include "localization/LocalizationManager.h"

#include "localization/LocalizationData.h"
#include "localization/TextResource.h"
#include "platform/content/ContentError.h"
#include "platform/content/Instantiate.h"
#include "platform/content/JsonFile.h"
#include "platform/content/Resources.h"
#include "platform/content/TemplateBuilder.h"
#include "platform/core/Debug.h"
#include "platform/core/Object.h"
#include "platform/services/Application.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Lamrik::Localization {
namespace {

using Engine::SystemLanguage;

// A language file named like the resources the game ships ("English" for Localization/English).
TextResource File(const std::string& name, std::vector<std::pair<std::string, std::string>> items)
{
    // Keys and values are pasted in without escaping, so they must not contain quotes or
    // backslashes. One pair A, B gives {"items": [{"key": "A", "value": "B"}]}, and an empty list
    // gives an empty array.
    std::string text = R"({"items": [)";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i ? ", " : "") + std::string(R"({"key": ")") + items[i].first + R"(", "value": ")" +
                items[i].second + R"("})";
    }
    return TextResource{name, "Localization/" + name + ".json", text + "]}"};
}

// Takes the expected text from the shipped file itself, so rewording a translation does not break
// the tests that compare against it. A missing key is recorded as a non-fatal failure, which is
// why a value still has to be returned.
std::string ShippedValue(const std::string& path, const std::string& key)
{
    for (const LocalizationItem& item : LocalizationData::Parse(TextResource::Load(path).text, path).items) {
        if (item.key == key) return item.value;
    }
    ADD_FAILURE() << path << " has no key " << key;
    return {};
}

class LocalizationManagerTest : public Engine::Testing::EngineFixture {
protected:

    Engine::Text* Label(const std::string& text, Engine::GameObject* parent = nullptr)
    {
        Engine::GameObject* go = Make("Label");
        if (parent) go->transform()->SetParent(parent->transform());
        auto* label = go->AddComponent<Engine::Text>();
        label->SetText(text);
        return label;
    }

    // Files must be in place before the manager wakes, as they are when a scene authors them.
    LocalizationManager* Manager(std::vector<TextResource> files)
    {
        Engine::GameObject* go = Make("Localization");
        // On an active object AddComponent would wake the manager before SetLibLang had run.
        // Activating the object last wakes it with its files present, and the tests inspect the
        // result as soon as this helper returns.
        go->SetActive(false);
        auto* manager = go->AddComponent<LocalizationManager>();
        manager->SetLibLang(std::move(files));
        go->SetActive(true);
        return manager;
    }
};

// The chosen name is compared twice: with the name of the selected file and with the text looked
// up under WHO.
struct LanguageCase {
    const char* name;
    SystemLanguage device;
    std::vector<std::string> files;
    const char* chosen;
};
void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class LocalizationLanguageChoiceTest : public LocalizationManagerTest,
                                       public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LocalizationLanguageChoiceTest, PicksTheFileNamedAfterTheDeviceLanguageElseTheFirst)
{
    const LanguageCase& c = GetParam();
    Engine::Application::SetSystemLanguage(c.device);
    std::vector<TextResource> files;
    // Each file stores its own name under WHO, so the lookup below proves that the chosen file's
    // table was loaded, not merely that Lang() points at it.
    for (const std::string& name : c.files) files.push_back(File(name, {{"WHO", name}}));
    // Capturing has to start before the manager is built, because the message checked at the end
    // is logged while it wakes.
    Engine::LogCapture log;

    LocalizationManager* manager = Manager(std::move(files));

    ASSERT_NE(manager->Lang(), nullptr);
    EXPECT_EQ(manager->Lang()->name, c.chosen);
    EXPECT_TRUE(manager->GetIsReady());
    EXPECT_EQ(manager->GetLocalizetedValue("WHO"), c.chosen);
    // The log names the device's language even when another file is used: FrenchWithoutFile loads
    // English but must still mention French.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, std::string(Engine::SystemLanguageName(c.device))));
}

// The fallback goes by position, not by language: an Unknown device with Russian listed before
// English gets Russian. A match needs the whole name in the same case, so "russian" does not serve
// a Russian device, nor "Chinese" a ChineseSimplified one.
INSTANTIATE_TEST_SUITE_P(
    Devices, LocalizationLanguageChoiceTest,
    ::testing::Values(LanguageCase{"English", SystemLanguage::English, {"English", "Russian"}, "English"},
                      LanguageCase{"Russian", SystemLanguage::Russian, {"English", "Russian"}, "Russian"},
                      LanguageCase{"FrenchWithFrenchFile", SystemLanguage::French, {"English", "French"}, "French"},
                      LanguageCase{"FrenchWithoutFile", SystemLanguage::French, {"English", "Russian"}, "English"},
                      LanguageCase{"UnknownTakesEntryZero", SystemLanguage::Unknown, {"Russian", "English"}, "Russian"},
                      LanguageCase{"NamesAreCaseSensitive", SystemLanguage::Russian, {"English", "russian"}, "English"},
                      LanguageCase{"NoPrefixMatch", SystemLanguage::ChineseSimplified, {"English", "Chinese"}, "English"}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

TEST_F(LocalizationManagerTest, LooksUpKeysExactlyAndAnswersErrorForTheRest)
{
    LocalizationManager* manager = Manager({File("English", {{"LEVEL", "Level"}, {"DEFEAT", "Defeat"}})});

    EXPECT_EQ(manager->GetLocalizetedValue("LEVEL"), "Level");
    EXPECT_EQ(manager->GetLocalizetedValue("DEFEAT"), "Defeat");
    // "level" differs from a real key only in case, and "Level" is a translation rather than a
    // key; neither may match.
    for (const char* missing : {"SURRENDER", "level", "", "Level"}) {
        EXPECT_EQ(manager->GetLocalizetedValue(missing), "Error") << missing;
    }
}

TEST_F(LocalizationManagerTest, TranslatesEveryLabelWhoseTextIsAKeyIncludingInactiveOnes)
{
    Engine::Text* caption = Label("LEVEL");
    Engine::GameObject* panel = Make("Panel");
    Engine::Text* hidden = Label("DEFEAT", panel);
    // Only the parent is switched off, after the label was attached, so the label is hidden
    // through its panel and must still be found.
    panel->SetActive(false);
    Engine::Text* name = Label("Player");
    Engine::Text* trap = Label("OOPS");

    // Built after all the labels, since the scene is translated once as the manager wakes.
    // "Player" is no key in this file and therefore keeps its text.
    LocalizationManager* manager =
        Manager({File("English", {{"LEVEL", "Level"}, {"DEFEAT", "Defeat"}, {"OOPS", "Error"}})});

    EXPECT_EQ(LocalizationManager::SceneLocalization.get(), manager);
    EXPECT_EQ(caption->text(), "Level");
    EXPECT_EQ(hidden->text(), "Defeat");
    EXPECT_EQ(name->text(), "Player");
    // A translation that reads "Error" cannot be told from a miss, so it is never applied.
    EXPECT_EQ(trap->text(), "OOPS");
}

TEST_F(LocalizationManagerTest, DuplicateKeyLeavesTheSceneUntranslatedAndSaysWhere)
{
    // Makes the file with the repeated key the chosen one. The English file would load, yet the
    // manager must not fall back to it.
    Engine::Application::SetSystemLanguage(SystemLanguage::Russian);
    Engine::Text* caption = Label("LEVEL");
    Engine::LogCapture log;

    LocalizationManager* manager = Manager(
        {File("English", {{"LEVEL", "Level"}}),
         File("Russian", {{"LEVEL", "Уровень"}, {"DEFEAT", "Поражение"}, {"LEVEL", "Уровень 2"}})});

    EXPECT_FALSE(manager->GetIsReady());
    EXPECT_EQ(caption->text(), "LEVEL");
    // DEFEAT appears once and comes before the repeat, but it is lost too: one duplicate rejects
    // the whole table, not just the offending item.
    EXPECT_EQ(manager->GetLocalizetedValue("DEFEAT"), "Error");
    // Positions count from zero, so the third item (/items/2) is reported as repeating the first
    // (/items/0).
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Localization/Russian.json: /items/2/key"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "already given at /items/0"));
}

TEST_F(LocalizationManagerTest, AFailedReloadDropsThePreviousTable)
{
    LocalizationManager* manager = Manager({File("English", {{"LEVEL", "Level"}})});
    ASSERT_TRUE(manager->GetIsReady());

    // Called directly, a bad file throws to the caller; during waking, as in the duplicate-key
    // test above, the same fault is only logged and the scene carries on.
    EXPECT_THROW(manager->LoadLocalizatedText(File("Broken", {{"LEVEL", "Level"}, {"LEVEL", "Level"}})),
                 Engine::ContentError);
    EXPECT_FALSE(manager->GetIsReady());
    EXPECT_EQ(manager->GetLocalizetedValue("LEVEL"), "Error");

    // The broken file was passed in directly and never joined the list given to SetLibLang, so
    // LoadLang returns to the English file and the manager recovers.
    manager->LoadLang();
    EXPECT_TRUE(manager->GetIsReady());
    EXPECT_EQ(manager->GetLocalizetedValue("LEVEL"), "Level");
}

TEST_F(LocalizationManagerTest, WithoutLanguageFilesEveryLookupIsError)
{
    Engine::Text* caption = Label("LEVEL");
    Engine::LogCapture log;

    // An empty list is not an exception: the manager wakes, logs the problem, and stays unready
    // with no language.
    LocalizationManager* manager = Manager({});

    EXPECT_EQ(manager->Lang(), nullptr);
    EXPECT_FALSE(manager->GetIsReady());
    EXPECT_EQ(manager->GetLocalizetedValue("LEVEL"), "Error");
    EXPECT_EQ(caption->text(), "LEVEL");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no language files"));
}

TEST_F(LocalizationManagerTest, SceneInstanceIsForgottenWithItsObject)
{
    LocalizationManager* manager = Manager({File("English", {})});
    // Without this check the final one could pass simply because the instance had never been
    // registered. A file with no items is enough to register it.
    ASSERT_EQ(LocalizationManager::SceneLocalization.get(), manager);

    Engine::Object::Destroy(manager->gameObject());
    // The reference is checked only after a step; what it holds between Destroy and Step is left
    // open.
    Step();

    EXPECT_FALSE(LocalizationManager::SceneLocalization);
}

TEST_F(LocalizationManagerTest, AuthoredSceneIsTranslatedWithTheShippedFiles)
{
    Engine::Application::SetSystemLanguage(SystemLanguage::Russian);
    // The manager comes first in the file: every label of the scene exists before it wakes.
    const auto doc = Engine::JsonFile::Parse(R"({"objects": [
        {"name": "Localization", "components": [{"type": "Lamrik.Localization.LocalizationManager",
                                                  "_libLang": ["Localization/English", "Localization/Russian"]}]},
        {"name": "Canvas", "children": [
            {"name": "Caption", "components": [{"type": "Text", "text": "LEVEL"}]},
            {"name": "Score", "active": false, "children": [
                {"name": "Title", "components": [{"type": "Text", "text": "STAGECLEAR"}]}]}]}]})",
                                             "<scene>");

    const auto roots = Engine::TemplateBuilder::BuildScene(doc, "<scene>");

    // Roots come back in document order: 0 is the manager's object, 1 the canvas.
    ASSERT_EQ(roots.size(), 2u);
    const LocalizationManager* manager = roots[0]->GetComponent<LocalizationManager>();
    ASSERT_TRUE(manager->GetIsReady());
    EXPECT_EQ(manager->Lang()->name, "Russian");
    EXPECT_EQ(roots[1]->transform()->Find("Caption")->gameObject()->GetComponent<Engine::Text>()->text(),
              ShippedValue("Localization/Russian", "LEVEL"));
    // Title sits under the inactive Score object, so this covers hidden labels for authored scenes
    // as well.
    EXPECT_EQ(roots[1]->transform()->Find("Score/Title")->gameObject()->GetComponent<Engine::Text>()->text(),
              ShippedValue("Localization/Russian", "STAGECLEAR"));
}

TEST_F(LocalizationManagerTest, AuthoredPathWithoutAFileIsRefusedWhenTheTemplateLoads)
{
    // Registering the template lies outside the try block: the refusal is expected from
    // Instantiate, and an exception here would fail the test.
    const auto prefab = Engine::Resources::AddTemplate("Tests/Localization", R"({"name": "Localization",
        "components": [{"type": "Lamrik.Localization.LocalizationManager",
                        "_libLang": ["Localization/English", "Localization/Klingon"]}]})");
    try {
        Engine::Instantiate(prefab);
        FAIL() << "a missing language file was accepted";
    } catch (const Engine::ContentError& e) {
        // The first path resolves to a shipped file, so the error must point at the second entry,
        // index 1.
        EXPECT_EQ(e.Where(), "/components/0/_libLang/1");
        EXPECT_NE(e.Reason().find("Localization/Klingon"), std::string::npos) << e.what();
    }
}

// Every shipped language loads and carries the same keys, among them those the code asks for.
TEST_F(LocalizationManagerTest, ShippedFilesLoadWithTheSameKeys)
{
    // Starts with no files and loads each one by hand, so the device language plays no part.
    LocalizationManager* manager = Manager({});
    std::set<std::string> englishKeys;
    for (const char* path : {"Localization/English", "Localization/Russian"}) {
        const TextResource file = TextResource::Load(path);
        manager->LoadLocalizatedText(file);
        ASSERT_TRUE(manager->GetIsReady()) << path;
        std::set<std::string> keys;
        for (const LocalizationItem& item : LocalizationData::Parse(file.text, file.file).items) {
            // A set would hide a repeated key, but LoadLocalizatedText above has already thrown if
            // there was one.
            keys.insert(item.key);
            EXPECT_FALSE(item.value.empty()) << path << " " << item.key;
        }
        // English must stay first in the list: its pass fills the reference set and compares it
        // with itself, and only the next pass compares two languages.
        if (englishKeys.empty()) englishKeys = keys;
        EXPECT_EQ(keys, englishKeys) << path;
        for (const char* key : {"LEVEL", "STAGECLEAR", "DEFEAT", "SURRENDER"}) {
            // "Error" is also the answer for a miss, so a shipped translation with exactly that
            // text would fail here.
            EXPECT_NE(manager->GetLocalizetedValue(key), "Error") << path << " " << key;
        }
    }
}

} // namespace
} // namespace Lamrik::Localization
