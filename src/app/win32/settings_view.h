// One bot's settings window on the screen: a view of its SettingsWindow model. It draws the
// model's controls, keeps them in step with the model's change notification, and hands the
// user's clicks and typing to the program's window events; the model decides every outcome.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "app/win32/app_windows.h"
#include "app/win32/dpi.h"
#include "engine/bot_id.h"
#include "ui/settings_window.h"

namespace parlo {
class Program;
}

namespace parlo::win32 {

class SettingsView {
public:
    // `dpi`: how the window's DPI is learnt (a seam for tests of monitors Wine does not have).
    SettingsView(Program& program, BotId bot, const DpiCalls& dpi = SystemDpiCalls());
    ~SettingsView();
    SettingsView(const SettingsView&) = delete;
    SettingsView& operator=(const SettingsView&) = delete;

    // The procedure of the settings windows' class (kSettingsWindowClass).
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    HWND Window() const { return window_; }
    // Draws the model as it is now: creates, updates, shows, hides or destroys the window.
    void Sync();

private:
    LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
    void Create();
    void Destroy();
    // Makes the controls for the window's DPI, sized to the model; centred on the monitor of
    // the user's last click, or kept where it is.
    void Layout(bool centre);
    // WM_DPICHANGED: the controls made again at the new DPI, in the rectangle the system gives.
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    // The caption's icon at the size the window's DPI asks for.
    void SetCaptionIcon();
    void DestroyControls();
    void OnCommand(int id, int code, HWND control);
    void OnTextChanged(int index, HWND control);
    // WM_NEXTDLGCTL: the next or previous control in Tab order, or the one given.
    void MoveFocus(WPARAM wparam, LPARAM lparam);
    // Puts the focus on `control`, or on the first control that takes input when it cannot.
    void FocusControl(HWND control);
    HWND AddControl(const wchar_t* window_class, const std::string& text, DWORD style, int id,
                    int x, int y, int width, int height, DWORD ex_style = 0);
    SIZE Measure(const std::string& text) const;
    SettingsWindow& Model() const;

    int Scale(int length) const;

    Program& program_;
    BotId bot_;
    DpiCalls dpi_calls_;
    UINT dpi_ = 96;
    HFONT font_ = nullptr;  // the message font at dpi_, ours
    HICON icon_ = nullptr;  // the caption's icon at dpi_, ours
    HWND window_ = nullptr;
    HWND start_stop_ = nullptr;
    HWND options_[4] = {};
    std::vector<HWND> checks_;
    HWND texts_[2] = {};
    HWND list_ = nullptr;
    std::vector<HWND> buttons_;
    std::vector<std::string> shown_rows_;
    // Set while the view itself changes a control, so the change is not taken for the user's.
    bool syncing_ = false;
    // The control that had the focus when the window was last active.
    HWND last_focus_ = nullptr;
    // The model's show requests and focus moves drawn so far.
    int shown_requests_ = 0;
    int focus_moves_ = 0;
};

}  // namespace parlo::win32
