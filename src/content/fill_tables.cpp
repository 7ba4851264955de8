#include <span>
#include <string_view>

#include "content/embedded_tables.h"
#include "content/tables.h"

namespace parlo {
namespace {

// The rows of one embedded file; none if the build did not embed it with that many fields.
std::span<const std::string_view> Cells(DataFile file, int fields) {
    for (const EmbeddedFile& embedded : EmbeddedFiles()) {
        if (embedded.file == file && embedded.fields == fields) return embedded.cells;
    }
    return {};
}

void Append(Table& table, DataFile file) {
    for (const std::string_view row : Cells(file, 1)) table.emplace_back(row);
}

// Row by row, the first field to `first` and then the second to `second`, so the two tables
// hold the same number of rows at every moment.
void AppendPairs(Table& first, Table& second, DataFile file) {
    const auto cells = Cells(file, 2);
    for (std::size_t i = 0; i + 1 < cells.size(); i += 2) {
        first.emplace_back(cells[i]);
        second.emplace_back(cells[i + 1]);
    }
}

}  // namespace

void FillStartupTables(Tables& tables) {
    Append(tables.yomomma, DataFile::kYomomma);
    Append(tables.encounters, DataFile::kEncounters);
    Append(tables.partners, DataFile::kPartners);
    Append(tables.greetings, DataFile::kGreetings);
    Append(tables.fortunes, DataFile::kFortunes);
    // The data file reads damage first; the phrase table is the one the fight bot draws from.
    AppendPairs(tables.attack_damages, tables.attack_phrases, DataFile::kFightAttacks);
}

void FillJokeTables(Tables& tables) {
    AppendPairs(tables.joke_questions, tables.joke_answers, DataFile::kJokes);
}

void FillInsultTables(Tables& tables) {
    Append(tables.insult_articles, DataFile::kInsultArticles);
    Append(tables.insult_quantities, DataFile::kInsultQuantities);
    Append(tables.insult_adjectives, DataFile::kInsultAdjectives);
    Append(tables.insult_nouns, DataFile::kInsultNouns);
}

void FillWordTable(Tables& tables) { Append(tables.words, DataFile::kWords); }

void FillTriviaFirstBlock(Tables& tables) {
    AppendPairs(tables.trivia_questions, tables.trivia_answers, DataFile::kTriviaBlock1);
}

void AppendTriviaSecondBlock(Tables& tables) {
    AppendPairs(tables.trivia_questions, tables.trivia_answers, DataFile::kTriviaBlock2);
}

}  // namespace parlo
