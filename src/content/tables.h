// The built-in tables, held as plain ordered string tables owned by the program object.
// Rows are Windows-1252 bytes, kept exactly as written (trailing blanks included).
#pragma once

#include <string>
#include <vector>

#include "platform/random_source.h"

namespace parlo {

using Table = std::vector<std::string>;

struct Tables {
    // Filled at start-up.
    Table yomomma;         // List4
    Table encounters;      // List7
    Table partners;        // List8
    Table greetings;       // List10
    Table fortunes;        // List2
    Table attack_phrases;  // List5, paired with attack_damages
    Table attack_damages;  // List6, decimal text
    // Filled when the joke bot's window loads.
    Table joke_questions;  // List1
    Table joke_answers;    // List11, row i answers joke_questions row i
    // Filled when the insult bot's window loads.
    Table insult_articles;    // List16
    Table insult_quantities;  // List17
    Table insult_adjectives;  // List18
    Table insult_nouns;       // List19
    // Filled when the scramble bot's window loads.
    Table words;  // List3
    // The hints of the user's own words (see FirstOwnRow): row i is the hint of the user's
    // word i. The built-in rows' hints follow from their index.
    Table own_word_hints;
    // First block when the trivia bot's window loads, second block at its first button press.
    Table trivia_questions;  // List14
    Table trivia_answers;    // List15
    // The answers accepted besides trivia_answers for the user's own questions (see
    // FirstOwnRow): entry i belongs to the user's question i.
    std::vector<std::vector<std::string>> trivia_more_answers;
};

// List4, List7, List8, List10, List2 in this order, then the fight attack table.
void FillStartupTables(Tables& tables);
void FillJokeTables(Tables& tables);
void FillInsultTables(Tables& tables);
void FillWordTable(Tables& tables);
void FillTriviaFirstBlock(Tables& tables);
void AppendTriviaSecondBlock(Tables& tables);

// A random row of a table of `rows` rows: floor(r * (rows - 1)); the last row is never drawn.
int RandomRowIndex(std::size_t rows, RandomSource& random);

// The user's own rows stand together just before the built-in last row of their table, the
// one the draw never picks, so every row of theirs can be drawn. The first of them, in a table
// of `rows` rows of which `own` are the user's:
inline std::size_t FirstOwnRow(std::size_t rows, std::size_t own) {
    return rows > own ? rows - own - 1 : 0;
}

}  // namespace parlo
