// One room window of the Zone client: the top-level window of its kind's class, the path of
// child windows down to "ZoneChat", and there the chat input (1st RichEdit20W, one line) and
// the chat display (2nd, several lines, read-only). The room passes its focus on to the input,
// so keys typed while it is in front go there; Enter in the input sends.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "zone/room_kind.h"

namespace parlo::zonesim {

// Fonts and brushes shared by the rooms and dialogs of a world.
struct Look {
    HFONT text = nullptr;
    HFONT heading = nullptr;
};

class RoomWindow {
  public:
    class Host {
      public:
        // Enter reached the chat input.
        virtual void OnEnter(RoomWindow& room) = 0;
        // The user closed the window (close box, Alt+F4).
        virtual void OnCloseBox(RoomWindow& room) = 0;

      protected:
        ~Host() = default;
    };

    // Registers the window classes of the rooms; the rich-edit library must be loaded.
    static bool RegisterClasses(HINSTANCE instance);

    RoomWindow(RoomKind kind, Host& host, const Look& look, POINT at);
    ~RoomWindow();
    RoomWindow(const RoomWindow&) = delete;
    RoomWindow& operator=(const RoomWindow&) = delete;

    // Whether every window of the room could be made.
    bool Valid() const { return top_ && input_ && display_; }
    RoomKind Kind() const { return kind_; }
    HWND Top() const { return top_; }
    HWND Input() const { return input_; }
    HWND Display() const { return display_; }

    // A new line at the bottom of the display.
    void AppendLine(std::wstring_view line);
    // What the input holds; the input is emptied.
    std::wstring TakeInput();

  private:
    struct Level {
        HWND window = nullptr;
        std::vector<HWND> panels;  // siblings before the next window of the path
        HWND next = nullptr;
    };

    static LRESULT CALLBACK TopProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK InputProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam,
                                      UINT_PTR id, DWORD_PTR self);
    static LRESULT CALLBACK DisplayProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam,
                                        UINT_PTR id, DWORD_PTR self);

    void Build(HINSTANCE instance);
    void Layout();
    void PaintHeader(HDC dc);
    RECT HeaderRect() const;

    RoomKind kind_;
    Host& host_;
    Look look_;
    HWND top_ = nullptr;
    std::vector<Level> levels_;
    HWND input_ = nullptr;
    HWND display_ = nullptr;
};

}  // namespace parlo::zonesim
