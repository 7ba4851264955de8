#include "platform/win32/win32_shell.h"

#include <shellapi.h>

#include <algorithm>
#include <cwchar>

#include "platform/command_line.h"
#include "platform/win32/win32_text.h"

namespace parlo::win32 {

Win32Shell::Win32Shell(ShellCalls calls)
    : calls_(calls), taskbar_created_(RegisterWindowMessageW(L"TaskbarCreated")) {}

Win32Shell::~Win32Shell() {
    if (icon_shown_) DeleteTrayIcon();
    if (instance_mutex_) CloseHandle(instance_mutex_);
}

void Win32Shell::SetMainWindow(HWND window) {
    main_window_ = window;
    if (!window) return;
    if (taskbar_created_ != 0) calls_.allow_message(window, taskbar_created_, MSGFLT_ALLOW, nullptr);
    calls_.allow_message(window, kTrayMessage, MSGFLT_ALLOW, nullptr);
}

void Win32Shell::ShowMessage(std::string_view title, std::string_view text) {
    // Owned by the window the user is working in, so it comes to the front above it.
    HWND owner = GetActiveWindow();
    if (!owner) owner = main_window_;
    MessageBoxW(owner, Wide(text).c_str(), Wide(title).c_str(),
                MB_OK | MB_SETFOREGROUND);
}

void Win32Shell::Beep() { MessageBeep(MB_OK); }

NOTIFYICONDATAW Win32Shell::IconData() const {
    // The record as this system's headers lay it out: the old fixed-size records are wrong on
    // 64-bit Windows.
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = main_window_;
    data.uID = 1;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kTrayMessage;
    data.hIcon = icon_ ? icon_ : LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    wcsncpy(data.szTip, tip_.c_str(), std::size(data.szTip) - 1);
    return data;
}

bool Win32Shell::AddTrayIcon(std::string_view tip) {
    tip_ = Wide(tip);
    NOTIFYICONDATAW data = IconData();
    icon_shown_ = calls_.notify_icon(NIM_ADD, &data) != 0;
    if (!icon_shown_) {
        // An icon of ours the shell still holds (from before a restart) refuses the add.
        calls_.notify_icon(NIM_DELETE, &data);
        icon_shown_ = calls_.notify_icon(NIM_ADD, &data) != 0;
    }
    return icon_shown_;
}

void Win32Shell::DeleteTrayIcon() {
    NOTIFYICONDATAW data = IconData();
    calls_.notify_icon(NIM_DELETE, &data);
    icon_shown_ = false;
}

void Win32Shell::PopUpTrayMenu() {
    if (on_menu_) on_menu_();
}

bool Win32Shell::AnotherInstanceRuns() {
    if (instance_mutex_) return false;
    instance_mutex_ = CreateMutexA(nullptr, FALSE, kInstanceMutex);
    const DWORD error = GetLastError();
    if (instance_mutex_ && error == ERROR_ALREADY_EXISTS) {
        CloseHandle(instance_mutex_);
        instance_mutex_ = nullptr;
        return true;
    }
    // The name taken by an object of another kind: which program holds it cannot be told, and
    // running on would risk two Parlos posting everything twice.
    if (!instance_mutex_ && error == ERROR_INVALID_HANDLE) {
        name_held_by_other_kind_ = true;
        return true;
    }
    // An instance running with more rights than this one.
    return !instance_mutex_ && error == ERROR_ACCESS_DENIED;
}

void Win32Shell::HideFromTaskList() {
    if (!main_window_) return;
    const LONG_PTR style = GetWindowLongPtrW(main_window_, GWL_EXSTYLE);
    SetWindowLongPtrW(main_window_, GWL_EXSTYLE, (style | WS_EX_TOOLWINDOW) & ~WS_EX_APPWINDOW);
}

bool Win32Shell::VisibleInTaskList() {
    if (!main_window_) return false;
    const LONG_PTR style = GetWindowLongPtrW(main_window_, GWL_EXSTYLE);
    return (style & WS_EX_TOOLWINDOW) == 0;
}

bool Win32Shell::MainWindowShown() { return main_window_ && IsWindowVisible(main_window_); }

void Win32Shell::HideMainWindow() {
    if (main_window_) ShowWindow(main_window_, SW_HIDE);
}

namespace {

constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// A path the system gives in a buffer it asks to be sized; empty when it cannot be had.
template <typename Call>
std::wstring SystemPath(Call call) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = call(path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= 32768) return {};
        path.resize(std::max<std::size_t>(length + 1, path.size() * 2));
    }
}

// The Run value for this program and the folder it works in; empty when either is unknown.
std::wstring LogonCommandHere() {
    const std::wstring program = SystemPath([](wchar_t* buffer, DWORD size) {
        return GetModuleFileNameW(nullptr, buffer, size);
    });
    const std::wstring folder = SystemPath([](wchar_t* buffer, DWORD size) {
        return GetCurrentDirectoryW(size, buffer);
    });
    if (program.empty() || folder.empty()) return {};
    return Wide(LogonCommand(Utf8(program), Utf8(folder)));
}

}  // namespace

bool Win32Shell::StartsAtLogon() {
    const std::wstring wanted = LogonCommandHere();
    DWORD size = 0;
    const DWORD kinds = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
    if (wanted.empty() ||
        RegGetValueW(HKEY_CURRENT_USER, kRunKey, kRunValueName, kinds, nullptr, nullptr, &size) !=
            ERROR_SUCCESS)
        return false;
    // Room for the end the value may lack.
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, kRunValueName, kinds, nullptr, value.data(),
                     &size) != ERROR_SUCCESS)
        return false;
    // Paths are compared as the file system does, letter case aside.
    return CompareStringOrdinal(value.c_str(), -1, wanted.c_str(), -1, TRUE) == CSTR_EQUAL;
}

bool Win32Shell::SetStartAtLogon(bool start) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    LSTATUS status = ERROR_SUCCESS;
    if (start) {
        const std::wstring command = LogonCommandHere();
        status = command.empty()
                     ? ERROR_BAD_PATHNAME
                     : RegSetValueExW(key, kRunValueName, 0, REG_SZ,
                                      reinterpret_cast<const BYTE*>(command.c_str()),
                                      static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    } else {
        status = RegDeleteValueW(key, kRunValueName);
        if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

}  // namespace parlo::win32
