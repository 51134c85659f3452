/*
 * Checks which strings UrlOpener::IsWebAddress accepts as web addresses and what it says about
 * those it refuses. One test loops over good addresses; a parameterised one takes each bad address
 * with a fragment of the expected reason. Nothing here opens an address.
 */
#include "platform/services/UrlOpener.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(UrlOpenerTest, PlainWebAddressesPass)
{
    // These cover an upper-case scheme, a user and port, and brackets and semicolons in the path.
    for (const char* url : {"http://example.com", "https://example.com/privacy?lang=en&v=2#top",
             "HTTPS://Example.com/a%20b", "https://user@host.example:8443/p/(x)/;y",
             "https://play.example/store/apps/details?id=com.example.raft"}) {
        std::string reason;
        EXPECT_TRUE(UrlOpener::IsWebAddress(url, reason)) << url << ": " << reason;
    }
}

// The address is a std::string because one case holds a zero byte, which a plain C string would
// end at.
struct BadAddress {
    std::string url;
    const char* reason;
};

class UrlOpenerBadAddressTest : public ::testing::TestWithParam<BadAddress> {};

TEST_P(UrlOpenerBadAddressTest, IsRefusedWithAReason)
{
    std::string reason;
    EXPECT_FALSE(UrlOpener::IsWebAddress(GetParam().url, reason));
    // Matching a fragment leaves the rest of the wording free to change.
    EXPECT_NE(reason.find(GetParam().reason), std::string::npos) << reason;
}

// With several faults the expected reason shows which one is reported: "$(touch y)" is refused for
// its space. The length 22 counts 20 characters up to the slash, the zero byte and the x.
INSTANTIATE_TEST_SUITE_P(Addresses, UrlOpenerBadAddressTest,
    ::testing::Values(BadAddress{"javascript:alert(1)", "only http"}, BadAddress{"file:///etc/passwd", "only http"},
        BadAddress{"ftp://example.com", "only http"}, BadAddress{"; rm -rf ~", "only http"},
        BadAddress{"", "only http"}, BadAddress{"-https://example.com", "only http"},
        BadAddress{"https://x/$(touch y)", "whitespace"}, BadAddress{"https://example.com/\nrm", "whitespace"},
        BadAddress{"https://example.com; rm -rf /", "whitespace"}, BadAddress{"https://exa\tmple.com", "whitespace"},
        BadAddress{std::string("https://example.com/\0x", 22), "control"},
        BadAddress{"https://x/`touch y`", "percent-encoded"}, BadAddress{"https://x/\"q\"", "percent-encoded"},
        BadAddress{"https://x/a|b", "percent-encoded"}, BadAddress{"https://x/\\..", "percent-encoded"},
        BadAddress{"https://пример.рф", "percent-encoded"}, BadAddress{"http://", "no host"},
        BadAddress{"https:///path", "no host"}, BadAddress{"https://" + std::string(5000, 'a'), "longer"}));

} // namespace
} // namespace Engine
