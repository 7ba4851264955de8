// Text conversions and lower-casing on arbitrary bytes.
#include <string>

#include "fuzz_check.h"
#include "text/ansi.h"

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

// The ASCII characters of a text other than '?', in order.
std::string AsciiOf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x80 && c != '?') out += c;
    }
    return out;
}

bool HasC1Control(std::string_view ansi) {
    for (char c : ansi) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);

    // Read as Windows-1252: every byte survives the trip through UTF-8.
    const std::string utf8 = AnsiToUtf8(bytes);
    PARLO_REQUIRE(Utf8ToAnsi(utf8) == bytes, "ANSI -> UTF-8 -> ANSI gives the bytes back");
    if (!HasC1Control(bytes)) {
        PARLO_REQUIRE(Utf8ToAnsiStrict(utf8) == std::optional<std::string>(std::string(bytes)),
                      "the strict conversion takes back what AnsiToUtf8 made");
    }

    // Read as UTF-8: at most one character per byte; the strict reading agrees when it succeeds.
    const std::string ansi = Utf8ToAnsi(bytes);
    PARLO_REQUIRE(ansi.size() <= bytes.size(),
                  "a UTF-8 sequence never gives more characters than bytes");
    PARLO_REQUIRE(AsciiOf(ansi) == AsciiOf(bytes),
                  "ASCII comes only from ASCII bytes (an overlong form is no '/')");
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8Char c = DecodeUtf8(bytes, i);
        PARLO_REQUIRE(c.length >= 1 && c.length <= 4 && i + c.length <= bytes.size(),
                      "a sequence lies within the text");
        i += c.length;
    }
    Utf8Fault fault;
    if (const auto strict = Utf8ToAnsiStrict(bytes, &fault)) {
        PARLO_REQUIRE(*strict == ansi, "strict and lenient conversions agree on good text");
    } else {
        PARLO_REQUIRE(fault.offset < bytes.size(), "a fault points inside the text");
    }

    // Lower-casing: byte for byte, stable, and it changes only upper-case letters.
    const std::string lower = LowerAnsi(bytes);
    PARLO_REQUIRE(lower.size() == bytes.size(), "lower-casing keeps the length");
    PARLO_REQUIRE(LowerAnsi(lower) == lower, "lower-casing twice changes nothing more");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        PARLO_REQUIRE(lower[i] == LowerAnsi(bytes[i]), "the text and the character forms agree");
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            const bool upper = b >= 'A' && b <= 'Z';
            PARLO_REQUIRE(lower[i] == (upper ? static_cast<char>(b + 0x20) : bytes[i]),
                          "ASCII lower-cases as ASCII does");
        }
    }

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
