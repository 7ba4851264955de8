/*
 * Turns a file's raw bytes into UTF-8 text. FileText chooses the decoder from the byte order mark:
 * a UTF-16 mark sends the bytes to Utf16FileText, and a UTF-8 mark sends them to RepairedUtf8,
 * which passes only the invalid runs to the AnsiCodePage. Text without a mark is kept whole when
 * it is valid UTF-8 and is otherwise converted whole from the code page.
 */
#include "text/file_text.h"

#include "text/utf8.h"

namespace parlo {
namespace {

std::string Utf16FileText(std::string_view bytes, bool big_endian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // Bytes pair into code units, low byte first unless big-endian. For example, 41 00 after an FF
    // FE mark gives U+0041. A trailing odd byte falls outside the loop.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        units += static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first);
    }
    std::string text = Utf8FromUtf16(units);
    if (bytes.size() % 2 != 0) AppendUtf8(text, kReplacementCharacter);  // half a unit at the end
    return text;
}

// A run of bytes that are not UTF-8 is converted whole, so that a double-byte code page keeps
// its pairs.
std::string RepairedUtf8(std::string_view bytes, AnsiCodePage& ansi) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t bad_start = 0;
    std::size_t bad_length = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8Char c = DecodeUtf8(bytes, i);
        if (!c.valid) {
            if (bad_length == 0) bad_start = i;
            // i moves on by a single byte even when DecodeUtf8 read a complete ill-formed
            // sequence, so each byte of that sequence joins the bad run.
            ++bad_length;
            ++i;
            continue;
        }
        if (bad_length > 0) text += ansi.Utf8FromAnsi(bytes.substr(bad_start, bad_length));
        bad_length = 0;
        text.append(bytes, i, c.length);
        i += c.length;
    }
    if (bad_length > 0) text += ansi.Utf8FromAnsi(bytes.substr(bad_start, bad_length));
    return text;
}

}  // namespace

std::string FileText(std::string_view bytes, AnsiCodePage& ansi) {
    if (bytes.starts_with(kUtf8ByteOrderMark)) {
        return RepairedUtf8(bytes.substr(kUtf8ByteOrderMark.size()), ansi);
    }
    if (bytes.starts_with(kUtf16LeByteOrderMark)) {
        return Utf16FileText(bytes.substr(kUtf16LeByteOrderMark.size()), false);
    }
    if (bytes.starts_with(kUtf16BeByteOrderMark)) {
        return Utf16FileText(bytes.substr(kUtf16BeByteOrderMark.size()), true);
    }
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return ansi.Utf8FromAnsi(bytes);
}

}  // namespace parlo
