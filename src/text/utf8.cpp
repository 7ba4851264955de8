/*
 * Converts between the program's UTF-8 strings and either UTF-16 or the single-byte code pages
 * 1252 and 1251. DecodeUtf8 reads one sequence at a time. It is the base of the validity scan, of
 * the repair into U+FFFD and of the UTF-16 conversion. AppendUtf8 encodes the code points the
 * converters produce. Both code page converters share Utf8FromSingleByte, which passes ASCII
 * through and asks a per-page function for the high bytes.
 */
#include "text/utf8.h"

#include <array>

namespace parlo {
namespace {

// Unicode code points of bytes 0x80..0x9F of code page 1252.
constexpr std::array<char16_t, 32> k1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Unicode code points of bytes 0x80..0xFF of code page 1251; 0x98, which the page leaves
// undefined, maps to the C1 control with the same number.
constexpr std::array<char16_t, 128> k1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

std::string Utf8FromSingleByte(std::string_view bytes, char32_t (*high)(unsigned char)) {
    std::string out;
    // Reserves half again the byte count, because each high byte becomes two or three UTF-8 bytes.
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        AppendUtf8(out, byte < 0x80 ? byte : high(byte));
    }
    return out;
}

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

Utf8Char DecodeUtf8(std::string_view utf8, std::size_t at) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    // ASCII is valid at once. Otherwise the lead's top bits give the length, and min is the
    // smallest code point that length may carry. So C0 AF, which is 0x2F in two bytes, decodes as
    // complete but invalid, with length 2.
    if (lead < 0x80) return Utf8Char{lead, 1, true};
    std::size_t extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1Fu;
        min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0Fu;
        min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07u;
        min = 0x10000;
    } else {
        // A continuation byte (80..BF) or F8..FF used as a lead comes back as the default: one
        // invalid byte.
        return {};
    }
    // The whole sequence must fit, meaning at + extra must still index into utf8; otherwise the
    // result is one invalid byte.
    if (at + extra >= utf8.size()) return {};
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(utf8[at + k]);
        // A missing continuation byte also gives one invalid byte, so the caller reads the next
        // byte again as a lead.
        if ((b & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (b & 0x3Fu);
    }
    const bool valid = cp >= min && cp <= 0x10FFFF && !IsSurrogate(cp);
    return Utf8Char{cp, extra + 1, valid};
}

std::size_t FindMalformedUtf8(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            ++i;
            continue;
        }
        const Utf8Char c = DecodeUtf8(utf8, i);
        if (!c.valid) return i;
        i += c.length;
    }
    return std::string_view::npos;
}

std::string ValidUtf8(std::string_view utf8) {
    std::size_t bad = FindMalformedUtf8(utf8);
    if (bad == std::string_view::npos) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size() + 8);
    std::size_t done = 0;
    // Each pass copies the good text up to bad, writes U+FFFD and skips the bad sequence. That
    // skip is one byte when the sequence is truncated and all its bytes when it is complete but
    // ill-formed. The search then resumes on the rest, and next is shifted back to an offset in
    // utf8.
    while (bad != std::string_view::npos) {
        out.append(utf8, done, bad - done);
        AppendUtf8(out, kReplacementCharacter);
        done = bad + DecodeUtf8(utf8, bad).length;
        const std::size_t next = FindMalformedUtf8(utf8.substr(done));
        bad = next == std::string_view::npos ? next : done + next;
    }
    out.append(utf8, done);
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Example: U+00E9 is below 0x800, so it becomes 0xC0 | 0x03 and 0x80 | 0x29, which are the
    // bytes C3 A9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf8FromUtf16(std::u16string_view utf16) {
    std::string out;
    AssignUtf8FromUtf16(utf16, out);
    return out;
}

void AssignUtf8FromUtf16(std::u16string_view utf16, std::string& out) {
    out.clear();
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        // A high surrogate followed by a low one is joined. For example, D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = U+1F600. Any other surrogate becomes U+FFFD.
        if (IsSurrogate(c)) {
            const bool paired = c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
                                utf16[i + 1] <= 0xDFFF;
            if (paired) {
                c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
                ++i;
            } else {
                c = kReplacementCharacter;
            }
        }
        AppendUtf8(out, c);
    }
}

std::u16string Utf16FromUtf8(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Char c = DecodeUtf8(utf8, i);
        // Advances by the decoded length, so a truncated sequence costs one byte and becomes one
        // U+FFFD.
        i += c.length;
        const char32_t cp = c.valid ? c.code_point : kReplacementCharacter;
        // A code point above U+FFFF is split back into a pair: U+1F600 gives D83D and DE00.
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string Utf8FromWindows1252(std::string_view bytes) {
    // Bytes A0..FF are taken as the code point with the same number, so only 80..9F go through the
    // table.
    return Utf8FromSingleByte(bytes, [](unsigned char byte) -> char32_t {
        return byte <= 0x9F ? k1252High[byte - 0x80] : byte;
    });
}

std::string Utf8FromWindows1251(std::string_view bytes) {
    // Every byte from 0x80 up goes through the table, so the table must hold all 128 entries in
    // byte order.
    return Utf8FromSingleByte(
        bytes, [](unsigned char byte) -> char32_t { return k1251High[byte - 0x80]; });
}

}  // namespace parlo
