#include "platform/win32/win32_text.h"

#include "text/utf8.h"

namespace parlo::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

std::wstring Wide(std::string_view utf8) {
    const std::u16string units = Utf16FromUtf8(utf8);
    return std::wstring(units.begin(), units.end());
}

std::string Utf8(std::wstring_view wide) {
    std::string out;
    AssignUtf8(wide, out);
    return out;
}

void AssignUtf8(std::wstring_view wide, std::string& out) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t), "the system's text is UTF-16");
    AssignUtf8FromUtf16(
        std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()), out);
}

std::string Utf8FromAnsiCodePage(std::string_view bytes) {
    std::string out;
    // In pieces the call's int sizes can hold; a file that large is not kept whole anyway.
    constexpr std::size_t kPiece = std::size_t{1} << 28;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        const std::string_view piece = bytes.substr(at, kPiece);
        const int length = static_cast<int>(piece.size());
        const int units = MultiByteToWideChar(CP_ACP, 0, piece.data(), length, nullptr, 0);
        if (units <= 0) continue;
        std::wstring wide(static_cast<std::size_t>(units), L'\0');
        MultiByteToWideChar(CP_ACP, 0, piece.data(), length, wide.data(), units);
        out += Utf8(wide);
    }
    return out;
}

}  // namespace parlo::win32
