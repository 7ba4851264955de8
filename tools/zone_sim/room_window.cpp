/*
 * Builds and runs one Zone room as real windows: a top-level window of the kind's class, then for
 * each step of ChatPath a row of labeled sibling panels followed by the window that leads on, down
 * to two rich-edit controls, the chat input and the chat display. RegisterClasses must run before
 * any room is made, since the constructor creates windows by those class names. TopProc lays out,
 * paints and hands close requests to the Host. The two subclass procedures turn Enter into
 * Host::OnEnter and clear the object's handles as their windows are destroyed, so Valid and the
 * other methods see a control that is gone.
 */
#include "room_window.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <array>

#include "platform/win32/window_object.h"

namespace parlo::zonesim {
namespace {

// Both chat controls are made of this class, so creating them fails unless the rich-edit library
// is already loaded.
constexpr wchar_t kRichEdit[] = L"RichEdit20W";

// The classes as the client registers them; the locator compares them without regard to case.
struct ShownClass {
    // The key Shown compares exactly, so a name passed to Shown must already be in this form.
    std::string_view lower;
    // The name actually registered with the system and given to CreateWindowExW.
    const wchar_t* shown;
};
constexpr std::array<ShownClass, 10> kClasses = {{
    {zone_class::kCdRomLobby, L"ZoneLobbyWindow"},
    {zone_class::kFreeLobby, L"ZoneLobbyClientWnd"},
    {zone_class::kCdRomGameroom, L"ATL:0106E978"},
    {zone_class::kFreeGameroom, L"ZoneGraphicsWindowClass-Classic"},
    {"atlaxwin", L"AtlAxWin"},
    {"windowmanager", L"WindowManager"},
    {"chatcontrol", L"ChatControl"},
    {"zonelobbywnd", L"ZoneLobbyWnd"},
    {zone_class::kChat, L"ZoneChat"},
    {zone_class::kClient, L"ZoneClient"},
}};

// Linear search of kClasses; a name with no entry gives null, and a window asked for under it is
// then not created and its handle is null.
const wchar_t* Shown(std::string_view lower) {
    for (const ShownClass& c : kClasses) {
        if (c.lower == lower) return c.shown;
    }
    return nullptr;
}

const wchar_t* Title(RoomKind kind) {
    switch (kind) {
        case RoomKind::CdRomLobby:
            return L"Zone Lobby - CD-ROM Games";
        case RoomKind::FreeLobby:
            return L"Zone Lobby - Free Games";
        case RoomKind::CdRomGameroom:
            return L"Zone Game - CD-ROM Games";
        case RoomKind::FreeGameroom:
            return L"Zone Game - Free Games";
    }
    // Reached only for a value outside the four kinds handled above.
    return L"Zone";
}

bool IsLobby(RoomKind kind) {
    return kind == RoomKind::CdRomLobby || kind == RoomKind::FreeLobby;
}

// The labels of the windows that stand beside the chat's path (tabs of the lobby, the board).
const wchar_t* PanelLabel(std::size_t level, int index) {
    // Level 0's panels stand beside the chat in the top window and are all labeled as the board;
    // deeper levels take tab names in turn, so index 5 wraps to 5 % 4 = 1, "Tables".
    if (level == 0) return L"Game board";
    constexpr std::array<const wchar_t*, 4> kTabs = {L"Rooms", L"Tables", L"Players", L"Help"};
    return kTabs[static_cast<std::size_t>(index) % kTabs.size()];
}

// Header fills for lobbies and for game rooms; PaintHeader chooses between them by IsLobby.
constexpr COLORREF kLobbyHeader = RGB(0x1d, 0x3f, 0x6e);
constexpr COLORREF kGameHeader = RGB(0x1f, 0x6b, 0x3a);
constexpr COLORREF kPanel = RGB(0xd8, 0xe2, 0xee);
constexpr COLORREF kPanelText = RGB(0x1d, 0x3f, 0x6e);
// Pixel sizes used by Layout: the margin around the top level's next window, the height of a tab
// strip, and the height of the chat input.
constexpr int kPad = 6;
constexpr int kTabHeight = 24;
constexpr int kInputHeight = 24;

void FillText(HDC dc, const RECT& rect, COLORREF back, COLORREF fore, HFONT font,
              const wchar_t* text, UINT format) {
    // The brush is made per call and deleted right after filling; the font is selected only when
    // one is given, and the old one is put back.
    const HBRUSH brush = CreateSolidBrush(back);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    const HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, fore);
    RECT r = rect;
    // DT_NOPREFIX keeps an ampersand in a label from being drawn as an underline.
    DrawTextW(dc, text, -1, &r, format | DT_NOPREFIX);
    if (old) SelectObject(dc, old);
}

// The windows along the path: a panel with a label paints it; the others are covered by their
// children.
LRESULT CALLBACK PanelProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(hwnd, &ps);
        wchar_t label[64] = {};
        // Only windows with text paint a label; Build gives the path's next windows empty text, so
        // those paint nothing of their own and are covered by their children.
        if (GetWindowTextW(hwnd, label, 64) > 0) {
            RECT rect;
            GetClientRect(hwnd, &rect);
            // The font was stored in the window's user data by Child.
            const auto font = reinterpret_cast<HFONT>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
            FillText(dc, rect, kPanel, kPanelText, font, label,
                     DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            FrameRect(dc, &rect, GetSysColorBrush(COLOR_3DSHADOW));
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

HWND Child(HWND parent, const wchar_t* cls, const wchar_t* text, HFONT font) {
    // Made 10 by 10 at the origin; Layout gives every child its real place and size.
    const HWND child = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                       10, 10, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Stores the font for PanelProc to read when it paints the label.
    if (child) SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(font));
    return child;
}

void Place(HWND window, int x, int y, int w, int h) {
    // Negative sizes, which arise when the room is smaller than its padding and header, become
    // zero.
    MoveWindow(window, x, y, std::max(w, 0), std::max(h, 0), TRUE);
}

}  // namespace

bool RoomWindow::RegisterClasses(HINSTANCE instance) {
    bool ok = true;
    for (const ShownClass& c : kClasses) {
        // Only these classes take TopProc, which handles messages through a RoomWindow object;
        // every other class paints as a panel.
        const bool top = c.lower == zone_class::kCdRomLobby || c.lower == zone_class::kFreeLobby ||
                         c.lower == zone_class::kCdRomGameroom ||
                         c.lower == zone_class::kFreeGameroom || c.lower == zone_class::kClient;
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = top ? TopProc : PanelProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
        wc.lpszClassName = c.shown;
        // A class already registered, as on a second call, is not a failure; any other error makes
        // the result false while the remaining classes are still tried.
        if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) ok = false;
    }
    return ok;
}

