// The rows of the data files under content/data, compiled in by the build (tools/embed_tables
// turns each listed file into a generated source). Nothing reads a data file at run time.
#pragma once

#include <span>
#include <string_view>

namespace parlo {

// One enumerator per data file; the build names the enumerator next to the file it embeds.
enum class DataFile {
    kYomomma,
    kEncounters,
    kPartners,
    kGreetings,
    kFortunes,
    kFightAttacks,  // damage TAB phrase
    kJokes,         // question TAB answer
    kInsultArticles,
    kInsultQuantities,
    kInsultAdjectives,
    kInsultNouns,
    kWords,
    kTriviaBlock1,  // question TAB answer
    kTriviaBlock2,  // question TAB answer
};

struct EmbeddedFile {
    DataFile file;
    int fields;  // 1, or 2 for a paired table
    // Windows-1252 bytes, row after row: field f of row i is cells[i * fields + f].
    std::span<const std::string_view> cells;
};

// Every embedded file, in the order the build lists them. A file the build does not list is
// missing here, and its table stays empty.
std::span<const EmbeddedFile> EmbeddedFiles();

}  // namespace parlo
