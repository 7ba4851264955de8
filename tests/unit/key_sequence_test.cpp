#include <gtest/gtest.h>

#include "platform/key_sequence.h"

namespace parlo {
namespace {

KeyToken Char(char c) { return KeyToken{NamedKey::None, c}; }

TEST(KeySequence, ParsesLiteralsNamedKeysAndModifiers) {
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

// The escaper and the parser proven against each other: every byte, alone and in company,
// types exactly itself.
TEST(KeySequence, EscapedTextTypesLiterally) {
    std::vector<std::string> texts = {"", "plain text", "~~~", "{Enter}", "%{F4}", "+^%~(){}[]",
                                      "a)b(c]d[e", "50% off + tax ^_^ {wink}"};
    std::string every_byte;
    for (int b = 1; b < 256; ++b) every_byte += static_cast<char>(b);
    texts.push_back(every_byte);
    for (const std::string& text : texts) {
        const auto tokens = ParseKeySequence(EscapeKeys(text));
        ASSERT_TRUE(tokens) << text;
        ASSERT_EQ(tokens->size(), text.size()) << text;
        for (std::size_t i = 0; i < text.size(); ++i) {
            EXPECT_EQ((*tokens)[i], Char(text[i])) << text << " at " << i;
        }
    }
}

}  // namespace
}  // namespace parlo
