#include "app/win32/parlo_app.h"

#include <commctrl.h>
#include <mmsystem.h>

#include "app/startup.h"
#include "app/win32/app_art.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/window_object.h"

namespace parlo::win32 {

namespace {
constexpr UINT kFirstMenuCommand = 1000;
}

// --- AppShell ----------------------------------------------------------------------------

void AppShell::ShowMessage(std::string_view title, std::string_view text) {
    log_.Write("message", std::string(title) + " | " + std::string(text));
    shell_.ShowMessage(title, text);
}

void AppShell::Beep() {
    log_.Write("beep");
    if (beep_sound_.empty()) beep_sound_ = MakeBeepWave();
    // The sound library is loaded at the first beep: most runs never beep, and it brings the
    // audio stack with it. Only the system's copy: never one planted beside parlo.exe.
    using PlaySoundFunction = BOOL(WINAPI*)(LPCWSTR, HMODULE, DWORD);
    if (!sound_library_)
        sound_library_ = LoadLibraryExW(L"winmm.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const auto play = sound_library_ ? reinterpret_cast<PlaySoundFunction>(reinterpret_cast<void*>(
                                           GetProcAddress(sound_library_, "PlaySoundW")))
                                     : nullptr;
    // Played while the program goes on; a machine without sound gets the system's beep.
    if (!play || !play(reinterpret_cast<LPCWSTR>(beep_sound_.data()), nullptr,
                       SND_MEMORY | SND_ASYNC | SND_NODEFAULT))
        shell_.Beep();
}

bool AppShell::AddTrayIcon(std::string_view tip) {
    const bool added = shell_.AddTrayIcon(tip);
    if (added) {
        log_.Write("tray", "icon added");
    } else if (!add_failure_logged_) {
        log_.Write("tray", "icon not added; tried again every second");
    }
    add_failure_logged_ = !added;
    return added;
}

void AppShell::DeleteTrayIcon() {
    shell_.DeleteTrayIcon();
    log_.Write("tray", "icon removed");
}

bool AppShell::AnotherInstanceRuns() {
    const bool another = shell_.AnotherInstanceRuns();
    if (shell_.InstanceNameHeldByOtherKind())
        log_.Write("startup", "the instance name is held by an object of another kind; "
                              "taken as another Parlo");
    return another;
}

bool AppShell::SetStartAtLogon(bool start) {
    const bool done = shell_.SetStartAtLogon(start);
    log_.Write("logon", !done   ? "the Run value could not be changed"
                        : start ? "the Run value starts Parlo at logon"
                                : "the Run value was removed");
    return done;
}

void AppShell::PopUpTrayMenu() {
    if (menu_) menu_();
}

// --- ParloApp ------------------------------------------------------------------------------

namespace {

// The system's input, except that the front cannot be taken while another program holds it.
class ForegroundLockedInput final : public InputSystem {
public:
    ForegroundLockedInput(InputSystem& input, std::function<bool()> locked)
        : input_(input), locked_(std::move(locked)) {}

    WindowHandle Foreground() override { return input_.Foreground(); }
    void SetActive(WindowHandle window) override {
        if (!locked_()) input_.SetActive(window);
    }
    bool SetForeground(WindowHandle window) override {
        return !locked_() && input_.SetForeground(window);
    }
    // Focus given to another thread's window activates it under Wine: not while locked.
    void SetFocus(WindowHandle window) override {
        if (!locked_()) input_.SetFocus(window);
    }
    bool BlockInput(bool block) override { return input_.BlockInput(block); }
    bool InjectKeys(std::string_view key_sequence, WindowHandle into) override {
        return input_.InjectKeys(key_sequence, into);
    }

private:
    InputSystem& input_;
    std::function<bool()> locked_;
};

}  // namespace


