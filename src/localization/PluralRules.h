#pragma once

#include <string_view>

namespace Lamrik::Localization {

// Which grammatical form a count takes, by the CLDR categories for whole numbers.
enum class PluralCategory { One, Few, Many, Other };

// The plural rule of a language, by the name its file carries ("English", "Russian", ...).
//
// Convention for language files: a text that shows a number is given once per form its language
// has, under the key followed by a dot and the category: "POINTS.one", "POINTS.few",
// "POINTS.many", "POINTS.other". Its value holds "{0}" where the number goes. English and the
// languages without a rule below use "one" (exactly 1) and "other"; French uses "one" (0 and 1)
// and "other"; Russian, Ukrainian and Belarusian use "one" (1, 21, 31..., not 11), "few" (2-4,
// 22-24..., not 12-14) and "many" (everything else). A missing form falls back to ".other",
// then to the plain key, so a file may give a word once when its language does not inflect it.
class PluralRules {
public:
    PluralRules() = delete;

    static PluralCategory Category(std::string_view languageName, long long count);
    // "one", "few", "many", "other".
    static std::string_view Suffix(PluralCategory category);
};

} // namespace Lamrik::Localization
