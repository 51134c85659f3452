#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Strict UTF-8 check run over a whole file before the JSON parser sees it, so that a bad byte is
// reported by its offset instead of as a puzzling syntax error. Strict means what RFC 3629 allows
// and nothing more: no overlong forms, no UTF-16 surrogates (U+D800..U+DFFF), nothing above
// U+10FFFF, no stray continuation bytes, no sequence cut short.
class Utf8Validator {
public:
    struct Fault {
        std::size_t Offset = 0;  // byte offset of the first byte of the bad sequence
        std::string Reason;      // e.g. "overlong encoding 0xC0 0xAF"
    };

    static std::optional<Fault> FindFault(std::string_view bytes);
};

} // namespace Engine
