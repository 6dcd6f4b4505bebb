// The rule both link openers (the desktop's and the browser's) apply before an address leaves the
// game: web pages only.
#include "platform/backends/web_address.h"

#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WebAddress, OnlyWebPagesReachTheSystemsOpener) {
    struct Case {
        std::string url;
        bool opens;
    } cases[] = {
        {"https://example.org/game", true},
        {"http://127.0.0.1:8000/", true},
        {"HTTPS://Example.org", true}, // schemes are case-blind
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"steam://run/1", false},
        {"ftp://example.org", false},
        {"/home/player/file.html", false},
        {"", false},
        {"http://", false},             // no host
        {"https:///etc/passwd", false}, // no host, a path
        {"http:example.org", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nfile:///etc/passwd", false},
        {"https://example.org/\x7f", false},
        {"httpsx://example.org", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isWebAddress(c.url), c.opens) << "\"" << c.url << "\"";
}

} // namespace
} // namespace engine
