#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

// The device language, with the engine's usual names; localization matches language files
// against SystemLanguageName.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

// "English", "Russian", ..., "Unknown".
std::string_view SystemLanguageName(SystemLanguage language);

// For --lang: a language name ("Russian", any case) or a locale ("ru", "ru_RU.UTF-8").
// Nothing when it names no language we know.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view nameOrLocale);

// A POSIX locale such as "ru_RU.UTF-8", "de_DE@euro" or "pt_BR". "C", "POSIX" and an empty
// locale mean English (the untranslated program); a language we do not know is Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);

// The languages the environment asks for, most wanted first, as gettext reads them: the
// colon-separated LANGUAGE list (entries we do not know are skipped), then the locale of the
// first set of LC_ALL, LC_MESSAGES, LANG. LANGUAGE is ignored while that locale is "C", "POSIX"
// or unset, which stand for the untranslated program (English). Never empty.
std::vector<SystemLanguage> LanguagesFromEnvironment();

// The most wanted of LanguagesFromEnvironment.
SystemLanguage LanguageFromEnvironment();

} // namespace Engine
