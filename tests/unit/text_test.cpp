#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "text/characters.h"
#include "text/unicode_tables.h"
#include "text/utf8.h"

namespace parlo {
namespace {

// A man, a woman, a girl and a boy joined by ZWJs: one character of 25 bytes.
constexpr const char* kFamily = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";

// Names and texts in several scripts, as players write them.
TEST(Text, LowerCasesEveryScriptThatHasCase) {
    struct Case {
        std::string text, lower;
    } cases[] = {
        {"HeLLo !TOP5", "hello !top5"},
        {"\u00C0\u00C9\u00D6\u00DE \u0152\u0178 \u00D7\u00DF",
         "\u00E0\u00E9\u00F6\u00FE \u0153\u00FF \u00D7\u00DF"},
        {"\u0141\u00D3D\u0179 \u010C\u0158 \u0130\u015E",
         "\u0142\u00F3d\u017A \u010D\u0159 i\u015F"},  // Polish, Czech, Turkish
        {"\u039F\u0394\u03A5\u03A3\u03A3\u0395\u03A5\u03A3 \u03C2",
         "\u03BF\u03B4\u03C5\u03C3\u03C3\u03B5\u03C5\u03C3 \u03C2"},
        {"\u0418\u0412\u0410\u041D \u0401\u0416", "\u0438\u0432\u0430\u043D \u0451\u0436"},
        {"\u0531\u0532 \u10A0 \u1E9E \u212A",
         "\u0561\u0562 \u2D00 \u00DF k"},  // Armenian, Georgian, capital sharp s, Kelvin
        {"\U00010400\U00010401", "\U00010428\U00010429"},  // Deseret: four bytes each way
        {"\u6771\u4EAC \U0001F600 E\u0301",
         "\u6771\u4EAC \U0001F600 e\u0301"},  // CJK and emoji have no case
        {"A\xFF"
         "B\xC3",
         "a\xFF"
         "b\xC3"},  // malformed bytes are kept
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lower(c.text), c.lower) << c.text;
        EXPECT_EQ(Lower(c.lower), c.lower) << c.lower;
        EXPECT_TRUE(SameName(c.text, c.lower)) << c.text;
    }
    EXPECT_FALSE(SameName("\u0418\u0432\u0430\u043D", "\u0418\u0433\u043E\u0440\u044C"));
}

// Names are the same when they differ only in letter case, by Unicode's simple case folding.
TEST(Text, NamesCompareByCaseFolding) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        // Final sigma, and an accent on a capital.
        {"\u039F\u0394\u03A5\u03A3\u03A3\u0388\u0391\u03A3",
         "\u039F\u03B4\u03C5\u03C3\u03C3\u03AD\u03B1\u03C2", true},
        {"\u03C3\u03BF\u03C6\u03B9\u03B1\u03C2", "\u03C3\u03BF\u03C6\u03B9\u03B1\u03C3", true},
        {"\u00B5", "\u039C", true},              // micro sign, Greek capital mu
        {"\u017Fam", "SAM", true},               // long s
        {"\u13A0\u13A1", "\uAB70\uAB71", true},  // Cherokee folds to its capitals
        {"\u1E9E", "\u00DF", true},              // capital and small sharp s
        {"\u0130stanbul", "istanbul", true},     // as lower-casing always matched them
        {"STRASSE", "Stra\u00DFe", false},       // another spelling, not another case
        {"\u0418\u0432\u0430\u043D", "\u0418\u0433\u043E\u0440\u044C", false},
        {"Bad\xFFName", "BAD\xFFNAME", true},  // malformed bytes are kept
        {"Bad\xFFName", "Bad\xFEName", false},
        {"Mallory ", "Mallory", false},  // blanks are the box's business
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameName(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(FoldCase(c.a) == FoldCase(c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(FoldCase(FoldCase(c.a)), FoldCase(c.a)) << c.a;
    }
}

TEST(Text, TrimBlanksTakesOnlyTheBlanksAroundAName) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Mallory ", "Mallory"},
        {" \t Mallory\u00A0\u3000", "Mallory"},  // a tab, no-break and ideographic spaces
        {"Mary Ann", "Mary Ann"},
        {"   ", ""},
        {"", ""},
        {"\xFF ", "\xFF"},
        {"\u200BEve", "\u200BEve"},  // a zero-width space is no blank
    };
    for (const auto& c : cases) EXPECT_EQ(TrimBlanks(c.in), c.out) << c.in;
}

