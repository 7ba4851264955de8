// The data file format the build checks every row against.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/table_format.h"

namespace parlo {
namespace {

// A byte order mark before the comment line, the comment line and the empty line give no cells.
// Blanks before '|' stay in the cell, a '#' that does not start the line is text, and the last row
// is kept without a final line end.
TEST(DataFileFormat, KeepsRowsExactlyAndSkipsCommentsAndEmptyLines) {
    const std::string text =
        "\xEF\xBB\xBF# a comment |\n"
        "\n"
        "kicks |\n"
        "bites  |\n"
        "a # not a comment|\n"
        "Caf\u00e9 \u20ac \u2022 \u0418\u0432\u0430\u043d \u6771\u4eac \U0001F600|";  // no final line end
    const ParsedDataFile parsed = ParseDataFile(text, 1);
    // The streamed message is evaluated only when the assertion fails, so errors[0] is read only
    // when an error exists.
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0].message;
    EXPECT_EQ(parsed.cells, (std::vector<std::string>{"kicks ", "bites  ", "a # not a comment",
                                                      "Caf\u00e9 \u20ac \u2022 \u0418\u0432\u0430\u043d \u6771\u4eac \U0001F600"}));
    EXPECT_EQ(parsed.RowCount(), 4u);
}

TEST(DataFileFormat, SplitsPairedRowsAtTheTab) {
    // With two fields a row splits at its TAB, and the cells are stored flat, row after row; the
    // blank before the TAB stays with the question.
    const ParsedDataFile parsed = ParseDataFile("Q: Why? \tA: Because. |\n5\tkicks |\n", 2);
    ASSERT_TRUE(parsed.errors.empty());
    EXPECT_EQ(parsed.cells, (std::vector<std::string>{"Q: Why? ", "A: Because. ", "5", "kicks "}));
    // Four cells make two rows here, so RowCount counts rows, not cells.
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
        {"c1 \u0081|\n", 1, "column 4: control character U+0081"},
        {"Q\t\u00e9\u009D|\n", 2, "column 4: control character U+009D"},
        {"bad \xC3|\n", 1, "column 5: malformed UTF-8"},
        {"\u0418 \xC0\xAF|\n", 1, "column 3: malformed UTF-8"},
        {"\xED\xA0\x80|\n", 1, "column 1: malformed UTF-8"},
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

// Quotes and backslashes are escaped; control bytes and bytes from 0x80 become three-digit octal,
// so 0xE9 is \351, and the tab is \011.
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

}  // namespace
}  // namespace parlo
