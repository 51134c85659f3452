#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Hands a web address to the desktop's browser through `xdg-open`. The program is started
// directly with the address as its only argument, never through a shell, and only plain
// http(s) addresses are let through: whatever reaches xdg-open may end up in another
// program's command line, so nothing unusual does.
class UrlOpener {
public:
    static constexpr const char* Program = "xdg-open";
    static constexpr std::size_t MaxLength = 4096;

    // http:// or https:// followed by a host, made only of the characters an address may
    // contain (no whitespace, control characters, quotes, backslashes or non-ASCII bytes).
    // On false, `reason` says what is wrong.
    static bool IsWebAddress(std::string_view url, std::string& reason);

    // Starts the opener; false (logged) when the address is refused or the start fails.
    static bool Open(const std::string& url);

    // Collects openers that have ended, so none lingers as a zombie; `wait` blocks until
    // every one has ended. Called by Open and from the frame loop.
    static void ReapFinished(bool wait);
    static std::size_t Running();
};

} // namespace Engine