RoomWindow::RoomWindow(RoomKind kind, Host& host, const Look& look, POINT at)
    : kind_(kind), host_(host), look_(look) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // this is passed as the creation parameter for TopProc to find; when the window cannot be
    // made, Build is skipped and Valid stays false.
    top_ = CreateWindowExW(0, Shown(RoomWindowClass(kind)), Title(kind),
                           WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, at.x, at.y, 600, 440, nullptr,
                           nullptr, instance, this);
    if (top_) Build(instance);
}

RoomWindow::~RoomWindow() {
    // top_ is null once WM_NCDESTROY has run, so a window already destroyed, for example by the
    // host on its close box, is not destroyed a second time.
    if (top_ && IsWindow(top_)) DestroyWindow(top_);
}

void RoomWindow::Build(HINSTANCE instance) {
    HWND parent = top_;
    // Each level's window is the parent of the next, and the window leading on must be the step's
    // nth child of its class, so nth minus one labeled panels of the same class are made first;
    // with nth 3, panels labeled by PanelLabel(level, 0) and PanelLabel(level, 1) come before it.
    const std::span<const PathStep> path = ChatPath(kind_);
    for (std::size_t level = 0; level < path.size(); ++level) {
        const PathStep& step = path[level];
        Level l;
        l.window = parent;
        for (int i = 1; i < step.nth; ++i) {
            l.panels.push_back(
                Child(parent, Shown(step.class_name), PanelLabel(level, i - 1), look_.heading));
        }
        // Empty text, so PanelProc paints nothing for it.
        l.next = Child(parent, Shown(step.class_name), L"", look_.heading);
        levels_.push_back(l);
        parent = l.next;
        // A failed window stops the build with input_ and display_ still null, which Valid reports
        // and Layout and AppendLine check.
        if (!parent) return;
    }
    // The chat input comes first among ZoneChat's children, the display second.
    input_ = CreateWindowExW(WS_EX_CLIENTEDGE, kRichEdit, L"",
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 10, 10,
                             parent, nullptr, instance, nullptr);
    display_ = CreateWindowExW(
        WS_EX_CLIENTEDGE, kRichEdit, L"",
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0, 10,
        10, parent, nullptr, instance, nullptr);
    // When either control failed, no subclass is set and Layout is not run, so the room stays
    // invalid.
    if (!input_ || !display_) return;
    for (HWND edit : {input_, display_}) {
        if (look_.text) SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(look_.text), FALSE);
    }
    // The default limit is 32767 characters; a long chat must not stop growing.
    SendMessageW(input_, EM_EXLIMITTEXT, 0, 64 * 1024);
    SendMessageW(display_, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    // One chat line is one line of the control, however long, as the readers count lines.
    SendMessageW(display_, EM_SETTARGETDEVICE, 0, 1);
    // Both subclasses use id 1 and carry this as their data; each procedure removes its own
    // subclass on WM_NCDESTROY.
    SetWindowSubclass(input_, InputProc, 1, reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(display_, DisplayProc, 1, reinterpret_cast<DWORD_PTR>(this));
    Layout();
}

RECT RoomWindow::HeaderRect() const {
    RECT rc{};
    GetClientRect(top_, &rc);
    // The header takes 35% of the client height but at least 60 pixels: a client 400 high gives
    // 140, one 150 high gives 52 and so 60.
    rc.bottom = std::max<LONG>(60, rc.bottom * 35 / 100);
    return rc;
}

void RoomWindow::Layout() {
    // Does nothing while the levels or the display are missing, so a WM_SIZE that comes before
    // Build has finished, or after it failed, changes nothing.
    if (levels_.empty() || !display_) return;
    RECT rc{};
    GetClientRect(top_, &rc);
    const RECT header = HeaderRect();
    // The top level: the board or lobby picture above, the chat below.
    const Level& first = levels_.front();
    const int n = static_cast<int>(first.panels.size());
    // The top level's panels split the header's width evenly and take its full height; the
    // division only happens when there is at least one panel.
    for (int i = 0; i < n; ++i) {
        const int w = header.right / n;
        Place(first.panels[static_cast<std::size_t>(i)], i * w, 0, w, header.bottom);
    }
    // Width and height left for the path under the header, after kPad on each side; deeper levels
    // keep this width and lose height to each tab strip. With a client 400 high and a header of
    // 140, h starts at 248.
    int w = rc.right - 2 * kPad;
    int h = rc.bottom - header.bottom - 2 * kPad;
    Place(first.next, kPad, header.bottom + kPad, w, h);
    // Deeper levels: a strip of tabs above when there are panels beside the path.
    for (std::size_t level = 1; level < levels_.size(); ++level) {
        const Level& l = levels_[level];
        int y = 0;
        if (!l.panels.empty()) {
            const int count = static_cast<int>(l.panels.size());
            for (int i = 0; i < count; ++i) {
                Place(l.panels[static_cast<std::size_t>(i)], i * w / count, 0, w / count,
                      kTabHeight);
            }
            // A level with tabs puts its next window 2 pixels below the strip: with h at 248, y is
            // 26 and the next window gets 222.
            y = kTabHeight + 2;
        }
        h -= y;
        Place(l.next, 0, y, w, h);
    }
    // ZoneChat: the display above, the input below.
    Place(display_, 0, 0, w, h - kInputHeight - 4);
    Place(input_, 0, h - kInputHeight, w, kInputHeight);
}

void RoomWindow::PaintHeader(HDC dc) {
    // The header is painted only when the top level has no panels; otherwise those panels fill
    // that area and paint themselves.
    if (levels_.empty() || !levels_.front().panels.empty()) return;
    const RECT header = HeaderRect();
    const COLORREF back = IsLobby(kind_) ? kLobbyHeader : kGameHeader;
    std::wstring caption = Title(kind_);
    caption += IsLobby(kind_) ? L"\nChoose a table, or chat below." : L"\nWaiting for players...";
    RECT inner = header;
    // The caption sits 16 pixels in from the sides and 12 from the top and bottom.
    InflateRect(&inner, -16, -12);
    const HBRUSH brush = CreateSolidBrush(back);
    FillRect(dc, &header, brush);
    DeleteObject(brush);
    const HGDIOBJ old = look_.heading ? SelectObject(dc, look_.heading) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0xff, 0xff, 0xff));
    DrawTextW(dc, caption.c_str(), -1, &inner, DT_LEFT | DT_TOP | DT_NOPREFIX);
    if (old) SelectObject(dc, old);
}

