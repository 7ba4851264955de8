// The format of the built-in tables' data files (content/data/*.txt), shared by the build tool
// that compiles them in and by the tests.
//
// UTF-8 text, one row per line. A row ends with the end-of-row marker '|', which is not part of
// the row, so trailing blanks survive editors and diffs. Paired tables hold their fields separated
// by one TAB. Lines starting with '#' are comments; empty lines are skipped. Rows are kept as
// written, in UTF-8, like every text of the program.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace parlo {

struct DataFileError {
    int line = 0;  // 1-based
    std::string message;
};

struct ParsedDataFile {
    int fields = 1;
    // Row after row: field f of row i is cells[i * fields + f].
    std::vector<std::string> cells;
    // Every broken line, in file order; the cells are meaningless unless this is empty.
    std::vector<DataFileError> errors;

    std::size_t RowCount() const { return cells.size() / static_cast<std::size_t>(fields); }
};

// `fields` is 1 for a plain table, 2 for a paired one.
ParsedDataFile ParseDataFile(std::string_view utf8, int fields);

// One row with its fields, and the line it stands on.
struct DataRow {
    int line = 0;
    std::vector<std::string> fields;
};

struct ParsedDataRows {
    std::vector<DataRow> rows;  // the good rows, in file order
    std::vector<DataFileError> errors;
    std::size_t errors_not_kept = 0;  // broken lines past the most errors asked for
};

// A file written on Windows may end its lines with CR LF; the built-in files may not.
enum class LineEnds { LfOnly, LfOrCrLf };

// Rows of `min_fields` to `max_fields` fields; a broken line is reported and its row left out.
// Only the first `max_errors` broken lines are kept, the others counted.
ParsedDataRows ParseDataRows(std::string_view utf8, int min_fields, int max_fields,
                             LineEnds ends = LineEnds::LfOnly,
                             std::size_t max_errors = static_cast<std::size_t>(-1));

// A C++ string literal, quotes included, that holds exactly these bytes.
std::string CppStringLiteral(std::string_view bytes);

}  // namespace parlo
