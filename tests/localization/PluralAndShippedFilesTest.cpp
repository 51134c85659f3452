// Plural forms, filled patterns, the desktop's language list, and the three language files the
// game ships: complete, alike, and covering every text the game scene and the code show.
#include "localization/LocalizationData.h"
#include "localization/LocalizationManager.h"
#include "localization/PluralRules.h"
#include "localization/TextResource.h"
#include "platform/content/JsonFile.h"
#include "platform/services/Application.h"
#include "platform/services/SystemLanguage.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Lamrik::Localization {
namespace {

using Engine::SystemLanguage;

// Names double as file names under Localization/ and as the language argument of
// PluralRules::Category, so the spelling has to suit both.
const char* const kShipped[] = {"English", "Russian", "French"};

TEST(PluralRulesTest, EachLanguageTakesItsOwnFormForACount)
{
    struct Case {
        const char* language;
        long long count;
        PluralCategory expected;
    };
    // Russian goes by the last digits, with 11 to 14 as exceptions: 21 ends in 1 and takes One,
    // but 11 and 111 take Many; 22 takes Few, but 12 takes Many. The sign does not count, so -3 is
    // treated like 3. Zero shows how languages differ: Other in English, One in French, Many in
    // Russian.
    const Case cases[] = {
        {"English", 0, PluralCategory::Other}, {"English", 1, PluralCategory::One}, {"English", 2, PluralCategory::Other},
        {"English", 11, PluralCategory::Other}, {"German", 1, PluralCategory::One},
        {"French", 0, PluralCategory::One},    {"French", 1, PluralCategory::One},  {"French", 2, PluralCategory::Other},
        {"Russian", 1, PluralCategory::One},   {"Russian", 21, PluralCategory::One}, {"Russian", 101, PluralCategory::One},
        {"Russian", 11, PluralCategory::Many}, {"Russian", 111, PluralCategory::Many}, {"Russian", 2, PluralCategory::Few},
        {"Russian", 4, PluralCategory::Few},   {"Russian", 22, PluralCategory::Few}, {"Russian", 12, PluralCategory::Many},
        {"Russian", 14, PluralCategory::Many}, {"Russian", 5, PluralCategory::Many}, {"Russian", 0, PluralCategory::Many},
        {"Russian", -3, PluralCategory::Few},  {"Ukrainian", 3, PluralCategory::Few},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PluralRules::Category(c.language, c.count), c.expected) << c.language << " " << c.count;
}

class PluralLookupTest : public Engine::Testing::EngineFixture {
protected:
    // Takes the items as raw JSON, without the surrounding brackets, so a test can write plural
    // keys directly.
    LocalizationManager* Manager(const std::string& name, const std::string& items)
    {
        Engine::GameObject* go = Make("Localization");
        go->SetActive(false);
        auto* manager = go->AddComponent<LocalizationManager>();
        manager->SetLibLang({TextResource{name, "Localization/" + name + ".json", R"({"items": [)" + items + "]}"}});
        // The name must be one that ParseSystemLanguage knows, because the result is dereferenced
        // unchecked. The language is set before activation, since the manager chooses its file as
        // it wakes.
        Engine::Application::SetSystemLanguage(*Engine::ParseSystemLanguage(name));
        go->SetActive(true);
        return manager;
    }
};

// A count is turned into a form, and the lookup tries key.form, then key.other, then the bare key.
// For example, 23 is Few in Russian, so FISH.few gives "23 рыбы"; 2 is also Few, but COINS has no
// such entry and takes COINS.other; KM has neither and uses its plain entry.
TEST_F(PluralLookupTest, TheFormFallsBackToOtherThenToThePlainKey)
{
    LocalizationManager* ru = Manager("Russian", R"({"key": "FISH.one", "value": "{0} рыба"}, {"key": "FISH.few", "value": "{0} рыбы"},
        {"key": "FISH.many", "value": "{0} рыб"}, {"key": "COINS.other", "value": "{0} монет"}, {"key": "KM", "value": "{0} км"})");
    EXPECT_EQ(ru->GetLocalizetedPlural("FISH", 1), "1 рыба");
    EXPECT_EQ(ru->GetLocalizetedPlural("FISH", 23), "23 рыбы");
    EXPECT_EQ(ru->GetLocalizetedPlural("FISH", 12), "12 рыб");
    EXPECT_EQ(ru->GetLocalizetedPlural("COINS", 2), "2 монет") << "a missing form takes .other";
    EXPECT_EQ(ru->GetLocalizetedPlural("KM", 5), "5 км") << "a word given once serves every count";
    EXPECT_EQ(ru->GetLocalizetedPlural("NOPE", 5), "Error");
    // Called without a manager, yet it answers from the Russian table loaded above. Its miss
    // differs from GetLocalizetedPlural: the key and the count instead of "Error".
    EXPECT_EQ(LocalizationManager::Plural("FISH", 3), "3 рыбы");
    EXPECT_EQ(LocalizationManager::Plural("NOPE", 3), "NOPE 3") << "code shows the key rather than a bare Error";
}

TEST(FillTest, ReplacesNumberedPlaceholdersOnly)
{
    EXPECT_EQ(LocalizationManager::Fill("{0} {1}", {"Level", "3"}), "Level 3");
    // Arguments are chosen by number, not by order of appearance, and may be used more than once.
    EXPECT_EQ(LocalizationManager::Fill("{1}-{0}-{1}", {"a", "b"}), "b-a-b");
    // {2} is a well-formed placeholder, but only argument 0 was given, so it is left alone like
    // the malformed braces.
    EXPECT_EQ(LocalizationManager::Fill("{2} {x} {} {", {"a"}), "{2} {x} {} {") << "unknown braces stay as they are";
    EXPECT_EQ(LocalizationManager::Fill("", {"a"}), "");
}

// Sets the variables for one case and puts them back afterwards.
class LocaleVariables {
public:
    LocaleVariables()
    {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            // The value is copied because the pointer from getenv may stop being valid once the
            // environment changes. An empty optional records that the variable was unset, which
            // differs from being set to an empty text.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            // Every case starts with all four variables unset, so the machine running the tests
            // cannot influence the result, not even through LC_MESSAGES, which no case sets.
            unsetenv(name);
        }
    }
    ~LocaleVariables()
    {
        for (const auto& [name, value] : saved_) value ? (void)setenv(name, value->c_str(), 1) : (void)unsetenv(name);
    }
    // Null removes the variable, so a case table can say "not set" without a separate flag.
    static void Set(const char* name, const char* value) { value ? (void)setenv(name, value, 1) : (void)unsetenv(name); }

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(LanguagesFromEnvironmentTest, FollowsTheLanguageListAsGettextDoes)
{
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lang;
        std::vector<SystemLanguage> expected;
    };
    // The languages in LANGUAGE come first and the locale's own language is added at the end:
    // "fr:de" with en_US gives French, German, English. Unknown codes are skipped and repeats
    // merged, so "xx:ru_RU:ru" yields Russian once. LANGUAGE is ignored when the locale is C,
    // POSIX or unset, leaving English. LC_ALL outranks LANG, which is why POSIX wins over de_DE.
    const Case cases[] = {
        {"fr:de", nullptr, "en_US.UTF-8", {SystemLanguage::French, SystemLanguage::German, SystemLanguage::English}},
        {"xx:ru_RU:ru", nullptr, "de_DE", {SystemLanguage::Russian, SystemLanguage::German}},
        {"fr", nullptr, "C", {SystemLanguage::English}},
        {"fr", nullptr, nullptr, {SystemLanguage::English}},
        {"fr", "POSIX", "de_DE", {SystemLanguage::English}},
        {"", "ru_RU.UTF-8", "de_DE", {SystemLanguage::Russian}},
        {nullptr, nullptr, "fr_CA", {SystemLanguage::French}},
    };
    for (const Case& c : cases) {
        // The null checks are needed because appending a null char pointer to a std::string is
        // undefined.
        SCOPED_TRACE(std::string("LANGUAGE=") + (c.language ? c.language : "(unset)") + " LANG=" + (c.lang ? c.lang : "(unset)"));
        // Created anew for each case, so nothing set by one case reaches the next.
        LocaleVariables guard;
        LocaleVariables::Set("LANGUAGE", c.language);
        LocaleVariables::Set("LC_ALL", c.lcAll);
        LocaleVariables::Set("LANG", c.lang);
        EXPECT_EQ(Engine::LanguagesFromEnvironment(), c.expected);
        // The single-language call must agree with the head of the list, so every case needs at
        // least one expected language.
        EXPECT_EQ(Engine::LanguageFromEnvironment(), c.expected.front());
    }
}

