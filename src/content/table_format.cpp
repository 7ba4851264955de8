/*
 * Checks and splits the rows of a TAB-separated data file whose lines each end with '|'.
 * ParseDataRows cuts the text into numbered lines and feeds them in order to a Parser. The Parser
 * rejects a whole line at its first fault, adds each good row to its result, and hands the result
 * back once in Finish. ParseDataFile runs the same parse with a fixed field count and flattens the
 * rows into one cell list. CppStringLiteral turns a cell's bytes into source text.
 */
#include "content/table_format.h"

#include <cstdio>
#include <optional>

#include "text/utf8.h"

namespace parlo {
namespace {

constexpr char kMarker = '|';

// 1-based column of a byte offset in a UTF-8 line, counting characters.
std::size_t Column(std::string_view line, std::size_t offset) {
    // UTF-8 continuation bytes (10xxxxxx) add nothing, so each character counts once. For "é|" (C3
    // A9 7C), offset 2 gives column 2.
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
    }
    return column;
}

std::string Hex(unsigned value, int digits) {
    char buffer[16];
    // Zero-padded uppercase hex of the width asked for: Hex(0x1F, 2) gives "1F" and Hex(0x85, 4)
    // gives "0085".
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

// Holds the number of the current line so Fail can tag its message. Fail keeps at most max_errors_
// messages and counts the rest.
class Parser {
  public:
    Parser(int min_fields, int max_fields, LineEnds ends, std::size_t max_errors)
        : min_fields_(min_fields), max_fields_(max_fields), ends_(ends), max_errors_(max_errors) {}

    void Line(int number, std::string_view line) {
        number_ = number;
        // With LfOrCrLf, a CR LF line loses its CR here. Any CR left afterwards is reported just
        // below.
        if (ends_ == LineEnds::LfOrCrLf && line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') return;
        if (line.find('\r') != std::string_view::npos) {
            return Fail(ends_ == LineEnds::LfOnly
                            ? "carriage return in the line: save the file with LF line ends"
                            : "carriage return inside the line: end each line with CR LF or LF");
        }
        if (line.back() != kMarker) {
            if (line.find_first_not_of(" \t") == std::string_view::npos) {
                return Fail("line of blanks only: leave it empty, or end the row with '|'");
            }
            return Fail("row does not end with the end-of-row marker '|'");
        }
        const std::string_view row = line.substr(0, line.size() - 1);
        // The row view starts at the line's first byte, so an offset in the row is also an offset
        // in the line.
        if (const auto bar = row.find(kMarker); bar != std::string_view::npos) {
            return Fail("column " + std::to_string(Column(line, bar)) +
                        ": '|' inside the row; it only ends a row, once");
        }
        std::vector<std::string_view>& fields = fields_;  // kept from line to line: no allocation
        fields.clear();
        std::size_t start = 0;
        // "a\tb" gives "a" and "b". A trailing TAB leaves an empty last field, which Cell rejects.
        for (std::size_t tab = row.find('\t'); tab != std::string_view::npos;
             tab = row.find('\t', start)) {
            fields.push_back(row.substr(start, tab - start));
            start = tab + 1;
        }
        fields.push_back(row.substr(start));
        const auto found = static_cast<int>(fields.size());
        if (found < min_fields_ || found > max_fields_) {
            return Fail("expected " + ExpectedFields() + ", found " + std::to_string(found));
        }
        DataRow row_out{number, {}};
        for (const std::string_view field : fields) {
            // Each field is a view into the line, so the pointer difference is its byte offset.
            // This lets errors give a column.
            const auto offset = static_cast<std::size_t>(field.data() - line.data());
            auto cell = Cell(line, field, offset);
            // Cell has reported the fault, and the row is dropped after its first bad field.
            if (!cell) return;
            row_out.fields.push_back(std::move(*cell));
        }
        result_.rows.push_back(std::move(row_out));
    }

    ParsedDataRows Finish() { return std::move(result_); }

  private:
    std::optional<std::string> Cell(std::string_view line, std::string_view field,
                                    std::size_t offset) {
        if (field.empty()) {
            Fail("column " + std::to_string(Column(line, offset)) + ": empty field");
            return std::nullopt;
        }
        for (std::size_t i = 0; i < field.size(); ++i) {
            const auto byte = static_cast<unsigned char>(field[i]);
            // C0 controls (TAB included, since a TAB inside a field is impossible after the split)
            // and DEL are refused.
            if (byte < 0x20 || byte == 0x7F) {
                Fail("column " + std::to_string(Column(line, offset + i)) +
                     ": control character 0x" + Hex(byte, 2));
                return std::nullopt;
            }
        }
        if (const std::size_t bad = FindMalformedUtf8(field); bad != std::string_view::npos) {
            Fail("column " + std::to_string(Column(line, offset + bad)) + ": malformed UTF-8");
            return std::nullopt;
        }
        // This loop runs only after the UTF-8 check. C1 controls are two-byte sequences (C2 80 to
        // C2 9F) that pass the byte test above, so they are caught here by code point.
        for (std::size_t i = 0; i < field.size();) {
            const Utf8Char c = DecodeUtf8(field, i);
            if (c.code_point >= 0x80 && c.code_point <= 0x9F) {
                Fail("column " + std::to_string(Column(line, offset + i)) +
                     ": control character U+" + Hex(c.code_point, 4));
                return std::nullopt;
            }
            i += c.length;
        }
        return std::string(field);
    }

    std::string ExpectedFields() const {
        // For min 2 and max 1000 this gives "2 or more fields separated by TABs". For 2 and 2 it
        // gives "2 fields separated by one TAB".
        if (max_fields_ == 1) return "1 field (no TAB)";
        std::string count = std::to_string(min_fields_);
        if (max_fields_ > min_fields_) count += " or more";
        return count +
               (max_fields_ == 2 ? " fields separated by one TAB" : " fields separated by TABs");
    }

    void Fail(std::string message) {
        if (result_.errors.size() < max_errors_) {
            result_.errors.push_back({number_, std::move(message)});
        } else {
            ++result_.errors_not_kept;
        }
    }

    std::vector<std::string_view> fields_;
    int min_fields_;
    int max_fields_;
    LineEnds ends_;
    std::size_t max_errors_;
    ParsedDataRows result_;
    int number_ = 0;
};

}  // namespace

ParsedDataRows ParseDataRows(std::string_view utf8, int min_fields, int max_fields, LineEnds ends,
                             std::size_t max_errors) {
    // A leading byte-order mark is dropped, so it does not become part of the first field.
    if (utf8.starts_with(kUtf8ByteOrderMark)) utf8.remove_prefix(kUtf8ByteOrderMark.size());
    Parser parser(min_fields, max_fields, ends, max_errors);
    int number = 0;
    // A final line without '\n' is still parsed. A file ending in '\n' stops with nothing left, so
    // no extra empty line gets a number.
    while (!utf8.empty()) {
        const auto end = utf8.find('\n');
        parser.Line(++number, utf8.substr(0, end));
        if (end == std::string_view::npos) break;
        utf8.remove_prefix(end + 1);
    }
    return parser.Finish();
}

ParsedDataFile ParseDataFile(std::string_view utf8, int fields) {
    // Uses LfOnly and an unlimited error count, so every broken line is listed.
    ParsedDataRows parsed = ParseDataRows(utf8, fields, fields);
    ParsedDataFile result;
    result.fields = fields;
    result.errors = std::move(parsed.errors);
    for (DataRow& row : parsed.rows) {
        for (std::string& field : row.fields) result.cells.push_back(std::move(field));
    }
    return result;
}

std::string CppStringLiteral(std::string_view bytes) {
    std::string out = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            // Always three octal digits, so a digit that follows is never taken into the escape.
            out += '\\';
            // 0xE9 is 233 = 3·64 + 5·8 + 1, so it becomes \351.
            out += static_cast<char>('0' + (byte >> 6));
            out += static_cast<char>('0' + ((byte >> 3) & 7));
            out += static_cast<char>('0' + (byte & 7));
        }
    }
    out += '"';
    return out;
}

}  // namespace parlo
