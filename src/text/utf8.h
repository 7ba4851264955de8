// The program's text is UTF-8 in std::string. This is where other encodings meet it: UTF-16
// at the Win32 boundary and in files saved as "Unicode", and the single-byte code pages the
// simulated desktop reads files in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace parlo {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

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
// The first malformed sequence's byte offset, or npos when the text is well-formed.
std::size_t FindMalformedUtf8(std::string_view utf8);
inline bool IsValidUtf8(std::string_view utf8) {
    return FindMalformedUtf8(utf8) == std::string_view::npos;
}
// Every malformed sequence replaced by U+FFFD; well-formed text comes back unchanged.
std::string ValidUtf8(std::string_view utf8);

// `code_point` must be a Unicode scalar value.
void AppendUtf8(std::string& out, char32_t code_point);

// A lone surrogate becomes U+FFFD; so does a malformed UTF-8 sequence going the other way.
std::string Utf8FromUtf16(std::u16string_view utf16);
// The same into `out`, which keeps its storage.
void AssignUtf8FromUtf16(std::u16string_view utf16, std::string& out);
std::u16string Utf16FromUtf8(std::string_view utf8);

// Bytes of code page 1252; the five bytes the page leaves undefined map to the C1 control
// with the same number, as the system's conversion does.
std::string Utf8FromWindows1252(std::string_view bytes);
// Bytes of code page 1251 (Cyrillic), by the same rule.
std::string Utf8FromWindows1251(std::string_view bytes);

}  // namespace parlo
