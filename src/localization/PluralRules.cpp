/*
 * Sorts a count into a plural category by language name and gives the key suffix for that
 * category. The sign is dropped first, so -1 takes the same form as 1.
 */
#include "localization/PluralRules.h"

namespace Lamrik::Localization {

PluralCategory PluralRules::Category(std::string_view languageName, long long count)
{
    const long long n = count < 0 ? -count : count;
    if (languageName == "Russian" || languageName == "Ukrainian" || languageName == "Belarusian") {
        const long long last = n % 10, lastTwo = n % 100;
        if (last == 1 && lastTwo != 11) return PluralCategory::One;
        // 22 has last 2 and lastTwo 22, so it is Few. 12 fails the lastTwo test here and 111 fails
        // the one above, so both end up as Many.
        if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return PluralCategory::Few;
        return PluralCategory::Many;
    }
    if (languageName == "French") return n <= 1 ? PluralCategory::One : PluralCategory::Other;
    return n == 1 ? PluralCategory::One : PluralCategory::Other;
}

std::string_view PluralRules::Suffix(PluralCategory category)
{
    switch (category) {
    case PluralCategory::One: return "one";
    case PluralCategory::Few: return "few";
    case PluralCategory::Many: return "many";
    case PluralCategory::Other: break;
    }
    return "other";
}

} // namespace Lamrik::Localization
