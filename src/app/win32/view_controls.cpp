/*
 * Helpers for the settings views' Win32 controls: reading and setting control text, enabling and
 * focusing controls, measuring text, creating child controls, placing windows and refilling list
 * boxes. TakeEdit is the path of typing into a box. It compares the control's text with the
 * model's, finds the inserted units at the caret with EditBetween, and lets
 * SettingsWindow::Fitting decide how many stay. When part is refused, it writes the control back.
 * The setters compare before writing, so syncing an unchanged model leaves the controls untouched.
 */
#include "app/win32/view_controls.h"

#include <algorithm>

#include "platform/win32/win32_text.h"

namespace parlo::win32 {

namespace {

// One change of an edit control's text, found from the text before it, the text after it and
// the caret after it (at the end of what was typed or pasted): `now` is its first `before`
// units, `inserted` new ones, and its last `after` units, which are those the text ended with.
struct TextEdit {
    std::size_t before = 0;
    std::size_t inserted = 0;
    std::size_t after = 0;
};

TextEdit EditBetween(const std::wstring& was, const std::wstring& now, std::size_t caret) {
    // Needs caret <= now.size(), which TakeEdit ensures by clamping. Example: was "abc", now
    // "abXc", caret 3 gives after 1, and the tails "c" match.
    const std::size_t after = now.size() - caret;
    // Not an edit at the caret (an undo, say): the whole text counts as entered.
    if (after > was.size() || was.compare(was.size() - after, after, now, caret, after) != 0)
        return {0, now.size(), 0};
    // The common prefix may not pass the caret or reach into the kept tail. In the example the
    // limit is min(3, 2) = 2, so before is 2 and inserted is 4 - 2 - 1 = 1, the "X".
    const std::size_t limit = std::min(caret, was.size() - after);
    std::size_t before = 0;
    while (before < limit && was[before] == now[before]) ++before;
    // Never inside a pair of surrogates.
    if (before > 0 && IS_HIGH_SURROGATE(now[before - 1])) --before;
    std::size_t kept_after = after;
    // A tail starting on a low surrogate would split a pair at the caret, so that unit counts as
    // inserted instead.
    if (kept_after > 0 && IS_LOW_SURROGATE(now[caret])) --kept_after;
    return {before, now.size() - before - kept_after, kept_after};
}

}  // namespace

std::wstring GetText(HWND control) {
    const int length = GetWindowTextLengthW(control);
    // One extra unit for the terminating null; the resize keeps only the count actually copied.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), length + 1)));
    return text;
}

void SetTextIfChanged(HWND control, const std::string& text) {
    const std::wstring wide = Wide(text);
    if (GetText(control) != wide) SetWindowTextW(control, wide.c_str());
}

void SetBoxTextIfChanged(HWND box, const std::string& text) {
    const std::wstring wide = Wide(text);
    if (GetText(box) == wide) return;
    DWORD from = 0, to = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    SetWindowTextW(box, wide.c_str());
    // The old selection is clamped to the new length. A caret at 7 in a box set to "abc" lands at
    // 3.
    SendMessageW(box, EM_SETSEL, std::min<WPARAM>(from, wide.size()),
                 static_cast<LPARAM>(std::min<std::size_t>(to, wide.size())));
}

void SetEnabled(HWND control, bool enabled) {
    if ((IsWindowEnabled(control) != 0) == enabled) return;
    // Focus is moved on first, through the parent's WM_NEXTDLGCTL, so it is not left on a control
    // that can no longer take input.
    if (!enabled && GetFocus() == control)
        SendMessageW(GetParent(control), WM_NEXTDLGCTL, 0, FALSE);
    EnableWindow(control, enabled);
}

HWND FocusUsable(HWND window, HWND control, HWND fallback) {
    if (!control || !IsChild(window, control) || !IsWindowEnabled(control) ||
        !IsWindowVisible(control))
        control = GetNextDlgTabItem(window, nullptr, FALSE);
    if (!control) control = fallback;
    SetFocus(control);
    wchar_t window_class[8] = {};
    GetClassNameW(control, window_class, 8);
    // The buffer holds "Edit" and its null; an edit box gets its whole text selected, as Tab does
    // in a dialog.
    if (lstrcmpiW(window_class, L"Edit") == 0) SendMessageW(control, EM_SETSEL, 0, -1);
    return control;
}

SIZE MeasureText(HWND window, HFONT font, const std::string& text) {
    SIZE size{0, 0};
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font);
    // Empty text is measured as "X" so callers still get a line's height.
    const std::wstring wide = Wide(text.empty() ? std::string("X") : text);
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return size;
}

HWND AddChildControl(HWND parent, HFONT font, const wchar_t* window_class, const std::string& text,
                     DWORD style, int id, int x, int y, int width, int height, DWORD ex_style) {
    HWND control = CreateWindowExW(ex_style, window_class, Wide(text).c_str(),
                                   WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

void PlaceWindow(HWND window, SIZE outer, bool centre) {
    if (!centre) {
        SetWindowPos(window, nullptr, 0, 0, outer.cx, outer.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        return;
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    // A window larger than the work area is pinned to its top-left rather than pushed off it.
    SetWindowPos(window, nullptr, work.left + std::max(0L, (work.right - work.left - outer.cx) / 2),
                 work.top + std::max(0L, (work.bottom - work.top - outer.cy) / 2), outer.cx,
                 outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowListRows(HWND list, HFONT font, const std::vector<std::string>& rows,
                  std::vector<std::string>& shown) {
    if (shown == rows) return;
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    int widest = 0;
    for (const std::string& row : rows) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(row).c_str()));
        widest = std::max<int>(widest, MeasureText(list, font, row).cx);
    }
    // The extent lets horizontal scrolling reach the widest row, with a small margin.
    SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    shown = rows;
}

std::optional<std::string> TakeEdit(HWND control, const TextBox& box) {
    const std::wstring now = GetText(control);
    DWORD caret = 0;
    // Only the selection's end is asked for; after typing or pasting it is the caret.
    SendMessageW(control, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    const TextEdit edit =
        EditBetween(Wide(box.text), now, std::min<std::size_t>(caret, now.size()));
    const std::wstring inserted = now.substr(edit.before, edit.inserted);
    // Half a surrogate pair is not judged yet: nothing is returned until its low half arrives.
    if (!inserted.empty() && IS_HIGH_SURROGATE(inserted.back())) return std::nullopt;
    const std::string before = Utf8(now.substr(0, edit.before));
    const std::string after = Utf8(now.substr(now.size() - edit.after));
    const std::string typed = Utf8(inserted);
    const std::string_view kept = SettingsWindow::Fitting(box, before, typed, after);
    std::string accepted = before;
    accepted.append(kept).append(after);
    if (kept.size() != typed.size()) {
        // Nothing fits: the text as it was, the caret where the key found it.
        if (kept.empty()) accepted = box.text;
        const std::wstring shown = Wide(accepted);
        // The caret goes after the kept units. With before "ab" and kept "x", it lands at 3.
        const auto at = static_cast<WPARAM>(Wide(before).size() + Wide(kept).size());
        SetWindowTextW(control, shown.c_str());
        SendMessageW(control, EM_SETSEL, at, static_cast<LPARAM>(at));
    }
    return accepted;
}

}  // namespace parlo::win32
