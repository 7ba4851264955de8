#include "content/own_tables.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "content/table_format.h"
#include "text/characters.h"

namespace parlo {
namespace {

// The skipped rows that are told one by one; a file of nothing but bad rows costs no more.
constexpr std::size_t kSkippedKept = 100;

// Every field's text is posted inside a frame of the bot's (a name, "*** " and " ***", a hint),
// so a field keeps well inside the 255 characters a chat line holds.
constexpr std::size_t kFieldCharacters = 200;

constexpr std::array<OwnTableFile, 6> kFiles = {{
    {"parlo-greetings.txt", 1, 1, kFieldCharacters, "greetings"},
    {"parlo-jokes.txt", 2, 2, kFieldCharacters, "jokes"},
    {"parlo-yomomma.txt", 1, 1, kFieldCharacters, "yo-momma lines"},
    {"parlo-fortunes.txt", 1, 1, kFieldCharacters, "fortunes"},
    // The puzzle line holds the scrambled word and its hint.
    {"parlo-words.txt", 2, 2, 100, "words"},
    // A question, its answer, and as many more accepted answers as the line holds.
    {"parlo-trivia.txt", 2, 1000, kFieldCharacters, "questions"},
}};

// Where the user's rows go: before the last built-in row (FirstOwnRow).
std::ptrdiff_t OwnRowsPlace(const Table& table) {
    return static_cast<std::ptrdiff_t>(table.empty() ? 0 : table.size() - 1);
}

void InsertColumn(Table& table, OwnRows& own, std::size_t field) {
    Table column;
    column.reserve(own.rows.size());
    for (auto& row : own.rows) column.push_back(std::move(row[field]));
    table.insert(table.begin() + OwnRowsPlace(table), std::make_move_iterator(column.begin()),
                 std::make_move_iterator(column.end()));
}

}  // namespace

const OwnTableFile& FileOf(OwnTable table) {
    return kFiles[static_cast<std::size_t>(table)];
}

OwnRows ParseOwnTable(std::string_view content, OwnTable table) {
    const OwnTableFile& file = FileOf(table);
    ParsedDataRows parsed =
        ParseDataRows(content, file.min_fields, file.max_fields, LineEnds::LfOrCrLf, kSkippedKept);
    OwnRows own;
    own.more_skipped = parsed.errors_not_kept;
    for (DataFileError& error : parsed.errors)
        own.skipped.push_back({error.line, std::move(error.message)});
    const std::size_t broken = own.skipped.size();
    for (DataRow& row : parsed.rows) {
        // The limit keeps the post within a chat line: in characters, and in the UTF-16 units
        // the chat input counts (an emoji takes two, a family of emoji eleven).
        std::string why;
        for (std::size_t f = 0; f < row.fields.size() && why.empty(); ++f) {
            const std::string field = "field " + std::to_string(f + 1) + " is longer than " +
                                      std::to_string(file.max_characters);
            if (CharacterCount(row.fields[f]) > file.max_characters) {
                why = field + " characters, too long for a chat line";
            } else if (Utf16Length(row.fields[f]) > file.max_characters) {
                why = field + " UTF-16 units, too long for a chat line";
            }
        }
        if (!why.empty() && own.skipped.size() >= kSkippedKept) {
            ++own.more_skipped;
            continue;
        }
        if (!why.empty()) {
            own.skipped.push_back({row.line, std::move(why)});
            continue;
        }
        own.rows.push_back(std::move(row.fields));
    }
    // Both kinds of skipped row are in line order already.
    std::inplace_merge(own.skipped.begin(),
                       own.skipped.begin() + static_cast<std::ptrdiff_t>(broken), own.skipped.end(),
                       [](const FileNote& a, const FileNote& b) { return a.line < b.line; });
    return own;
}

void InsertOwnRows(Tables& tables, OwnTable table, OwnRows own) {
    switch (table) {
        case OwnTable::Greetings:
            InsertColumn(tables.greetings, own, 0);
            break;
        case OwnTable::Yomomma:
            InsertColumn(tables.yomomma, own, 0);
            break;
        case OwnTable::Fortunes:
            InsertColumn(tables.fortunes, own, 0);
            break;
        case OwnTable::Jokes:
            // The two tables of a pair hold the same number of rows, so one place serves both.
            InsertColumn(tables.joke_questions, own, 0);
            InsertColumn(tables.joke_answers, own, 1);
            break;
        case OwnTable::Words:
            InsertColumn(tables.words, own, 1);
            for (auto& row : own.rows) tables.own_word_hints.push_back(std::move(row[0]));
            break;
        case OwnTable::Trivia:
            InsertColumn(tables.trivia_questions, own, 0);
            InsertColumn(tables.trivia_answers, own, 1);
            for (auto& row : own.rows) {
                tables.trivia_more_answers.emplace_back(std::make_move_iterator(row.begin() + 2),
                                                        std::make_move_iterator(row.end()));
            }
            break;
    }
}

}  // namespace parlo
