#include "content/table_format.h"

#include <cstdio>
#include <optional>

#include "text/utf8.h"

namespace parlo {
namespace {

constexpr char kMarker = '|';

// 1-based column of a byte offset in a UTF-8 line, counting characters.
std::size_t Column(std::string_view line, std::size_t offset) {
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
    }
    return column;
}

std::string Hex(unsigned value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

class Parser {
public:
    explicit Parser(int fields) { result_.fields = fields; }

    void Line(int number, std::string_view line) {
        number_ = number;
        if (line.empty() || line.front() == '#') return;
        if (line.find('\r') != std::string_view::npos) {
            return Fail("carriage return in the line: save the file with LF line ends");
        }
        if (line.back() != kMarker) {
            if (line.find_first_not_of(" \t") == std::string_view::npos) {
                return Fail("line of blanks only: leave it empty, or end the row with '|'");
            }
            return Fail("row does not end with the end-of-row marker '|'");
        }
        const std::string_view row = line.substr(0, line.size() - 1);
        if (const auto bar = row.find(kMarker); bar != std::string_view::npos) {
            return Fail("column " + std::to_string(Column(line, bar)) +
                        ": '|' inside the row; it only ends a row, once");
        }
        std::vector<std::string_view> fields;
        std::size_t start = 0;
        for (std::size_t tab = row.find('\t'); tab != std::string_view::npos;
             tab = row.find('\t', start)) {
            fields.push_back(row.substr(start, tab - start));
            start = tab + 1;
        }
        fields.push_back(row.substr(start));
        if (static_cast<int>(fields.size()) != result_.fields) {
            return Fail("expected " + std::to_string(result_.fields) +
                        (result_.fields == 1 ? " field (no TAB)" : " fields separated by one TAB") +
                        ", found " + std::to_string(fields.size()));
        }
        std::vector<std::string> cells;
        for (const std::string_view field : fields) {
            const auto offset = static_cast<std::size_t>(field.data() - line.data());
            auto cell = Cell(line, field, offset);
            if (!cell) return;
            cells.push_back(std::move(*cell));
        }
        for (auto& cell : cells) result_.cells.push_back(std::move(cell));
    }

    ParsedDataFile Finish() { return std::move(result_); }

private:
    std::optional<std::string> Cell(std::string_view line, std::string_view field,
                                std::size_t offset) {
        if (field.empty()) {
            Fail("column " + std::to_string(Column(line, offset)) + ": empty field");
            return std::nullopt;
        }
        for (std::size_t i = 0; i < field.size(); ++i) {
            const auto byte = static_cast<unsigned char>(field[i]);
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

    void Fail(std::string message) { result_.errors.push_back({number_, std::move(message)}); }

    ParsedDataFile result_;
    int number_ = 0;
};

}  // namespace

ParsedDataFile ParseDataFile(std::string_view utf8, int fields) {
    if (utf8.starts_with(kUtf8ByteOrderMark)) utf8.remove_prefix(kUtf8ByteOrderMark.size());
    Parser parser(fields);
    int number = 0;
    while (!utf8.empty()) {
        const auto end = utf8.find('\n');
        parser.Line(++number, utf8.substr(0, end));
        if (end == std::string_view::npos) break;
        utf8.remove_prefix(end + 1);
    }
    return parser.Finish();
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
            out += static_cast<char>('0' + (byte >> 6));
            out += static_cast<char>('0' + ((byte >> 3) & 7));
            out += static_cast<char>('0' + (byte & 7));
        }
    }
    out += '"';
    return out;
}

}  // namespace parlo