TEST(Text, TellsLettersMarksDigitsPunctuationAndBlanksApartInEveryScript) {
    using enum CharCategory;
    struct Case {
        char32_t code_point;
        CharCategory category;
        char32_t base;
    } cases[] = {
        {U'a', Letter, U'a'},       {U'Z', Letter, U'Z'},      {U'7', Digit, U'7'},
        {U' ', Blank, U' '},        {U'!', Punctuation, U'!'}, {U'-', Punctuation, U'-'},
        {U'$', Other, U'$'},        {U'\t', Other, U'\t'},     {0xE9, Letter, U'e'},
        {0xC5, Letter, U'A'},       {0xC6, Letter, 0xC6},      {0x1EA0, Letter, U'A'},
        {0x1EA9, Letter, U'a'},     {0x389, Letter, 0x397},    {0x419, Letter, 0x418},
        {0x301, Mark, 0x301},       {0xA0, Blank, 0xA0},       {0x6771, Letter, 0x6771},
        {0x20000, Letter, 0x20000}, {0xAC00, Letter, 0xAC00},  {0x1F600, Other, 0x1F600},
        {0x660, Digit, 0x660},      {0xBF, Punctuation, 0xBF}, {0x10FFFF, Other, 0x10FFFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CategoryOf(c.code_point), c.category)
            << std::hex << static_cast<std::uint32_t>(c.code_point);
        EXPECT_EQ(BaseLetter(c.code_point), c.base)
            << std::hex << static_cast<std::uint32_t>(c.code_point);
    }
}

TEST(Text, AsciiCategoriesAreUnicodesOwn) {
    for (char32_t cp = 0; cp < 0x80; ++cp) {
        CharCategory listed = CharCategory::Other;
        for (std::size_t i = 0; i < unicode_tables::kCategoryRangeCount; ++i) {
            const unicode_tables::CategoryRange& range = unicode_tables::kCategoryRanges[i];
            if (cp >= range.first && cp <= range.last)
                listed = static_cast<CharCategory>(range.category);
        }
        EXPECT_EQ(CategoryOf(cp), listed) << static_cast<std::uint32_t>(cp);
    }
}

TEST(Text, CountsCharactersAsTheUserSeesThem) {
    struct Case {
        std::string text;
        std::size_t count;
        std::size_t first_two;  // bytes of the first two characters
    } cases[] = {
        {"", 0, 0},
        {"Ivan", 4, 2},
        {"\u0418\u0432\u0430\u043D", 4, 4},
        {"\u03A9\u03BC\u03AD\u03B3\u03B1", 5, 4},
        {"\u6771\u4EAC\u90FD", 3, 6},
        {"\U0001F600\U0001F600!", 3, 8},
        {"e\u0301e\u0301", 2, 6},                // a letter and its accent are one
        {"e\u0301\u0323x", 2, 6},                // two accents on one letter
        {"\u0301a", 2, 3},                       // an accent with no letter stands alone
        {"\u05E9\u05DC\u05D5\u05DD abc", 8, 4},  // right-to-left text counts the same
        {"\xFF\xFE"
         "a",
         3, 2},  // a malformed byte is one character
        {"a\xC3", 2, 2},
        {"\U0001F44D\U0001F3FD!", 2, 9},                      // an emoji with its skin tone
        {"\U0001F1EF\U0001F1F5\U0001F1EB\U0001F1F7", 2, 16},  // two flags
        {"\U0001F1EF\U0001F1F5\U0001F1EB", 2, 12},            // a flag and half of one
        {std::string(kFamily) + kFamily + "x", 3, 50},        // family emoji joined by ZWJs
        {"a\r\nb", 3, 3},                                     // CR LF
        {"\u1100\u1161\u11A8\uAC00", 2, 12},                  // Hangul letters make a syllable
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharacterCount(c.text), c.count) << c.text;
        EXPECT_EQ(FirstCharacters(c.text, 2).size(), c.first_two) << c.text;
        EXPECT_EQ(FirstCharacters(c.text, c.count + 1), c.text);
    }
}

// Unicode's own tests of the boundaries between characters (GraphemeBreakTest.txt).
TEST(Text, CharactersEndWhereUnicodesTestsSay) {
    static constexpr const char* kCases[] = {
#include "grapheme_break_cases.inc"
    };
    for (const char* c : kCases) {
        std::istringstream words(c);
        std::string text;
        std::vector<std::size_t> ends;
        for (std::string word; words >> word;) {
            if (word == "/") {
                if (!text.empty()) ends.push_back(text.size());
            } else if (word != "x") {
                AppendUtf8(text, static_cast<char32_t>(std::stoul(word, nullptr, 16)));
            }
        }
        std::vector<std::size_t> walked;
        for (std::size_t i = 0; i < text.size();) walked.push_back(i = CharacterEnd(text, i));
        EXPECT_EQ(walked, ends) << c;
        EXPECT_EQ(CharacterCount(text), ends.size()) << c;
    }
}

