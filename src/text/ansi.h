// Text is Windows-1252 bytes, one byte per character, as the Zone client's windows and the
// list files carry it. UTF-8 appears only at the edges (terminal, scripts, data files).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace parlo {

// Lower-cases as code page 1252 does: ASCII letters and the accented letters of the page.
char LowerAnsi(char c);
std::string LowerAnsi(std::string_view text);
void LowerAnsiInPlace(std::string& text);

// A character outside Windows-1252 (or a malformed sequence) becomes '?'. Decoding is strict:
// an overlong form, a surrogate or a code point past U+10FFFF is one malformed sequence.
std::string Utf8ToAnsi(std::string_view utf8);
std::string AnsiToUtf8(std::string_view ansi);

// One UTF-8 sequence. Well-formed only in its shortest form, outside the surrogates and up to
// U+10FFFF. A lead byte without its continuation bytes is a sequence of one byte; a complete
// sequence that is not well-formed (an overlong "/" as C0 AF) is one bad character.
struct Utf8Char {
    char32_t code_point = 0;
    std::size_t length = 1;
    bool valid = false;
};
// The sequence that starts at `at` (< utf8.size()).
Utf8Char DecodeUtf8(std::string_view utf8, std::size_t at);

// Where a strict conversion stopped: the byte offset of the first bad sequence and, unless the
// bytes are not well-formed UTF-8, the character the code page lacks.
struct Utf8Fault {
    std::size_t offset = 0;
    bool malformed = false;
    char32_t code_point = 0;
};

// For text that must convert exactly (the built-in tables): nothing when the text is not
// well-formed UTF-8 (overlong forms and surrogates included) or holds a character outside
// Windows-1252; the C1 controls U+0080..U+009F count as outside.
std::optional<std::string> Utf8ToAnsiStrict(std::string_view utf8, Utf8Fault* fault = nullptr);

// Replaces every occurrence of `from` (not empty) by `to`, scanning left to right.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

// The banner bullet, byte 0x95 of the code page.
inline constexpr char kBullet = '\x95';

}  // namespace parlo
