// Characters and letter case in the program's UTF-8 text. A character is what the user sees as
// one: an extended grapheme cluster of Unicode (UAX #29), such as a letter with its accents, an
// emoji with its skin tone, a flag, or a family of emoji joined by ZWJs; CR LF is one too.
// Lengths, limits, cuts and shuffles count these; a malformed byte is a character of its own.
// Letter case follows Unicode's simple case mappings, the same on every system.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace parlo {

char32_t LowerCase(char32_t code_point);
// Malformed bytes are kept as they are.
std::string Lower(std::string_view text);
void LowerInPlace(std::string& text);

// Players' names are the same letter case aside by Unicode's simple case folding, one code point
// for one ("ΟΔΥΣΣΈΑΣ" is "Οδυσσέας", final sigma and all; "STRASSE" is not "Straße"). FoldCase
// gives the form that equal names share, to key tables by; malformed bytes are kept.
char32_t FoldCase(char32_t code_point);
std::string FoldCase(std::string_view name);
bool SameName(std::string_view a, std::string_view b);
// Without the blanks around it, as a name typed or copied into a box or a file is meant.
std::string_view TrimBlanks(std::string_view name);

// A code point's general category, as far as checks of typed text tell them apart.
enum class CharCategory { Other, Letter, Mark, Digit, Punctuation, Blank };
CharCategory CategoryOf(char32_t code_point);
inline bool IsLetter(char32_t code_point) {
    return CategoryOf(code_point) == CharCategory::Letter;
}
// The letter under a letter's accents (U+00E9 gives "e"); any other code point itself.
char32_t BaseLetter(char32_t code_point);

// Window-class names are ASCII; they are compared by their ASCII letters only.
inline char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c;
}

// The end of the character that starts at byte `at` (< text.size()).
std::size_t CharacterEnd(std::string_view text, std::size_t at);
std::size_t CharacterCount(std::string_view text);
// The first `count` characters; all of `text` when it has fewer.
std::string_view FirstCharacters(std::string_view text, std::size_t count);

// The UTF-16 units of the text, as Windows' edit controls count them (the Zone chat input
// among them): never fewer than its characters. A malformed sequence is the one unit of U+FFFD.
std::size_t Utf16Length(std::string_view text);

// The end of the code point that starts at `at`, and the start of the last code point: the
// units of the chat display's layout (the blank after ">", the paragraph mark).
std::size_t CodePointEnd(std::string_view text, std::size_t at);
std::size_t LastCodePointStart(std::string_view text);

// Replaces every occurrence of `from` (not empty) by `to`, scanning left to right. UTF-8 never
// matches inside a code point.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

}  // namespace parlo
