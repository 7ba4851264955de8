// A Zone client of real Win32 windows, on the thread that makes it: rooms of the four kinds
// with rich-edit chat controls, the client's presence window, players' lines and entry notices,
// the user's own chat lines, ZoneMessage dialogs, and another program's windows to stand in the
// way. It behaves as the simulated client of the simulated desktop does; text is code page 1252.
#pragma once

#include <windows.h>

#include <atomic>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "room_window.h"
#include "zone/room_kind.h"

namespace parlo::zonesim {

class ZoneWorld final : private RoomWindow::Host {
  public:
    ZoneWorld();
    ~ZoneWorld();
    ZoneWorld(const ZoneWorld&) = delete;
    ZoneWorld& operator=(const ZoneWorld&) = delete;

    // Whether the window classes and the rich-edit library are there.
    bool Ready() const { return ready_; }

    void SetUserName(std::string name) { user_name_ = std::move(name); }
    void SetNotices(bool on) { notices_ = on; }
    bool NoticesOn() const { return notices_; }

    // Opens a room window of the kind (a further one if one is open) and brings it to the front.
    bool OpenRoom(RoomKind kind);
    // Closes the newest room window of the kind; false when none is open.
    bool CloseRoom(RoomKind kind);
    // The newest room of the kind, or nothing.
    const RoomWindow* FindRoom(RoomKind kind) const;

    // Brings the newest room of the kind to the front; false when none is open.
    bool FrontRoom(RoomKind kind);
    // Brings another program's window to the front and asks the system to keep it there.
    void FrontOther();
    // Whether that window is in front with the foreground lock it took; asked from any thread.
    bool HoldsForegroundLock() const;

    // Lines appear in the newest room of the kind; false when none is open.
    bool Say(RoomKind kind, std::string_view name, std::string_view text);
    // An entry notice when notices are on; false when no room of the kind is open.
    bool Enters(RoomKind kind, std::string_view name);
    bool ShowLine(RoomKind kind, std::string_view line);

    HWND OpenZoneMessage(std::string_view sender, std::string_view text);
    // Another program's dialog with the title comes to the front.
    HWND OpenDialog(std::string_view title);
    // Closes the newest dialog of another program; false when none is open.
    bool CloseDialog();

    // Whether `window` is the foreground window.
    static bool InFront(HWND window) { return window && GetForegroundWindow() == window; }

    // For the message loop: a dialog's keys (Enter, Esc, Tab) go to the dialog.
    bool PreTranslate(MSG& msg);

    // What the world shows and what the user sends, for the transcript and the checks.
    std::function<void(RoomKind, const std::string& line)> on_line;
    std::function<void(RoomKind, const std::string& text)> on_post;
    std::function<void(RoomKind)> on_room_closed;
    std::function<void(const std::string& sender, const std::string& text)> on_zone_message_opened;
    std::function<void(const std::string& to, const std::string& text)> on_reply;
    std::function<void()> on_zone_message_closed;
    std::function<void(const std::string& title)> on_dialog_closed;

  private:
    struct ZoneMessage {
        HWND dialog = nullptr;
        std::string sender;
    };
    struct Dialog {
        HWND window = nullptr;
        std::string title;
    };

    void OnEnter(RoomWindow& room) override;
    void OnCloseBox(RoomWindow& room) override;

    static INT_PTR CALLBACK ZoneMessageProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
    static INT_PTR CALLBACK OtherDialogProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
    void ReplyFrom(HWND dialog);
    void CloseZoneMessage(HWND dialog);
    void CloseOtherDialog(HWND dialog);

    bool AppendTo(RoomKind kind, std::string_view line);
    void Close(RoomWindow& room);
    void UpdatePresence();
    POINT NextPlace(RoomKind kind) const;
    static void BringToFront(HWND window);

    bool ready_ = false;
    Look look_;
    std::string user_name_ = "Me";
    bool notices_ = true;
    std::vector<std::unique_ptr<RoomWindow>> rooms_;
    HWND presence_ = nullptr;
    std::atomic<HWND> other_program_ = nullptr;
    std::vector<ZoneMessage> zone_messages_;
    std::vector<Dialog> dialogs_;
};

}  // namespace parlo::zonesim