ParloApp::ParloApp(HINSTANCE instance, const AppOptions& options)
    : instance_(instance), folder_(options.folder) {
    if (!options.log_path.empty()) log_.Open(options.log_path);

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    icon_ = MakeAppIcon(GetSystemMetrics(SM_CXICON));
    small_icon_ = MakeAppIcon(GetSystemMetrics(SM_CXSMICON));

    // Both classes of ours: the dialog colour, the arrow, our icon.
    const auto register_class = [&](const wchar_t* name, WNDPROC procedure, HICON icon) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = procedure;
        wc.hInstance = instance;
        wc.hIcon = icon;
        wc.hIconSm = small_icon_;
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = name;
        // One registered already belongs to a run that goes on in this process (a second
        // instance on a thread beside it): that one's, kept for its windows.
        if (RegisterClassExW(&wc)) registered_classes_.push_back(name);
    };
    register_class(kMainWindowClass, MainProc, icon_);
    register_class(kSettingsWindowClass, SettingsView::WindowProc, small_icon_);
    register_class(kOptionsWindowClass, OptionsView::WindowProc, small_icon_);

    // Hidden, with a fixed border and no minimise or maximise box; never in the task list.
    main_window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kMainWindowClass,
                                   Wide(MainWindow::kCaption).c_str(),
                                   WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT,
                                   CW_USEDEFAULT, 240, 120, nullptr, nullptr, instance, this);
    platform_.shell.SetMainWindow(main_window_);
    settled_message_ = RegisterWindowMessageW(kSettledMessageName);
    platform_.shell.SetIcon(small_icon_);
    shell_.SetMenu([this] { PopUpTrayMenu(); });

    RandomSource& random = options.random ? *options.random : platform_.random;
    SystemInfo& system = options.system ? *options.system : platform_.system;
    if (options.foreground_locked)
        locked_input_ =
            std::make_unique<ForegroundLockedInput>(platform_.input, options.foreground_locked);
    InputSystem& input = locked_input_ ? *locked_input_ : platform_.input;
    program_ = std::make_unique<Program>(Platform{platform_.windows, input, platform_.timers,
                                                  random, shell_, platform_.files, system});
    log_.Attach(*program_);
    for (const auto& bot : program_->Bots()) {
        auto view = std::make_unique<SettingsView>(*program_, bot->Id());
        SettingsView* raw = view.get();
        bot->Window().on_change = [raw] { raw->Sync(); };
        views_.push_back(std::move(view));
    }
    program_->Main().on_change = [this] { SyncMainWindow(); };
    options_view_ = std::make_unique<OptionsView>(*program_);
    program_->OptionsWindowModel().on_change = [view = options_view_.get()] { view->Sync(); };
}

ParloApp::~ParloApp() {
    if (program_) {
        for (const auto& bot : program_->Bots()) bot->Window().on_change = nullptr;
        program_->Main().on_change = nullptr;
        program_->OptionsWindowModel().on_change = nullptr;
        program_->SetObserver(nullptr);
    }
    views_.clear();
    options_view_.reset();
    program_.reset();
    if (main_window_) {
        SetWindowLongPtrW(main_window_, GWLP_USERDATA, 0);
        DestroyWindow(main_window_);
    }
    // The classes hold this run's icons; a run after it in the same process registers its own.
    for (const wchar_t* name : registered_classes_) UnregisterClassW(name, instance_);
    if (icon_) DestroyIcon(icon_);
    if (small_icon_) DestroyIcon(small_icon_);
}

