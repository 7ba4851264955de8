// The user's own rows for six of the built-in tables: optional files in the working folder, in
// the built-in tables' row format (UTF-8, one row a line ending with '|', TAB between the fields,
// '#' comments; CR LF line ends too). Their rows join their table before its last built-in row.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "content/tables.h"
#include "platform/file_store.h"

namespace parlo {

enum class OwnTable { Greetings, Jokes, Yomomma, Fortunes, Words, Trivia };
inline constexpr std::array<OwnTable, 6> kAllOwnTables = {OwnTable::Greetings, OwnTable::Jokes,
                                                          OwnTable::Yomomma,   OwnTable::Fortunes,
                                                          OwnTable::Words,     OwnTable::Trivia};

struct OwnTableFile {
    std::string_view name;  // in the working folder
    int min_fields;
    int max_fields;
    // The most characters a field may have, so that the bot's post fits in one chat line; the
    // most UTF-16 units too.
    std::size_t max_characters;
    std::string_view rows;  // what its rows are, for the bot's window
};
const OwnTableFile& FileOf(OwnTable table);

struct OwnRows {
    std::vector<std::vector<std::string>> rows;  // the usable rows, each with its fields
    std::vector<FileNote> skipped;               // the first rows that cannot be used, and why
    std::size_t more_skipped = 0;                // and how many more there are
};

OwnRows ParseOwnTable(std::string_view content, OwnTable table);

// Before the table's last built-in row (FirstOwnRow): greetings, jokes (question, answer),
// yo-momma lines, fortunes, words (hint, word) and trivia questions (question, answer, more
// answers). The rows are moved into the tables.
void InsertOwnRows(Tables& tables, OwnTable table, OwnRows own);

}  // namespace parlo
