// Names and values from data reach log lines through quotedText(): each must stay one readable line,
// recognisably the text it came from.
#include "platform/text.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/reflection.h"

namespace engine {
namespace {

using namespace std::string_literals;

TEST(QuotedText, EscapesWhatWouldBreakALine) {
    struct Case {
        const char* what;
        std::string text, shown;
    } cases[] = {
        {"plain", "Coin", "\"Coin\""},
        {"empty", "", "\"\""},
        {"quotes", "say \"hi\"", "\"say \\\"hi\\\"\""},
        {"backslash", "C:\\games", "\"C:\\\\games\""},
        {"newline and tab", "a\nb\tc", "\"a\\x0ab\\x09c\""},
        {"carriage return, escape, DEL", "\r\x1b[2J\x7f", "\"\\x0d\\x1b[2J\\x7f\""},
        {"a NUL inside", "a\0b"s, "\"a\\x00b\""},
        {"UTF-8 passes whole", "caf\xc3\xa9", "\"caf\xc3\xa9\""},
    };
    for (const Case& c : cases) EXPECT_EQ(quotedText(c.text), c.shown) << c.what;
}

TEST(QuotedText, CutsLongTextWithoutSplittingACharacter) {
    EXPECT_EQ(quotedText(std::string(1000, 'x')), "\"" + std::string(kQuotedLimit, 'x') + "...\"");
    EXPECT_EQ(quotedText("abcdef", 3), "\"abc...\"");
    EXPECT_EQ(quotedText("abc", 3), "\"abc\"");
    // The limit falls inside the two bytes of "é": the whole character goes.
    EXPECT_EQ(quotedText("ab\xc3\xa9z", 3), "\"ab...\"");
    // Escapes are counted as the bytes they stand for, so a line of control bytes stays bounded.
    EXPECT_EQ(quotedText(std::string(10, '\n'), 2), "\"\\x0a\\x0a...\"");
}

TEST(QuotedText, AStringArgumentInACallMessageIsEscaped) {
    // What a bad call's log line shows of a string argument from a script or an animation event.
    EXPECT_EQ(describeArg(Arg{"two\nlines \"x\""s}), "\"two\\x0alines \\\"x\\\"\"");
}

} // namespace
} // namespace engine
