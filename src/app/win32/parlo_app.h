// parlo.exe: the core on the real platform, its hidden main window with the tray icon and menu,
// the settings windows as views of their models, the beep, and the optional event log.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/win32/event_log.h"
#include "app/win32/options_view.h"
#include "app/win32/settings_view.h"
#include "engine/program.h"
#include "platform/win32/win32_platform.h"

namespace parlo::win32 {

// The platform's shell with the program's own sound and menu, and every event logged.
class AppShell final : public Shell {
  public:
    AppShell(Win32Shell& shell, EventLog& log) : shell_(shell), log_(log) {}
    void SetMenu(std::function<void()> menu) { menu_ = std::move(menu); }

    void ShowMessage(std::string_view title, std::string_view text) override;
    void Beep() override;
    bool AddTrayIcon(std::string_view tip) override;
    void DeleteTrayIcon() override;
    void PopUpTrayMenu() override;
    bool AnotherInstanceRuns() override;
    void HideFromTaskList() override { shell_.HideFromTaskList(); }
    bool VisibleInTaskList() override { return shell_.VisibleInTaskList(); }
    bool MainWindowShown() override { return shell_.MainWindowShown(); }
    void HideMainWindow() override { shell_.HideMainWindow(); }
    bool StartsAtLogon() override { return shell_.StartsAtLogon(); }
    bool SetStartAtLogon(bool start) override;

  private:
    Win32Shell& shell_;
    EventLog& log_;
    // A failed add is retried every second: the log tells the first failure and the success.
    bool add_failure_logged_ = false;
    std::function<void()> menu_;
    std::vector<std::uint8_t> beep_sound_;
    HMODULE sound_library_ = nullptr;
};

// Seams for tests that play scripts; each left unset is the system's own.
struct AppOptions {
    std::wstring log_path;  // empty: no log
    // The chance the program draws.
    RandomSource* random = nullptr;
    // The version records the program reads.
    SystemInfo* system = nullptr;
    // While it holds, another program keeps the front with the foreground lock, and the program
    // cannot take it, as Windows rules (Wine 8 ignores the lock).
    std::function<bool()> foreground_locked;
    // The folder to work in (--folder); empty: the current one.
    std::wstring folder;
};

class ParloApp {
  public:
    ParloApp(HINSTANCE instance, const AppOptions& options);
    ~ParloApp();
    ParloApp(const ParloApp&) = delete;
    ParloApp& operator=(const ParloApp&) = delete;

    // Starts the program and runs its message loop until Exit; the process exit code.
    int Run();

  private:
    static LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT HandleMain(UINT message, WPARAM wparam, LPARAM lparam);
    void PopUpTrayMenu();
    void Exit();
    void Close();
    void SyncMainWindow();
    bool IsSettingsWindow(HWND hwnd) const;

    HINSTANCE instance_;
    std::wstring folder_;
    EventLog log_;
    Win32Platform platform_;
    AppShell shell_{platform_.shell, log_};
    std::unique_ptr<InputSystem> locked_input_;
    std::unique_ptr<Program> program_;
    HWND main_window_ = nullptr;
    HICON icon_ = nullptr;
    HICON small_icon_ = nullptr;
    // The window classes this run registered, and unregisters when it ends.
    std::vector<const wchar_t*> registered_classes_;
    UINT settled_message_ = 0;
    std::vector<std::unique_ptr<SettingsView>> views_;
    std::unique_ptr<OptionsView> options_view_;
};

}  // namespace parlo::win32
