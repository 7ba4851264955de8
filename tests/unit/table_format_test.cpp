// The data file format and the strict conversion the build applies to every row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/table_format.h"
#include "text/ansi.h"

namespace parlo {
namespace {

TEST(DataFileFormat, KeepsRowsExactlyAndSkipsCommentsAndEmptyLines) {
    const std::string text =
        "\xEF\xBB\xBF# a comment |\n"
        "\n"
        "kicks |\n"
        "bites  |\n"
        "a # not a comment|\n"
        "Caf\u00e9 \u20ac \u2022|";  // no final line end
    const ParsedDataFile parsed = ParseDataFile(text, 1);
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0].message;
    EXPECT_EQ(parsed.cells, (std::vector<std::string>{"kicks ", "bites  ", "a # not a comment",
                                                      "Caf\xE9 \x80 \x95"}));
    EXPECT_EQ(parsed.RowCount(), 4u);
}

TEST(DataFileFormat, SplitsPairedRowsAtTheTab) {
    const ParsedDataFile parsed = ParseDataFile("Q: Why? \tA: Because. |\n5\tkicks |\n", 2);
    ASSERT_TRUE(parsed.errors.empty());
    EXPECT_EQ(parsed.cells, (std::vector<std::string>{"Q: Why? ", "A: Because. ", "5", "kicks "}));
    EXPECT_EQ(parsed.RowCount(), 2u);
}

TEST(DataFileFormat, NamesTheLineOfEveryBrokenRow) {
    struct Case {
        std::string text;
        int fields;
        std::string message;
    } cases[] = {
        {"kicks \n", 1, "row does not end with the end-of-row marker '|'"},
        {"   \n", 1, "line of blanks only: leave it empty, or end the row with '|'"},
        {"kicks||\n", 1, "column 6: '|' inside the row; it only ends a row, once"},
        {"a|b|\n", 1, "column 2: '|' inside the row; it only ends a row, once"},
        {"kicks|\r\n", 1, "carriage return in the line: save the file with LF line ends"},
        {"Q: Why?|\n", 2, "expected 2 fields separated by one TAB, found 1"},
        {"Q\tA\tB|\n", 2, "expected 2 fields separated by one TAB, found 3"},
        {"5\tkicks|\n", 1, "expected 1 field (no TAB), found 2"},
        {"\tA: Dam.|\n", 2, "column 1: empty field"},
        {"|\n", 1, "column 1: empty field"},
        {"snow \u2603 man|\n", 1, "column 6: character U+2603 is not in Windows-1252"},
        {"Q\t\u00e9\U0001F600|\n", 2, "column 4: character U+1F600 is not in Windows-1252"},
        {"c1 \u0081|\n", 1, "column 4: character U+0081 is not in Windows-1252"},
        {"bad \xC3|\n", 1, "column 5: malformed UTF-8"},
        {"bell\a|\n", 1, "column 5: control character 0x07"},
    };
    for (const Case& c : cases) {
        const std::string fine = c.fields == 2 ? "fine\tyes|\n" : "fine|\n";
        const ParsedDataFile parsed = ParseDataFile("# header\n\n" + fine + c.text, c.fields);
        SCOPED_TRACE(c.text);
        ASSERT_EQ(parsed.errors.size(), 1u);
        EXPECT_EQ(parsed.errors[0].line, 4);
        EXPECT_EQ(parsed.errors[0].message, c.message);
    }
}

TEST(DataFileFormat, ReportsEveryBrokenLine) {
    const ParsedDataFile parsed = ParseDataFile("one|\ntwo\nthree|\nfour\n", 1);
    ASSERT_EQ(parsed.errors.size(), 2u);
    EXPECT_EQ(parsed.errors[0].line, 2);
    EXPECT_EQ(parsed.errors[1].line, 4);
}

TEST(DataFileFormat, LiteralsHoldTheExactBytes) {
    struct Case {
        std::string bytes, literal;
    } cases[] = {
        {"kicks ", R"("kicks ")"},
        {"say \"hi\" \\o/", R"("say \"hi\" \\o/")"},
        // Three octal digits always, so a following digit stays a character of its own.
        {"\xE9"
         "1",
         R"("\3511")"},
        {"\x80\x95\xFF", R"("\200\225\377")"},
        {std::string("a\0b\tc", 5), R"("a\000b\011c")"},
        {"", R"("")"},
    };
    for (const Case& c : cases) EXPECT_EQ(CppStringLiteral(c.bytes), c.literal);
}

TEST(AnsiStrict, ConvertsEveryCharacterOfTheCodePage) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        // The five bytes the page leaves undefined stand for C1 controls, which are refused.
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;
        all += static_cast<char>(b);
    }
    EXPECT_EQ(Utf8ToAnsiStrict(AnsiToUtf8(all)), all);
    EXPECT_EQ(Utf8ToAnsiStrict(""), "");
}

TEST(AnsiStrict, RefusesWhatItCannotConvertExactly) {
    struct Case {
        std::string utf8;
        std::size_t offset;
        bool malformed;
        char32_t code_point;
    } cases[] = {
        {"ab\u2603", 2, false, 0x2603},
        {"\u00e9\U0001F600", 2, false, 0x1F600},
        {"x\u0081", 1, false, 0x81},
        {"x\u009D", 1, false, 0x9D},
        {"ok \xC3", 3, true, 0},           // cut short
        {"\xE2\x82", 0, true, 0},          // cut short
        {"a\x80", 1, true, 0},             // stray continuation byte
        {"\xC0\xAF", 0, true, 0},          // overlong '/'
        {"\xE0\x80\xAF", 0, true, 0},      // overlong '/'
        {"\xED\xA0\x80", 0, true, 0},      // surrogate
        {"\xF5\x80\x80\x80", 0, true, 0},  // beyond U+10FFFF
        {"\xC3\x28", 0, true, 0},          // lead byte without its continuation
    };
    for (const Case& c : cases) {
        Utf8Fault fault;
        EXPECT_FALSE(Utf8ToAnsiStrict(c.utf8, &fault).has_value()) << c.utf8;
        EXPECT_EQ(fault.offset, c.offset) << c.utf8;
        EXPECT_EQ(fault.malformed, c.malformed) << c.utf8;
        EXPECT_EQ(fault.code_point, c.code_point) << c.utf8;
    }
}

}  // namespace
}  // namespace parlo
