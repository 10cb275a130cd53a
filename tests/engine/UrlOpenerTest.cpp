// Which addresses the game hands to the platform's opener: web addresses only.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/UrlOpener.h"

namespace tt {
namespace {

TEST(UrlOpenerTest, OnlyWebAddressesAreOpened) {
    const struct {
        std::string url;
        bool web;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.game", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/a#b", true},
        {"https://", false},  // no host
        {"https:///etc/passwd", false},
        {"https://?q", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.example.game", false},
        {"ftp://example.org", false},
        {"/usr/bin/xterm", false},
        {"httpsx://example.org", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},  // a space could end the address in a command line
        {"https://example.org/\n--flag", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsWebAddress(c.url), c.web) << c.url;
    // The platform opener refuses the same without reaching the platform.
    SdlUrlOpener opener;
    EXPECT_FALSE(opener.OpenUrl("file:///etc/passwd"));
}

}  // namespace
}  // namespace tt
