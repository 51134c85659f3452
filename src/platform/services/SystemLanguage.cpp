/*
 * Turns locale strings, language names and environment variables into SystemLanguage values. One
 * table supplies both the names and the language codes, and lookups scan it from the top.
 * LanguageFromLocale does the actual locale parsing; ParseSystemLanguage tries names first and
 * then falls back to it, and LanguagesFromEnvironment applies it to each requested entry.
 */
#include "platform/services/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

namespace Engine {
namespace {

// One row of the table. An empty `codes` means that no code leads to the language through the
// table.
struct LanguageInfo {
    SystemLanguage language;
    std::string_view name;
    std::string_view codes;  // ISO 639 codes, space-separated
};

// The array size must match the number of rows: a missing row would be filled with zeros, which
// reads as Afrikaans with an empty name. Where a language has several codes, such as "he iw", any
// of them selects it.
constexpr std::array<LanguageInfo, 44> Languages = {{
    {SystemLanguage::Afrikaans, "Afrikaans", "af"},
    {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Basque, "Basque", "eu"},
    {SystemLanguage::Belarusian, "Belarusian", "be"},
    {SystemLanguage::Bulgarian, "Bulgarian", "bg"},
    {SystemLanguage::Catalan, "Catalan", "ca"},
    {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::Czech, "Czech", "cs"},
    {SystemLanguage::Danish, "Danish", "da"},
    {SystemLanguage::Dutch, "Dutch", "nl"},
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Estonian, "Estonian", "et"},
    {SystemLanguage::Faroese, "Faroese", "fo"},
    {SystemLanguage::Finnish, "Finnish", "fi"},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Greek, "Greek", "el"},
    {SystemLanguage::Hebrew, "Hebrew", "he iw"},
    {SystemLanguage::Hungarian, "Hungarian", "hu"},
    {SystemLanguage::Icelandic, "Icelandic", "is"},
    {SystemLanguage::Indonesian, "Indonesian", "id in"},
    {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Latvian, "Latvian", "lv"},
    {SystemLanguage::Lithuanian, "Lithuanian", "lt"},
    {SystemLanguage::Norwegian, "Norwegian", "no nb nn"},
    {SystemLanguage::Polish, "Polish", "pl"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Romanian, "Romanian", "ro"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::SerboCroatian, "SerboCroatian", "sh sr hr bs"},
    {SystemLanguage::Slovak, "Slovak", "sk"},
    {SystemLanguage::Slovenian, "Slovenian", "sl"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Swedish, "Swedish", "sv"},
    {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", ""},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", ""},
    {SystemLanguage::Hindi, "Hindi", "hi"},
    {SystemLanguage::Unknown, "Unknown", ""},
}};

// The cast to unsigned char is required because std::tolower is undefined for negative values,
// which bytes above 0x7f can be.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Compares whole codes, not substrings. For "no nb nn" and "nb" it drops "no " and then matches,
// while "n" matches nothing. An empty list or an empty code gives false.
bool HasCode(std::string_view codes, std::string_view code)
{
    while (!codes.empty()) {
        std::size_t space = codes.find(' ');
        if (codes.substr(0, space) == code) return true;
        if (space == std::string_view::npos) break;
        codes.remove_prefix(space + 1);
    }
    return false;
}

} // namespace

std::string_view SystemLanguageName(SystemLanguage language)
{
    for (const LanguageInfo& info : Languages) {
        if (info.language == language) return info.name;
    }
    return "Unknown";
}

// For "pt_BR.UTF-8" the base is "pt_BR", the language "pt" and the territory "br", which only
// Chinese looks at.
SystemLanguage LanguageFromLocale(std::string_view locale)
{
    // language[_territory][.codeset][@modifier]
    std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    // Runs after the codeset is cut off, so "C.UTF-8" is English too.
    if (base.empty() || base == "C" || base == "POSIX") return SystemLanguage::English;
    // A hyphen is accepted as well as an underscore, so "zh-Hans" works like "zh_CN".
    std::size_t underscore = base.find_first_of("_-");
    std::string language = Lower(base.substr(0, underscore));
    std::string territory = underscore == std::string_view::npos ? std::string() : Lower(base.substr(underscore + 1));

    // Handled ahead of the table, whose single "zh" row cannot tell the two scripts apart. A
    // missing or different territory gives plain Chinese.
    if (language == "zh") {
        if (territory == "cn" || territory == "sg" || territory == "hans") return SystemLanguage::ChineseSimplified;
        if (territory == "tw" || territory == "hk" || territory == "mo" || territory == "hant") {
            return SystemLanguage::ChineseTraditional;
        }
        return SystemLanguage::Chinese;
    }
    for (const LanguageInfo& info : Languages) {
        if (HasCode(info.codes, language)) return info.language;
    }
    return SystemLanguage::Unknown;
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view nameOrLocale)
{
    std::string lower = Lower(nameOrLocale);
    for (const LanguageInfo& info : Languages) {
        // The name "Unknown" is skipped here and is no locale either, so it ends as nullopt.
        if (Lower(info.name) == lower && info.language != SystemLanguage::Unknown) return info.language;
    }
    // Needed because LanguageFromLocale would take an empty string for English.
    if (nameOrLocale.empty()) return std::nullopt;
    SystemLanguage fromLocale = LanguageFromLocale(nameOrLocale);
    if (fromLocale == SystemLanguage::Unknown) return std::nullopt;
    return fromLocale;
}

std::vector<SystemLanguage> LanguagesFromEnvironment()
{
    std::string_view locale;
    // A variable that is set but empty counts as unset, so the next one is tried. With none set,
    // `locale` stays empty.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    std::vector<SystemLanguage> wanted;
    const char* list = std::getenv("LANGUAGE");
    if (list && *list && !base.empty() && base != "C" && base != "POSIX") {
        std::string_view rest(list);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view entry = rest.substr(0, colon);
            if (!entry.empty()) {
                const SystemLanguage language = LanguageFromLocale(entry);
                // Keeps the first place of each language: "pt_BR:pt:en" gives Portuguese once,
                // then English.
                if (language != SystemLanguage::Unknown && std::find(wanted.begin(), wanted.end(), language) == wanted.end())
                    wanted.push_back(language);
            }
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    // Added even when it is Unknown, which keeps the list from ever being empty. An empty locale
    // adds English.
    const SystemLanguage fromLocale = LanguageFromLocale(locale);
    if (std::find(wanted.begin(), wanted.end(), fromLocale) == wanted.end()) wanted.push_back(fromLocale);
    return wanted;
}

// front() relies on the list holding at least one entry.
SystemLanguage LanguageFromEnvironment() { return LanguagesFromEnvironment().front(); }

} // namespace Engine
