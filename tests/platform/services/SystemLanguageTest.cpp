/*
 * Checks how a language is derived from locale strings, from command line text and from the
 * environment. Tables of cases drive the locale and environment tests, while single tests cover
 * the names and their parsing. The conversions treat unrecognised input differently: reading a
 * locale gives Unknown, whereas parsing gives no value, so a caller can tell that the text was not
 * accepted.
 */
#include "platform/services/SystemLanguage.h"

#include "EnvironmentGuard.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct LocaleCase {
    const char* locale;
    SystemLanguage expected;
};

class LanguageFromLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageFromLocaleTest, MapsTheLanguagePart)
{
    EXPECT_EQ(LanguageFromLocale(GetParam().locale), GetParam().expected) << GetParam().locale;
}

// The territory matters only for Chinese, where zh_CN and zh_TW differ and a bare zh stays
// general. Encoding and modifier are ignored, as in de_DE@euro. C, POSIX and the empty string
// count as English, while "eng" is Unknown, so a code is not matched by its first two letters.
INSTANTIATE_TEST_SUITE_P(Locales, LanguageFromLocaleTest,
    ::testing::Values(LocaleCase{"ru_RU.UTF-8", SystemLanguage::Russian}, LocaleCase{"en_US", SystemLanguage::English},
        LocaleCase{"de_DE@euro", SystemLanguage::German}, LocaleCase{"pt_BR.utf8", SystemLanguage::Portuguese},
        LocaleCase{"uk_UA.UTF-8", SystemLanguage::Ukrainian}, LocaleCase{"tr", SystemLanguage::Turkish},
        LocaleCase{"nb_NO.UTF-8", SystemLanguage::Norwegian}, LocaleCase{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        LocaleCase{"zh_TW.UTF-8", SystemLanguage::ChineseTraditional}, LocaleCase{"zh", SystemLanguage::Chinese},
        LocaleCase{"C", SystemLanguage::English}, LocaleCase{"C.UTF-8", SystemLanguage::English},
        LocaleCase{"POSIX", SystemLanguage::English}, LocaleCase{"", SystemLanguage::English},
        LocaleCase{"xx_YY.UTF-8", SystemLanguage::Unknown}, LocaleCase{"eng", SystemLanguage::Unknown}));

TEST(SystemLanguageTest, NamesAreTheEnumeratorNames)
{
    EXPECT_EQ(SystemLanguageName(SystemLanguage::English), "English");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::Russian), "Russian");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::Unknown), "Unknown");
    // Every language's name parses back to it: the table has no gaps or copy errors.
    for (int i = 0; i < static_cast<int>(SystemLanguage::Unknown); ++i) {
        // Relies on the enumerators running from 0 without gaps up to Unknown. Unknown itself is
        // left out because its name does not parse back.
        auto language = static_cast<SystemLanguage>(i);
        EXPECT_EQ(ParseSystemLanguage(SystemLanguageName(language)), language) << SystemLanguageName(language);
    }
}

TEST(SystemLanguageTest, CommandLineAcceptsNamesAndLocalesOnly)
{
    // Names match in any letter case, and text that is not a name is tried as a locale, with or
    // without a territory.
    EXPECT_EQ(ParseSystemLanguage("russian"), SystemLanguage::Russian);
    EXPECT_EQ(ParseSystemLanguage("FRENCH"), SystemLanguage::French);
    EXPECT_EQ(ParseSystemLanguage("ja_JP.UTF-8"), SystemLanguage::Japanese);
    EXPECT_EQ(ParseSystemLanguage("ko"), SystemLanguage::Korean);
    EXPECT_EQ(ParseSystemLanguage("Klingon"), std::nullopt);
    // "Unknown" is a valid enumerator name but not a language one can ask for. The empty string is
    // refused too, although as a locale it means English.
    EXPECT_EQ(ParseSystemLanguage("Unknown"), std::nullopt);
    EXPECT_EQ(ParseSystemLanguage(""), std::nullopt);
}

// The three variables in order of priority. A null pointer and an empty string are separate cases,
// but both must let the next variable decide.
struct EnvironmentCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    SystemLanguage expected;
};

class LanguageFromEnvironmentTest : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(LanguageFromEnvironmentTest, FirstSetVariableWins)
{
    // Environment variables are shared by the whole process, so the guard is told about all four
    // before the first one is changed.
    Testing::EnvironmentGuard guard({"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"});
    // LANGUAGE is not part of the cases; clearing it keeps a value from the machine running the
    // tests out of the result.
    Testing::EnvironmentGuard::Set("LANGUAGE", nullptr);
    Testing::EnvironmentGuard::Set("LC_ALL", GetParam().lcAll);
    Testing::EnvironmentGuard::Set("LC_MESSAGES", GetParam().lcMessages);
    Testing::EnvironmentGuard::Set("LANG", GetParam().lang);
    EXPECT_EQ(LanguageFromEnvironment(), GetParam().expected);
}

// The first two rows differ only in LC_ALL: with it set the result is Russian, without it
// LC_MESSAGES gives German. The third row has two empty variables and falls through to LANG, and
// with nothing set the answer is English.
INSTANTIATE_TEST_SUITE_P(Variables, LanguageFromEnvironmentTest,
    ::testing::Values(EnvironmentCase{"ru_RU.UTF-8", "de_DE", "fr_FR", SystemLanguage::Russian},
        EnvironmentCase{nullptr, "de_DE", "fr_FR", SystemLanguage::German},
        EnvironmentCase{"", "", "fr_FR.UTF-8", SystemLanguage::French},
        EnvironmentCase{nullptr, nullptr, "C", SystemLanguage::English},
        EnvironmentCase{nullptr, nullptr, nullptr, SystemLanguage::English}));

} // namespace
} // namespace Engine