class LanguageListChoiceTest : public Engine::Testing::EngineFixture {};

TEST_F(LanguageListChoiceTest, TheFirstWantedLanguageWithAFileWins)
{
    LocaleVariables guard;
    LocaleVariables::Set("LANGUAGE", "de:fr:ru");
    LocaleVariables::Set("LANG", "de_DE.UTF-8");
    // Comes after the variables are set and before the manager wakes, so that the choice below
    // follows them.
    Engine::Application::Reset();
    Engine::GameObject* go = Make("Localization");
    go->SetActive(false);
    auto* manager = go->AddComponent<LocalizationManager>();
    std::vector<TextResource> files;
    // Russian is listed before French, yet French must win: the order of LANGUAGE decides, not the
    // order of the files. Only the choice is tested, so the files need no items.
    for (const char* name : {"English", "Russian", "French"}) files.push_back({name, name, std::string(R"({"items": []})")});
    manager->SetLibLang(std::move(files));
    go->SetActive(true);
    ASSERT_NE(manager->Lang(), nullptr);
    EXPECT_EQ(manager->Lang()->name, "French") << "there is no German file; French comes next in LANGUAGE";
    Engine::Application::Reset();
}

std::map<std::string, std::string> Table(const std::string& language)
{
    const std::string path = "Localization/" + language;
    std::map<std::string, std::string> table;
    for (const LocalizationItem& item : LocalizationData::Parse(TextResource::Load(path).text, path).items) {
        // emplace refuses a key that is already there and keeps the first value, so its result
        // exposes a duplicate that the map alone would hide.
        EXPECT_TRUE(table.emplace(item.key, item.value).second) << language << ": " << item.key << " twice";
    }
    return table;
}

