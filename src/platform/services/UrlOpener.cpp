/*
 * Checks a web address and hands it to an external program in a child process, without waiting for
 * it. Open validates the address, spawns the program and records the child in a list shared by the
 * whole process. ReapFinished later collects exit statuses and drops finished entries; Open calls
 * it first, so finished children do not pile up between calls.
 */
#include "platform/services/UrlOpener.h"

#include "platform/core/Debug.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace Engine {
namespace {

// A started child that has not been collected yet; the address is kept for the warning about a
// failed exit.
struct Spawned {
    pid_t pid;
    std::string url;
};

std::vector<Spawned>& Children()
{
    static std::vector<Spawned> children;
    return children;
}

// `prefix` must be lower case, since only `text` is folded. Just A to Z are folded, whatever the
// locale.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// RFC 3986 characters: unreserved, reserved and the percent sign of escapes.
bool IsAddressCharacter(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

} // namespace

bool UrlOpener::IsWebAddress(std::string_view url, std::string& reason)
{
    std::size_t schemeLength = StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
    if (schemeLength == 0) {
        reason = "only http:// and https:// addresses can be opened";
        return false;
    }
    if (url.size() > MaxLength) {
        reason = "the address is longer than " + std::to_string(MaxLength) + " characters";
        return false;
    }
    for (char c : url) {
        if (!IsAddressCharacter(c)) {
            unsigned char byte = static_cast<unsigned char>(c);
            reason = byte <= 0x20 || byte == 0x7f ? "the address contains whitespace or a control character"
                                                  : "the address contains a character that must be percent-encoded";
            return false;
        }
    }
    std::string_view host = url.substr(schemeLength);
    host = host.substr(0, host.find_first_of("/?#"));
    if (host.empty() || host.front() == '@' || host.front() == ':') {
        reason = "the address has no host";
        return false;
    }
    return true;
}

bool UrlOpener::Open(const std::string& url)
{
    ReapFinished(false);
    std::string reason;
    if (!IsWebAddress(url, reason)) {
        std::string shown;
        // Only the first 80 bytes are logged, with control characters replaced so that they cannot
        // break up the log line.
        for (char c : url.substr(0, 80)) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
        Debug::LogError("Open URL refused (" + reason + "): \"" + shown + (url.size() > 80 ? "...\"" : "\""));
        return false;
    }

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The browser should not inherit the game's blocked or ignored signals.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Without these flags the mask and the default set above would be ignored.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // argv needs writable strings, hence the copies. No shell is involved, so '&' or '$' in the
    // address reaches the program unchanged.
    std::string program = Program;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, Program, nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    // posix_spawnp returns the error number itself, so `rc` and not errno goes to strerror.
    if (rc != 0) {
        Debug::LogError(std::string("Open URL: cannot start ") + Program + " (" + std::strerror(rc)
            + "); install xdg-utils or open " + url + " by hand");
        return false;
    }
    Children().push_back({pid, url});
    return true;
}

// With `wait` true this blocks until every recorded child has ended; otherwise it collects only
// those already finished.
void UrlOpener::ReapFinished(bool wait)
{
    auto& children = Children();
    for (auto it = children.begin(); it != children.end();) {
        int status = 0;
        pid_t done;
        do {
            done = ::waitpid(it->pid, &status, wait ? 0 : WNOHANG);
        } while (done < 0 && errno == EINTR);
        // Zero comes only with WNOHANG and means that the child is still running.
        if (done == 0) {
            ++it;
            continue;
        }
        if (done == it->pid && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            Debug::LogWarning(std::string(Program) + " exited with status " + std::to_string(WEXITSTATUS(status))
                + " for " + it->url + "; is a web browser set up?");
        }
        // Also reached when waitpid fails, so a child that can no longer be waited for does not
        // stay in the list.
        it = children.erase(it);
    }
}

// Counts recorded children, including any that have ended since the last ReapFinished.
std::size_t UrlOpener::Running() { return Children().size(); }

} // namespace Engine