int ParloApp::Run() {
    if (!main_window_ || !platform_.timers.Ready()) {
        log_.Write("startup", "failed: the program's windows could not be made");
        return 1;
    }
    // Its files are named relative to the working folder. Started elsewhere (the system's
    // folder at logon) it would find none of them and write them where the user never looks,
    // so a folder it was sent to but cannot enter stops it, with the reason.
    if (!folder_.empty()) {
        if (!SetCurrentDirectoryW(folder_.c_str())) {
            const std::string reason =
                "Parlo cannot work in the folder \"" + Utf8(folder_) +
                "\": it is not there, or it cannot be opened.\r\nParlo did not start. Start it "
                "from the folder that holds its files, and tick \"Start Parlo when I log on\" in "
                "Options again there.";
            log_.Write("startup", "failed: " + reason);
            MessageBoxW(nullptr, Wide(reason).c_str(), L"Parlo v1.0", MB_OK | MB_ICONERROR);
            return 2;
        }
        log_.Write("folder", "working in " + Utf8(folder_));
    }
    program_->Start();
    if (program_->Ended()) {
        log_.Write("startup", "another Parlo is running; this one ends");
        return 0;
    }
    log_.Write("startup", program_->State().keystroke_delivery ? "keystroke delivery" : "message delivery");

    MSG msg;
    // Exit ends the program once the handler that asked for it has returned.
    while (!program_->Ended() && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Tab and the arrow keys move between a settings window's controls.
        HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
        if (root && IsSettingsWindow(root) && IsDialogMessageW(root, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

bool ParloApp::IsSettingsWindow(HWND hwnd) const {
    if (options_view_ && options_view_->Window() == hwnd) return true;
    for (const auto& view : views_) {
        if (view->Window() == hwnd) return true;
    }
    return false;
}

LRESULT CALLBACK ParloApp::MainProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* app = WindowObject<ParloApp>(hwnd, message, lparam);
    if (app && app->main_window_ == hwnd) return app->HandleMain(message, wparam, lparam);
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT ParloApp::HandleMain(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == kTrayMessage) {
        program_->TrayMouse(static_cast<int>(LOWORD(lparam)));
        return 0;
    }
    if (message == settled_message_ && settled_message_ != 0) {
        PostMessageW(reinterpret_cast<HWND>(wparam), message, 0, lparam);
        return 0;
    }
    const UINT taskbar_created = platform_.shell.TaskbarCreatedMessage();
    if (message == taskbar_created && taskbar_created != 0) {
        log_.Write("tray", "the shell restarted");
        program_->ShellRestarted();
        return 0;
    }
    switch (message) {
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_CLOSE:
        case WM_ENDSESSION:
            // Logoff, shutdown or a close from another program: the settings are saved and the
            // icon goes at once, then the banners as at Exit. The session may end as soon as
            // WM_ENDSESSION returns.
            if (message == WM_CLOSE || wparam) Close();
            return 0;
        default:
            return DefWindowProcW(main_window_, message, wparam, lparam);
    }
}

void ParloApp::PopUpTrayMenu() {
    const std::vector<MenuItem>& items = program_->Main().menu;
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        if (item.separator) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(menu, MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED),
                        kFirstMenuCommand + i, Wide(item.caption).c_str());
        }
    }
    POINT at{};
    GetCursorPos(&at);
    // With the program in front, the menu closes when the user clicks elsewhere.
    SetForegroundWindow(main_window_);
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, 0, main_window_, nullptr));
    PostMessageW(main_window_, WM_NULL, 0, 0);
    DestroyMenu(menu);
    if (chosen < kFirstMenuCommand || chosen >= kFirstMenuCommand + items.size()) return;
    const MenuItem& item = items[chosen - kFirstMenuCommand];
    if (item.bot != BotId::None) {
        program_->MenuCommand(item.bot);
    } else if (item.opens_options) {
        program_->OpenOptions();
    } else {
        Exit();
    }
}

// The quit ends a message box or menu that holds up the handler under way, so that the program
// ends as soon as that handler returns.
void ParloApp::Exit() {
    if (!program_->Running()) return;
    log_.Write("exit");
    program_->Exit();
    PostQuitMessage(0);
}

void ParloApp::Close() {
    if (!program_->Running()) return;
    log_.Write("exit", "closed by the system or another program");
    program_->Close();
    PostQuitMessage(0);
}

void ParloApp::SyncMainWindow() {
    const bool shown = IsWindowVisible(main_window_) != 0;
    if (program_->Main().visible != shown)
        ShowWindow(main_window_, program_->Main().visible ? SW_SHOW : SW_HIDE);
}

}  // namespace parlo::win32