// Every label text of the game scene and of the templates it builds from.
void CollectTexts(const nlohmann::json& node, std::set<std::string>& out)
{
    if (node.is_object()) {
        // Only nodes whose type is "Text" contribute; a text member on any other component is
        // passed over. The set keeps one copy of a label used in several places.
        if (node.value("type", "") == "Text" && node.contains("text") && node["text"].is_string()) out.insert(node["text"].get<std::string>());
        // The walk goes into every member whatever its name, so labels are found at any depth of
        // children and components.
        for (const auto& [key, value] : node.items()) CollectTexts(value, out);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectTexts(value, out);
    }
}

class ShippedLanguageFilesTest : public Engine::Testing::EngineFixture {};

TEST_F(ShippedLanguageFilesTest, AllThreeHoldTheSameKeysEachTranslated)
{
    const auto english = Table("English");
    // Stops here if English is empty; the later comparisons would otherwise have little to compare
    // against.
    ASSERT_FALSE(english.empty());
    for (const char* language : kShipped) {
        SCOPED_TRACE(language);
        const auto table = Table(language);
        std::set<std::string> keys, englishKeys;
        for (const auto& [k, v] : table) {
            keys.insert(k);
            EXPECT_FALSE(v.empty()) << k;
            // A pattern keeps its placeholder in every language.
            if (english.count(k) && english.at(k).find("{0}") != std::string::npos) {
                EXPECT_NE(v.find("{0}"), std::string::npos) << k;
            }
        }
        for (const auto& [k, v] : english) englishKeys.insert(k);
        EXPECT_EQ(keys, englishKeys);
    }
    // Russian words differ from the English ones: the file is not a copy.
    const auto russian = Table("Russian");
    // at() throws if PLAY is missing from either file, which also fails the test.
    EXPECT_NE(russian.at("PLAY"), english.at("PLAY"));
}

TEST_F(ShippedLanguageFilesTest, EveryKeyTheGameShowsIsInEveryFile)
{
    const std::filesystem::path content = std::filesystem::path(FLOTSAM_SOURCE_DIR) / "content";
    std::set<std::string> labels;
    std::ifstream scene(content / "scenes/Game.json");
    // If the scene file cannot be opened, parse throws on the empty input, so the test fails
    // rather than passing with no labels to check.
    CollectTexts(nlohmann::json::parse(scene), labels);
    // Keys asked for by code: the captions, the score menu, the distance labels.
    std::vector<std::string> asked = {"LEVEL", "STAGECLEAR", "DEFEAT", "SURRENDER", "DISTANCE"};
    const auto english = Table("English");
    for (const char* language : kShipped) {
        SCOPED_TRACE(language);
        const auto table = Table(language);
        for (const std::string& text : labels) {
            // Upper-case words are keys; anything else (digits, empty labels) is shown as it is.
            const bool isKey = !text.empty() && text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_") == std::string::npos;
            // One character outside A to Z and underscore makes a label plain text: "LEVEL" is
            // checked, while "Level" or "LEVEL2" would be skipped.
            if (isKey) {
                EXPECT_TRUE(table.count(text)) << "label key " << text;
            }
        }
        for (const std::string& key : asked) EXPECT_TRUE(table.count(key)) << key;
        // Every form the language's rule can pick for the stage count shown on the start screen.
        for (int n = 0; n <= 5; ++n) {
            const std::string form = "STAGESCLEARED." + std::string(PluralRules::Suffix(PluralRules::Category(language, n)));
            // Accepting .other mirrors the fallback in the lookup. A bare STAGESCLEARED entry does
            // not count here, although GetLocalizetedPlural would accept one.
            EXPECT_TRUE(table.count(form) || table.count("STAGESCLEARED.other")) << form;
        }
    }
}

} // namespace
} // namespace Lamrik::Localization
