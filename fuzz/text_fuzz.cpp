// Text conversions, characters and lower-casing on arbitrary bytes.
#include <algorithm>
#include <string>

#include "fuzz_check.h"
#include "text/characters.h"
#include "text/utf8.h"

using namespace parlo;

namespace {

// The plain reading of "replace every occurrence, left to right".
std::string ReplaceSlowly(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.substr(i, from.size()) == from) {
            out += to;
            i += from.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

// The ASCII characters of a text, in order.
std::string AsciiOf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x80) out += c;
    }
    return out;
}

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);

    // Read as Windows-1252 (an old list file): one character per byte, always well-formed.
    const std::string from_1252 = Utf8FromWindows1252(bytes);
    PARLO_REQUIRE(IsValidUtf8(from_1252), "a code-page file gives well-formed text");
    PARLO_REQUIRE(AsciiOf(from_1252) == AsciiOf(bytes), "ASCII stays where it was");

    // Read as UTF-8: malformed sequences become U+FFFD, the rest is kept.
    const std::string valid = ValidUtf8(bytes);
    PARLO_REQUIRE(IsValidUtf8(valid), "the repaired text is well-formed");
    PARLO_REQUIRE(IsValidUtf8(bytes) == (valid == bytes), "well-formed text is kept as it is");
    PARLO_REQUIRE(AsciiOf(valid) == AsciiOf(bytes),
                  "ASCII comes only from ASCII bytes (an overlong form is no '/')");
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8Char c = DecodeUtf8(bytes, i);
        PARLO_REQUIRE(c.length >= 1 && c.length <= 4 && i + c.length <= bytes.size(),
                      "a sequence lies within the text");
        i += c.length;
    }

    // The Win32 boundary: UTF-8 to UTF-16 and back loses nothing that is text.
    const std::u16string units = Utf16FromUtf8(bytes);
    PARLO_REQUIRE(Utf8FromUtf16(units) == valid, "UTF-16 carries every character both ways");
    // The input as UTF-16 from a window, lone surrogates and all.
    std::u16string window;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        window += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    const std::string from_window = Utf8FromUtf16(window);
    PARLO_REQUIRE(IsValidUtf8(from_window), "a window's text becomes well-formed UTF-8");
    PARLO_REQUIRE(Utf16FromUtf8(from_window).size() == window.size(),
                  "a lone surrogate becomes one U+FFFD, every pair stays a pair");

    // Lower-casing: stable, well-formed in and out, and ASCII as ASCII does it.
    const std::string lower = Lower(bytes);
    PARLO_REQUIRE(Lower(lower) == lower, "lower-casing twice changes nothing more");
    PARLO_REQUIRE(IsValidUtf8(Lower(valid)), "lower-casing keeps text well-formed");
    PARLO_REQUIRE(SameName(bytes, lower), "a name is its lower case, case aside");
    const std::string folded = FoldCase(bytes);
    PARLO_REQUIRE(FoldCase(folded) == folded, "folding twice changes nothing more");
    PARLO_REQUIRE(FoldCase(lower) == folded, "a name and its lower case fold alike");
    if (AsciiOf(bytes).size() == bytes.size()) {
        std::string ascii(bytes);
        for (char& c : ascii) c = LowerAscii(c);
        PARLO_REQUIRE(lower == ascii, "ASCII lower-cases as ASCII does");
    }
    for (std::size_t i = 0; i + 3 < size; i += 4) {
        const char32_t cp = (data[i] | (data[i + 1] << 8) | (data[i + 2] << 16)) % 0x110000;
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;  // no character: decoding never gives one
        const char32_t l = LowerCase(cp);
        PARLO_REQUIRE(l <= 0x10FFFF && !(l >= 0xD800 && l <= 0xDFFF),
                      "a lower case is a character");
        PARLO_REQUIRE(LowerCase(l) == l, "a lower case has no lower case of its own");
        const char32_t f = FoldCase(cp);
        PARLO_REQUIRE(f <= 0x10FFFF && !(f >= 0xD800 && f <= 0xDFFF), "a folding is a character");
        PARLO_REQUIRE(FoldCase(f) == f && FoldCase(l) == f,
                      "a letter and its lower case fold alike");
    }

    // Characters: counted, cut and walked without splitting a code point of good text.
    const std::size_t count = CharacterCount(bytes);
    PARLO_REQUIRE(count <= bytes.size(), "no more characters than bytes");
    PARLO_REQUIRE(count >= (bytes.empty() ? 0u : 1u), "a text has a character");
    std::size_t walked = 0;
    for (std::size_t i = 0; i < valid.size(); ++walked) {
        const std::size_t end = CharacterEnd(valid, i);
        PARLO_REQUIRE(end > i && end <= valid.size(), "a character lies within the text");
        PARLO_REQUIRE(end == valid.size() || !IsContinuation(valid[end]),
                      "a character ends on a code point");
        i = end;
    }
    PARLO_REQUIRE(walked == CharacterCount(valid), "the count is the walk");
    const std::size_t k = size == 0 ? 0 : data[0] % 16;
    const std::string_view first = FirstCharacters(bytes, k);
    PARLO_REQUIRE(bytes.starts_with(first), "the first characters are a prefix");
    PARLO_REQUIRE(CharacterCount(first) == std::min(k, count), "as many characters as asked");

    // The dispatch's two replacements, against the plain reading.
    for (const auto& [from, to] :
         {std::pair<std::string_view, std::string_view>{"~", " "}, {"? ", " "}}) {
        std::string replaced(bytes);
        ReplaceAll(replaced, from, to);
        PARLO_REQUIRE(replaced == ReplaceSlowly(bytes, from, to),
                      "ReplaceAll replaces left to right");
    }
    if (size >= 2) {
        // A pattern and replacement taken from the input itself.
        const std::size_t n = 1 + data[0] % 3;
        if (size > n + 1) {
            const std::string_view from = bytes.substr(1, n);
            const std::string_view rest = bytes.substr(1 + n);
            std::string replaced(rest);
            ReplaceAll(replaced, from, "<>");
            PARLO_REQUIRE(replaced == ReplaceSlowly(rest, from, "<>"), "ReplaceAll on any pattern");
        }
    }
    return 0;
}
