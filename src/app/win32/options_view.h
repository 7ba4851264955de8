// The Options window on the screen: a view of the OptionsWindow model, built as the bots'
// settings windows are (the same control identifiers, keyboard, DPI and fonts). It draws the
// model and hands clicks and typing to the program; the model decides every outcome.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ui/options_window.h"

namespace parlo {
class Program;
}

namespace parlo::win32 {

class OptionsView {
  public:
    explicit OptionsView(Program& program) : program_(program) {}
    ~OptionsView();
    OptionsView(const OptionsView&) = delete;
    OptionsView& operator=(const OptionsView&) = delete;

    // The procedure of the Options window's class (kOptionsWindowClass).
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    HWND Window() const { return window_; }
    // Draws the model as it is now: creates, updates, shows, hides or destroys the window.
    void Sync();

  private:
    LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
    void Create();
    void Destroy();
    void DestroyControls();
    // Makes the controls for the window's DPI; centred on its monitor, or kept where it is.
    void Layout(bool centre);
    void OnCommand(int id, int code, HWND control);
    void FocusControl(HWND control);
    HWND AddControl(const wchar_t* window_class, const std::string& text, DWORD style, int id,
                    int x, int y, int width, int height, DWORD ex_style = 0);
    SIZE Measure(const std::string& text) const;
    int Scale(int length) const;
    OptionsWindow& Model() const;

    Program& program_;
    UINT dpi_ = 96;
    HFONT font_ = nullptr;  // the message font at dpi_, ours
    HWND window_ = nullptr;
    HWND ok_ = nullptr;
    std::vector<HWND> checks_;
    std::vector<HWND> texts_;
    HWND list_ = nullptr;
    std::vector<HWND> buttons_;
    std::vector<std::string> shown_rows_;
    bool syncing_ = false;
    HWND last_focus_ = nullptr;
    int shown_requests_ = 0;
};

}  // namespace parlo::win32
