/*
 * Checks ParseKeySequence, which turns a key string into KeyToken values, and EscapeKeys, which
 * quotes text so it parses back to one literal token per code point. The tests cover literal
 * characters, braced key names in any letter case, the % and + prefixes that set alt and shift on
 * the next token, ~ as Enter, braced special characters, strings the parser refuses, and bytes
 * that are not valid UTF-8.
 */
#include <gtest/gtest.h>

#include "platform/key_sequence.h"
#include "text/utf8.h"

namespace parlo {
namespace {

// A literal token: no named key, the code point as given, every other field left at KeyToken's
// defaults.
KeyToken Char(char32_t c) { return KeyToken{NamedKey::None, c}; }

TEST(KeySequence, ParsesLiteralsNamedKeysAndModifiers) {
    // Traced: h, i, {Enter}, %{F4} as F4 with alt, +a as a with shift, ~ as Enter, then {+}, {{},
    // {}} and {~} as the bare characters.
    const auto tokens = ParseKeySequence("hi{Enter}%{F4}+a~{+}{{}{}}{~}");
    ASSERT_TRUE(tokens);
    KeyToken alt_f4{NamedKey::F4};
    alt_f4.alt = true;
    KeyToken shift_a = Char('a');
    shift_a.shift = true;
    const std::vector<KeyToken> expected = {Char('h'), Char('i'), KeyToken{NamedKey::Enter},
                                            alt_f4,    shift_a,   KeyToken{NamedKey::Enter},
                                            Char('+'), Char('{'), Char('}'),
                                            Char('~')};
    EXPECT_EQ(*tokens, expected);
}

TEST(KeySequence, RejectsMalformedSequences) {
    for (const char* bad : {"{Enter", "{}", "{NoSuchKey}", "abc+", "(x)", "a]", "}"}) {
        EXPECT_FALSE(ParseKeySequence(bad)) << bad;
    }
}

TEST(KeySequence, NamedKeysIgnoreLetterCase) {
    const auto tokens = ParseKeySequence("{ENTER}{enter}");
    ASSERT_TRUE(tokens);
    EXPECT_EQ(tokens->size(), 2u);
    EXPECT_EQ((*tokens)[1].key, NamedKey::Enter);
}

// The escaper and the parser proven against each other: every character, alone and in
// company, types exactly itself, whatever its script.
TEST(KeySequence, EscapedTextTypesLiterally) {
    std::vector<std::string> texts = {"", "plain text", "~~~", "{Enter}", "%{F4}", "+^%~(){}[]",
                                      "a)b(c]d[e", "50% off + tax ^_^ {wink}",
                                      "\u0418\u0432\u0430\u043D~ {\u6771\u4EAC} +\U0001F600 e\u0301"};
    std::string every_ascii;
    // Bytes 1 to 127, NUL left out, so every ASCII sign and control character passes through the
    // escaper.
    for (int b = 1; b < 128; ++b) every_ascii += static_cast<char>(b);
    texts.push_back(every_ascii);
    for (const std::string& text : texts) {
        const auto tokens = ParseKeySequence(EscapeKeys(text));
        ASSERT_TRUE(tokens) << text;
        std::vector<KeyToken> expected;
        for (std::size_t i = 0; i < text.size(); i += DecodeUtf8(text, i).length) {
            expected.push_back(Char(DecodeUtf8(text, i).code_point));
        }
        EXPECT_EQ(*tokens, expected) << text;
    }
}

TEST(KeySequence, OneCodePointInBracesAndMalformedBytes) {
    // The trailing 0xFF is not valid UTF-8 and becomes kReplacementCharacter instead of failing
    // the parse.
    const auto tokens = ParseKeySequence("{\u00E9}{\U0001F600}\xFF");
    ASSERT_TRUE(tokens);
    EXPECT_EQ(*tokens, (std::vector<KeyToken>{Char(0xE9), Char(0x1F600), Char(kReplacementCharacter)}));
    EXPECT_FALSE(ParseKeySequence("{e\u0301}"));  // two code points are no key name
}

}  // namespace
}  // namespace parlo
