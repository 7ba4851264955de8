#include <gtest/gtest.h>

#include "text/ansi.h"

namespace parlo {
namespace {

TEST(AnsiText, LowerCasesAsTheCodePageDoes) {
    EXPECT_EQ(LowerAnsi(std::string_view("HeLLo !TOP5")), "hello !top5");
    // Accented capitals of the page, and bytes that have no lower case.
    EXPECT_EQ(LowerAnsi(std::string_view("\xC0\xC9\xD6\xDE\x8A\x8C\x8E\x9F")),
              "\xE0\xE9\xF6\xFE\x9A\x9C\x9E\xFF");
    EXPECT_EQ(LowerAnsi(std::string_view("\xD7\xDF\x95\x80")), "\xD7\xDF\x95\x80");
}

TEST(AnsiText, ConvertsUtf8BothWays) {
    const std::string ansi = "\x95\x95\x95 Caf\xE9 \x80 \x93quoted\x94";
    const std::string utf8 = "\u2022\u2022\u2022 Caf\u00e9 \u20ac \u201cquoted\u201d";
    EXPECT_EQ(AnsiToUtf8(ansi), utf8);
    EXPECT_EQ(Utf8ToAnsi(utf8), ansi);
}

TEST(AnsiText, UnmappableOrMalformedUtf8BecomesQuestionMark) {
    EXPECT_EQ(Utf8ToAnsi("snow \u2603 man"), "snow ? man");
    EXPECT_EQ(Utf8ToAnsi("emoji \U0001F600!"), "emoji ?!");
    EXPECT_EQ(Utf8ToAnsi("bad \xC3"), "bad ?");
    EXPECT_EQ(Utf8ToAnsi("bad \xFF\xFE x"), "bad ?? x");
}

// Only the shortest form of a scalar value decodes: "/" written long is not "/".
TEST(AnsiText, OverlongFormsSurrogatesAndCodePointsPastTheLastAreMalformed) {
    struct Case {
        const char* utf8;
        const char* ansi;
    } cases[] = {
        {"\xC0\xAF", "?"},                  // "/" in two bytes
        {"\xE0\x80\xAF", "?"},              // in three
        {"\xF0\x80\x80\xAF", "?"},          // in four
        {"\xC1\xBF", "?"},                  // "~" in two bytes
        {"\xC0\x80", "?"},                  // NUL in two bytes
        {"\xE0\x9F\xBF", "?"},              // U+07FF in three bytes
        {"\xED\xA0\x80", "?"},              // a high surrogate
        {"\xED\xBF\xBF", "?"},              // a low surrogate
        {"\xF4\x90\x80\x80", "?"},          // U+110000
        {"\xF7\xBF\xBF\xBF", "?"},          // U+1FFFFF
        {"a\xC0\xAF\xC0\xAF" "b", "a??b"},
        {"\xC2\xA9 \xE2\x82\xAC", "\xA9 \x80"},  // shortest forms still decode
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
}

TEST(AnsiText, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

TEST(AnsiText, ReplaceAll) {
    struct Case {
        std::string text, from, to, expected;
    } cases[] = {
        {"a~b~~c", "~", " ", "a b  c"},
        {"B? ob? ", "? ", " ", "B ob "},
        {"none", "x", "y", "none"},
        {"aaa", "aa", "a", "aa"},
        {"", "~", " ", ""},
    };
    for (auto& c : cases) {
        std::string text = c.text;
        ReplaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

}  // namespace
}  // namespace parlo
