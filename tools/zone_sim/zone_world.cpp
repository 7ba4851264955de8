/*
 * Builds a chat client's world from real windows on the calling thread. The constructor registers
 * the window classes and makes the fonts, and Ready reports whether that worked. The world owns
 * room windows in opening order, and lookups by kind search from the newest. It keeps a hidden
 * presence window while any gameroom is open. It also owns another program's window, which takes
 * the foreground lock, and two lists of dialogs tracked by handle. Rooms report Enter and their
 * close box through the Host overrides, and the dialog procedures reach the world through
 * DWLP_USER. Each updates the lists first and then fires the matching on_* callback. The message
 * loop must pass messages through PreTranslate so the dialogs get their keys.
 */
#include "zone_world.h"

#include <richedit.h>

#include <algorithm>

#include "dialogs.h"
#include "platform/win32/win32_text.h"

namespace parlo::zonesim {
namespace {

using win32::Utf8;
using win32::Wide;

constexpr wchar_t kOtherClass[] = L"OtherProgramWindow";

// Only these two kinds need the presence window.
bool IsGameroom(RoomKind kind) {
    return kind == RoomKind::CdRomGameroom || kind == RoomKind::FreeGameroom;
}

// Room for the terminating null is added, and the text is cut to what was copied. A missing or
// empty control gives "".
std::string DialogText(HWND dialog, int id) {
    const HWND item = GetDlgItem(dialog, id);
    const int length = item ? GetWindowTextLengthW(item) : 0;
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(item, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return Utf8(text);
}

LRESULT CALLBACK OtherWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(hwnd, &ps);
        RECT rect;
        GetClientRect(hwnd, &rect);
        SetBkMode(dc, TRANSPARENT);
        const HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        DrawTextW(dc, L"Another program, busy with something else.", -1, &rect,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, old);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

// A negative height asks GDI for that character height rather than that cell height.
HFONT MakeFont(int height, int weight) {
    return CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"Tahoma");
}

}  // namespace

ZoneWorld::ZoneWorld() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // The chat controls are the system's rich-edit 2.0 controls, class "RichEdit20W".
    const bool rich_edit = LoadLibraryW(L"riched20.dll") != nullptr;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = OtherWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = kOtherClass;
    // A class registered earlier in the process is accepted, so a second world can be built.
    const bool other = RegisterClassExW(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    // The fonts are made even when the world is not ready.
    ready_ =
        rich_edit && other && RoomWindow::RegisterClasses(instance) && RegisterCStatic(instance);
    look_.text = MakeFont(13, FW_NORMAL);
    look_.heading = MakeFont(15, FW_BOLD);
}

ZoneWorld::~ZoneWorld() {
    // The windows go first: their procedures must not call back into a world that is gone.
    on_line = nullptr;
    on_post = nullptr;
    on_room_closed = nullptr;
    on_zone_message_opened = nullptr;
    on_reply = nullptr;
    on_zone_message_closed = nullptr;
    on_dialog_closed = nullptr;
    // The loops run over copies, so they do not depend on the lists staying unchanged while
    // windows go.
    for (const ZoneMessage& m : std::vector<ZoneMessage>(zone_messages_)) DestroyWindow(m.dialog);
    for (const Dialog& d : std::vector<Dialog>(dialogs_)) DestroyWindow(d.window);
    // Each RoomWindow destroys its windows as it is destroyed.
    rooms_.clear();
    if (presence_) DestroyWindow(presence_);
    if (HWND other = other_program_.exchange(nullptr)) DestroyWindow(other);
    // Releases the lock FrontOther may have taken, which would otherwise hold for the whole
    // process.
    LockSetForegroundWindow(LSFW_UNLOCK);
    if (look_.text) DeleteObject(look_.text);
    if (look_.heading) DeleteObject(look_.heading);
}

void ZoneWorld::BringToFront(HWND window) {
    if (!window) return;
    // Unlocks first, since FrontOther may hold the lock that makes SetForegroundWindow fail. A
    // minimized window is restored.
    LockSetForegroundWindow(LSFW_UNLOCK);
    ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
    BringWindowToTop(window);
    SetForegroundWindow(window);
}

POINT ZoneWorld::NextPlace(RoomKind kind) const {
    const auto open = static_cast<int>(rooms_.size());
    // Rooms cascade by kind and by the count of rooms open, repeating every four. With Index 1 and
    // two rooms open, the place is (24+110+48, 16+60+32) = (182, 108).
    return POINT{24 + 110 * Index(kind) + 24 * (open % 4), 16 + 60 * Index(kind) + 16 * (open % 4)};
}

bool ZoneWorld::OpenRoom(RoomKind kind) {
    if (!ready_ || !IsValid(kind)) return false;
    RoomWindow::Host& host = *this;
    auto room = std::make_unique<RoomWindow>(kind, host, look_, NextPlace(kind));
    // A room whose windows failed is dropped and never listed.
    if (!room->Valid()) return false;
    const HWND top = room->Top();
    rooms_.push_back(std::move(room));
    UpdatePresence();
    BringToFront(top);
    return true;
}

bool ZoneWorld::CloseRoom(RoomKind kind) {
    // Searching from the back closes the newest room of the kind.
    for (auto it = rooms_.rbegin(); it != rooms_.rend(); ++it) {
        if ((*it)->Kind() == kind) {
            Close(**it);
            return true;
        }
    }
    return false;
}

void ZoneWorld::Close(RoomWindow& room) {
    const RoomKind kind = room.Kind();
    const auto it = std::find_if(rooms_.begin(), rooms_.end(),
                                 [&room](const auto& r) { return r.get() == &room; });
    if (it == rooms_.end()) return;
    // The room leaves the list before on_room_closed, so the callback sees the world without it.
    // Its windows are destroyed only after the callback.
    const std::unique_ptr<RoomWindow> gone = std::move(*it);
    rooms_.erase(it);
    UpdatePresence();
    if (on_room_closed) on_room_closed(kind);
    // `gone` destroys the windows here.
}

const RoomWindow* ZoneWorld::FindRoom(RoomKind kind) const {
    for (auto it = rooms_.rbegin(); it != rooms_.rend(); ++it) {
        if ((*it)->Kind() == kind) return it->get();
    }
    return nullptr;
}

void ZoneWorld::UpdatePresence() {
    const bool needed = std::any_of(rooms_.begin(), rooms_.end(),
                                    [](const auto& r) { return IsGameroom(r->Kind()); });
    // If the window was destroyed elsewhere, the handle is forgotten so a new one can be made.
    if (presence_ && !IsWindow(presence_)) presence_ = nullptr;  // closed from outside
    if (needed && !presence_) {
        // The client's own frame, hidden behind its rooms.
        presence_ = CreateWindowExW(0, L"ZoneClient", L"Zone", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                    nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    } else if (!needed && presence_) {
        DestroyWindow(presence_);
        presence_ = nullptr;
    }
}

bool ZoneWorld::FrontRoom(RoomKind kind) {
    const RoomWindow* room = FindRoom(kind);
    if (!room) return false;
    BringToFront(room->Top());
    return true;
}

void ZoneWorld::FrontOther() {
    // The window is made again if it was never made or has been closed.
    if (!other_program_ || !IsWindow(other_program_)) {
        other_program_ =
            CreateWindowExW(0, kOtherClass, L"Another program", WS_OVERLAPPEDWINDOW, 300, 220, 420,
                            260, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    BringToFront(other_program_);
    // The most a program may do to keep the front: other programs' SetForegroundWindow fails
    // until it unlocks (or the user acts).
    LockSetForegroundWindow(LSFW_LOCK);
}

bool ZoneWorld::HoldsForegroundLock() const {
    // The atomic is read once, so the check and the comparison use the same handle.
    const HWND other = other_program_;
    return other && GetForegroundWindow() == other;
}

bool ZoneWorld::AppendTo(RoomKind kind, std::string_view line) {
    // Lines go to the newest room of the kind. on_line gets the line as given, in UTF-8.
    auto it = std::find_if(rooms_.rbegin(), rooms_.rend(),
                           [kind](const auto& r) { return r->Kind() == kind; });
    if (it == rooms_.rend()) return false;
    (*it)->AppendLine(Wide(line));
    if (on_line) on_line(kind, std::string(line));
    return true;
}

bool ZoneWorld::ShowLine(RoomKind kind, std::string_view line) {
    return AppendTo(kind, line);
}

bool ZoneWorld::Say(RoomKind kind, std::string_view name, std::string_view text) {
    // For example, "guest" and "hi" make the line "guest> hi".
    std::string line(name);
    line += "> ";
    line += text;
    return AppendTo(kind, line);
}

bool ZoneWorld::Enters(RoomKind kind, std::string_view name) {
    if (!FindRoom(kind)) return false;
    // With notices off, an open room is still a success, with nothing shown.
    if (!notices_) return true;
    std::string line(name);
    line += " enters.";
    return AppendTo(kind, line);
}

void ZoneWorld::OnEnter(RoomWindow& room) {
    // Called when Enter is pressed in a room. TakeInput takes the typed text, and an empty box
    // does nothing. The post is reported before the line appears.
    const std::string text = Utf8(room.TakeInput());
    if (text.empty()) return;
    if (on_post) on_post(room.Kind(), text);
    const std::string line = user_name_ + "> " + text;
    // The line goes to the room that was typed in, not the newest of its kind, so AppendTo is not
    // used.
    room.AppendLine(Wide(line));
    if (on_line) on_line(room.Kind(), line);
}

void ZoneWorld::OnCloseBox(RoomWindow& room) {
    Close(room);
}

// --- Dialogs --------------------------------------------------------------------------------

HWND ZoneWorld::OpenZoneMessage(std::string_view sender, std::string_view text) {
    // The world pointer travels to ZoneMessageProc as the dialog's init parameter.
    if (!ready_) return nullptr;
    const HWND dialog = CreateZoneMessageDialog(Wide(sender), Wide(text), ZoneMessageProc,
                                                reinterpret_cast<LPARAM>(this));
    if (!dialog) return nullptr;
    zone_messages_.push_back(ZoneMessage{dialog, std::string(sender)});
    if (on_zone_message_opened) on_zone_message_opened(std::string(sender), std::string(text));
    BringToFront(dialog);
    return dialog;
}

INT_PTR CALLBACK ZoneWorld::ZoneMessageProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_INITDIALOG) {
        // Messages before WM_INITDIALOG find no pointer and are left to the dialog manager.
        SetWindowLongPtrW(dialog, DWLP_USER, lparam);
        SetFocus(GetDlgItem(dialog, kReplyBox));
        // FALSE keeps the dialog manager from moving the focus away from the reply box.
        return FALSE;  // the focus is set
    }
    auto* self = reinterpret_cast<ZoneWorld*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self) return FALSE;
    switch (msg) {
        case WM_COMMAND:
            // Enter arrives as IDOK through PreTranslate. It sends a reply and leaves the dialog
            // open.
            if (LOWORD(wparam) == IDOK) {
                self->ReplyFrom(dialog);
                return TRUE;
            }
            if (LOWORD(wparam) == IDCANCEL) {
                self->CloseZoneMessage(dialog);
                return TRUE;
            }
            return FALSE;
        case WM_CLOSE:  // the close box and Alt+F4
            self->CloseZoneMessage(dialog);
            return TRUE;
        default:
            return FALSE;
    }
}

void ZoneWorld::ReplyFrom(HWND dialog) {
    const auto it = std::find_if(zone_messages_.begin(), zone_messages_.end(),
                                 [dialog](const ZoneMessage& m) { return m.dialog == dialog; });
    if (it == zone_messages_.end()) return;
    const std::string text = DialogText(dialog, kReplyBox);
    // An empty reply is ignored. The box is cleared before on_reply.
    if (text.empty()) return;
    SetDlgItemTextW(dialog, kReplyBox, L"");
    if (on_reply) on_reply(it->sender, text);
}

void ZoneWorld::CloseZoneMessage(HWND dialog) {
    const auto it = std::find_if(zone_messages_.begin(), zone_messages_.end(),
                                 [dialog](const ZoneMessage& m) { return m.dialog == dialog; });
    // An unknown handle is ignored, so a second close does nothing.
    if (it == zone_messages_.end()) return;
    // The entry leaves the list before the window is destroyed and before on_zone_message_closed.
    zone_messages_.erase(it);
    DestroyWindow(dialog);
    if (on_zone_message_closed) on_zone_message_closed();
}

// Unlike OpenZoneMessage, this does not check `ready_`.
HWND ZoneWorld::OpenDialog(std::string_view title) {
    const HWND dialog =
        CreateOtherProgramDialog(Wide(title), OtherDialogProc, reinterpret_cast<LPARAM>(this));
    if (!dialog) return nullptr;
    dialogs_.push_back(Dialog{dialog, std::string(title)});
    BringToFront(dialog);
    return dialog;
}

bool ZoneWorld::CloseDialog() {
    if (dialogs_.empty()) return false;
    // Closes the newest dialog through the same path as its own buttons, so on_dialog_closed
    // fires.
    CloseOtherDialog(dialogs_.back().window);
    return true;
}

INT_PTR CALLBACK ZoneWorld::OtherDialogProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lparam);
        return TRUE;
    }
    auto* self = reinterpret_cast<ZoneWorld*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self) return FALSE;
    // OK, Cancel (Esc) and the close box all close the dialog.
    if ((msg == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) ||
        msg == WM_CLOSE) {
        self->CloseOtherDialog(dialog);
        return TRUE;
    }
    return FALSE;
}

void ZoneWorld::CloseOtherDialog(HWND dialog) {
    const auto it = std::find_if(dialogs_.begin(), dialogs_.end(),
                                 [dialog](const Dialog& d) { return d.window == dialog; });
    if (it == dialogs_.end()) return;
    // The title is copied because erase invalidates the entry.
    const std::string title = it->title;
    dialogs_.erase(it);
    DestroyWindow(dialog);
    if (on_dialog_closed) on_dialog_closed(title);
}

bool ZoneWorld::PreTranslate(MSG& msg) {
    if (!msg.hwnd) return false;
    // The root is taken, so a message to a control inside a dialog counts as that dialog's.
    const HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    const bool ours = std::any_of(zone_messages_.begin(), zone_messages_.end(),
                                  [root](const ZoneMessage& m) { return m.dialog == root; }) ||
                      std::any_of(dialogs_.begin(), dialogs_.end(),
                                  [root](const Dialog& d) { return d.window == root; });
    // True means IsDialogMessageW handled the message, and the loop must not translate or dispatch
    // it.
    return ours && IsDialogMessageW(root, &msg);
}

}  // namespace parlo::zonesim