// Counting takes ASCII in runs; CR LF and marks at a run's end are counted as the walk does.
TEST(Text, CountingAsciiRunsAgreesWithTheWalk) {
    struct Case {
        std::string text;
        std::size_t count;
    } cases[] = {
        {"0123456789\r\n0123456789", 21},
        {"0123456789\r\n\u0301", 12},
        {"0123456789\r\u0301", 12},
        {"01234567e\u0301", 9},
        {"\r\n\r\n", 2},
        {"\n\r", 2},
        {"\r\n\u00E9\r\n", 3},
        {"ab\r", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharacterCount(c.text), c.count) << c.text;
        std::size_t walked = 0;
        for (std::size_t i = 0; i < c.text.size(); ++walked) i = CharacterEnd(c.text, i);
        EXPECT_EQ(walked, c.count) << c.text;
    }
}

TEST(Text, Utf16LengthIsTheLengthOfTheConversion) {
    for (const std::string text : {"", "abc", "\u00E9\u6771", "\U0001F600", kFamily,
                                   "a\xFF"
                                   "b",
                                   "\xC0\xAF", "\xF0\x9F"}) {
        EXPECT_EQ(Utf16Length(text), Utf16FromUtf8(text).size()) << text;
    }
    EXPECT_EQ(Utf16Length(kFamily), 11u);
}

TEST(Text, Utf16ConvertsBothWaysWithoutLoss) {
    const std::string utf8 = "Caf\u00E9 \u0418\u0432\u0430\u043D \u6771\u4EAC \U0001F600 e\u0301";
    const std::u16string utf16 =
        u"Caf\u00E9 \u0418\u0432\u0430\u043D \u6771\u4EAC \U0001F600 e\u0301";
    EXPECT_EQ(Utf16FromUtf8(utf8), utf16);
    EXPECT_EQ(Utf8FromUtf16(utf16), utf8);
    // What is not text becomes U+FFFD, and nothing around it is lost.
    EXPECT_EQ(Utf8FromUtf16(std::u16string{u'a', char16_t(0xD800), u'b'}), "a\uFFFDb");
    EXPECT_EQ(Utf8FromUtf16(std::u16string{char16_t(0xDC00), char16_t(0xD83D)}), "\uFFFD\uFFFD");
    EXPECT_EQ(Utf16FromUtf8("a\xFF"
                            "b\xC3"),
              u"a\uFFFDb\uFFFD");
}

TEST(Text, Windows1252BytesBecomeTheirCharacters) {
    EXPECT_EQ(Utf8FromWindows1252("Caf\xE9 \x80 \x95 \x93q\x94 \x9F"),
              "Caf\u00E9 \u20AC \u2022 \u201Cq\u201D \u0178");
    // The five bytes the page leaves undefined keep their number, as the system reads them.
    EXPECT_EQ(Utf8FromWindows1252("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = Utf8FromWindows1252(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(CharacterCount(utf8), 256u);
}

// Only the shortest form of a scalar value decodes: "/" written long is not "/".
TEST(Text, MalformedUtf8IsFoundAndReplaced) {
    struct Case {
        std::string utf8, valid;
    } cases[] = {
        {"\xC0\xAF", "\uFFFD"},          // "/" in two bytes
        {"\xE0\x80\xAF", "\uFFFD"},      // in three
        {"\xF0\x80\x80\xAF", "\uFFFD"},  // in four
        {"\xE0\x9F\xBF", "\uFFFD"},      // U+07FF in three bytes
        {"\xED\xA0\x80", "\uFFFD"},      // a surrogate
        {"\xF4\x90\x80\x80", "\uFFFD"},  // U+110000
        {"a\xC0\xAF\xC0\xAF"
         "b",
         "a\uFFFD\uFFFDb"},
        {"cut \xE2\x82", "cut \uFFFD\uFFFD"},  // each stray byte on its own
        {"\xC2\xA9 \xE2\x82\xAC \U0001F600", "\xC2\xA9 \xE2\x82\xAC \U0001F600"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValidUtf8(c.utf8), c.valid) << c.utf8;
        EXPECT_EQ(IsValidUtf8(c.utf8), c.utf8 == c.valid) << c.utf8;
    }
}

TEST(Text, ReplaceAll) {
    struct Case {
        std::string text, from, to, expected;
    } cases[] = {
        {"a~b~~c", "~", " ", "a b  c"},
        {"B? ob? ", "? ", " ", "B ob "},
        {"\u0418~\u6771~", "~", " ", "\u0418 \u6771 "},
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