void RoomWindow::AppendLine(std::wstring_view line) {
    // Once the display is destroyed, lines are dropped.
    if (!display_) return;
    // Painting the control at every change costs a round trip to the X server under Wine;
    // one paint after the change is enough.
    SendMessageW(display_, WM_SETREDRAW, FALSE, 0);
    // The length is counted in UTF-16 characters (code page 1200), the same units as the selection
    // set next, so the caret goes to the very end.
    GETTEXTLENGTHEX how{GTL_NUMCHARS, 1200};
    const LRESULT length =
        SendMessageW(display_, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&how), 0);
    // A negative result from the control is treated as an empty display.
    CHARRANGE end{static_cast<LONG>(std::max<LRESULT>(length, 0)),
                  static_cast<LONG>(std::max<LRESULT>(length, 0))};
    SendMessageW(display_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
    std::wstring text;
    // Every line after the first is preceded by a carriage return, the control's paragraph break,
    // so the text never ends in an empty line: "a" then "b" gives "a\rb".
    if (length > 0) text = L"\r";
    text += line;
    // FALSE: the insertion is not kept for undo.
    SendMessageW(display_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(display_, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(display_, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

std::wstring RoomWindow::TakeInput() {
    if (!input_) return {};
    // The buffer holds one character more than the length, for the terminator GetWindowTextW
    // writes; it is then cut to what was really copied.
    const int length = GetWindowTextLengthW(input_);
    std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
    const int copied = GetWindowTextW(input_, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    // Emptied at once, so a second Enter with nothing typed takes an empty string.
    SetWindowTextW(input_, L"");
    return text;
}

LRESULT CALLBACK RoomWindow::TopProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* self = win32::WindowObject<RoomWindow>(hwnd, msg, lparam);
    // When WindowObject yields no object, the message gets default handling only.
    if (!self) return DefWindowProcW(hwnd, msg, wparam, lparam);
    switch (msg) {
        case WM_SIZE:
            self->Layout();
            return 0;
        case WM_SETFOCUS:
            if (self->input_) SetFocus(self->input_);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            const HDC dc = BeginPaint(hwnd, &ps);
            self->PaintHeader(dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_CLOSE:
            self->host_.OnCloseBox(*self);  // destroys the window, and perhaps this object
            // Returning at once, without touching self or calling DefWindowProcW, matters because
            // the object may already be deleted; DefWindowProcW would also destroy the window on
            // its own.
            return 0;
        case WM_NCDESTROY:
            // The window's user data is zeroed, and top_ forgotten so the destructor does not
            // destroy the window again.
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            if (self->top_ == hwnd) self->top_ = nullptr;
            break;
        default:
            break;
    }
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

LRESULT CALLBACK RoomWindow::InputProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam,
                                       UINT_PTR id, DWORD_PTR self_ptr) {
    auto* self = reinterpret_cast<RoomWindow*>(self_ptr);
    switch (msg) {
        case WM_KEYDOWN:
            // Enter goes to the host as a send and never reaches the control, which is single-line
            // here.
            if (wparam == VK_RETURN) {
                self->host_.OnEnter(*self);
                return 0;
            }
            break;
        case WM_KEYUP:
            // The key's release is swallowed as well, so the control sees no part of Enter.
            if (wparam == VK_RETURN) return 0;
            break;
        case WM_CHAR:
            if (wparam == L'\r' || wparam == L'\n') return 0;  // Enter has been handled
            break;
        case WM_NCDESTROY:
            // The subclass is removed before the window is gone and input_ cleared, so Valid turns
            // false and TakeInput returns empty.
            RemoveWindowSubclass(hwnd, InputProc, id);
            self->input_ = nullptr;
            break;
        default:
            break;
    }
    return DefSubclassProc(hwnd, msg, wparam, lparam);
}

LRESULT CALLBACK RoomWindow::DisplayProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam,
                                         UINT_PTR id, DWORD_PTR self_ptr) {
    auto* self = reinterpret_cast<RoomWindow*>(self_ptr);
    switch (msg) {
        // Printable characters and Enter are redirected; other control characters, such as the one
        // Ctrl+C sends, reach the display unchanged, and nothing is redirected once the input is
        // gone.
        case WM_CHAR:
            // Typing into the conversation types into the input, as chat clients do.
            if (self->input_ && (wparam >= L' ' || wparam == L'\r')) {
                SetFocus(self->input_);
                // Enter sends what the input already holds; any other character is resent to the
                // input, which now has the focus, so it lands at the input's caret.
                if (wparam == L'\r') {
                    self->host_.OnEnter(*self);
                } else {
                    SendMessageW(self->input_, WM_CHAR, wparam, lparam);
                }
                return 0;
            }
            break;
        case WM_NCDESTROY:
            // The same cleanup as the input's: display_ is cleared, so AppendLine and Layout skip
            // it from then on.
            RemoveWindowSubclass(hwnd, DisplayProc, id);
            self->display_ = nullptr;
            break;
        default:
            break;
    }
    return DefSubclassProc(hwnd, msg, wparam, lparam);
}

}  // namespace parlo::zonesim
