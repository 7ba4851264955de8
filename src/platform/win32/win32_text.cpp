#include "platform/win32/win32_text.h"

namespace parlo::win32 {

namespace {
constexpr UINT kCodePage = 1252;
}

std::wstring WideFrom1252(std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    std::wstring wide(text.size(), L'\0');
    // Every byte of 1252 maps to one UTF-16 unit (the five unassigned bytes to their C1 codes).
    const int n = MultiByteToWideChar(kCodePage, 0, text.data(), size, wide.data(), size);
    wide.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return wide;
}

std::string Ansi1252From(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int needed = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr, 0, "?", nullptr);
    if (needed <= 0) return {};
    std::string ansi(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, text.data(), size, ansi.data(), needed, "?", nullptr);
    return ansi;
}

}  // namespace parlo::win32
