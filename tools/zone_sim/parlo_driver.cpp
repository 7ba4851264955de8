/*
 * Starts Parlo in a temporary run folder, either as parlo.exe in a process of its own or as
 * ParloApp on a thread of this process, and drives it as a user would. Its windows are found by
 * class among the top-level windows of that process or thread, and actions are posted to them.
 * After each action, Settle posts a numbered "settled" question to the main window and pumps until
 * the message-only reply window records that number, Parlo ends, or a new message box opens.
 * Start-up is read from Parlo's log, taken in pieces through log_offset_ and log_partial_. Every
 * wait goes through RunUntil, so zone-sim's own windows keep answering.
 */
#include "parlo_driver.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

#include "app/win32/app_windows.h"
#include "app/win32/parlo_app.h"
#include "platform/win32/win32_text.h"

namespace parlo::zonesim {

using win32::Utf8;
using win32::Wide;

namespace {

// The longest spell of pumping between two checks in RunUntil.
constexpr auto kStep = std::chrono::milliseconds(15);
// The right button going down on the tray icon (WM_RBUTTONDOWN).
constexpr LPARAM kRightButtonDown = 516;

constexpr const wchar_t* kReplyClass = L"ZoneSimParloReplies";

// parlo.exe posts each "settled" question back with its number, in the order they were asked.
LRESULT CALLBACK ReplyProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // This points to the driver's answered_, set by the constructor after creation; while it is
    // still null, every message goes to DefWindowProcW.
    auto* answered = reinterpret_cast<std::uint64_t*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // std::max keeps answered_ from moving back if an older number arrives after a newer one.
    if (answered && message == RegisterWindowMessageW(win32::kSettledMessageName)) {
        *answered = std::max(*answered, static_cast<std::uint64_t>(lparam));
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    // The buffer holds up to 63 characters; a longer name is cut off, so it cannot equal a longer
    // class name.
    GetClassNameW(window, name, 64);
    return name;
}

// The exit code of a program on a thread that ended by an exception.
constexpr DWORD kThrew = 0xE0000001;

// Ends a program that did not end when asked. A thread cannot be ended safely from outside: its
// message loop is told to quit, and one that hangs ends with zone-sim.
void ForceEnd(HANDLE runner, ParloWay way) {
    if (way == ParloWay::Process) {
        // A process is ended outright, with exit code 1.
        TerminateProcess(runner, 1);
    } else {
        // For a thread, this is a WM_QUIT with wParam 1 in its queue, which its message loop must
        // take.
        PostThreadMessageW(GetThreadId(runner), WM_QUIT, 1, 0);
    }
    // The wait is at most 3 s, and whether the runner ended is not checked.
    WaitForSingleObject(runner, 3000);
}

DWORD WINAPI RunParloThread(void* data) {
    // The thread owns the options that LaunchThread allocated, and the unique_ptr frees them on
    // both return paths.
    const std::unique_ptr<win32::AppOptions> options(static_cast<win32::AppOptions*>(data));
    try {
        win32::ParloApp app(GetModuleHandleW(nullptr), *options);
        return static_cast<DWORD>(app.Run());
    } catch (...) {
        // Any exception becomes kThrew, which EndReason reports as an end by an exception.
        return kThrew;
    }
}

}  // namespace

std::wstring Quote(const std::wstring& argument) {
    // The argument is wrapped in double quotes as it stands, so a path with spaces stays one
    // argument.
    return L"\"" + argument + L"\"";
}

std::filesystem::path ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // GetModuleFileNameW returns the buffer size when the path was cut off. A length below the
        // size means the whole path fits; otherwise the buffer doubles: 260, 520, 1040...
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    // The folder of the running zone-sim executable.
    return std::filesystem::path(path).parent_path();
}

ParloDriver::ParloDriver(MessagePump& pump, ParloWay way, std::filesystem::path fixture)
    : pump_(pump),
      way_(way),
      fixture_(std::move(fixture)),
      settled_message_(RegisterWindowMessageW(win32::kSettledMessageName)) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ReplyProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kReplyClass;
    RegisterClassW(&wc);  // fails harmlessly for a second driver
    // Message-only: it takes posted messages, and nobody lists it.
    replies_ = CreateWindowExW(0, kReplyClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               wc.hInstance, nullptr);
    // If the window could not be made, replies_ stays null and every Settle returns false.
    if (replies_) SetWindowLongPtrW(replies_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&answered_));
}

ParloDriver::~ParloDriver() {
    // The reply window is destroyed first, so no reply can reach answered_ after this point.
    if (replies_) DestroyWindow(replies_);
    // Parlo is ended before its folder is removed.
    End();
    // A folder still in use as the working folder could not be removed.
    if (!previous_folder_.empty()) SetCurrentDirectoryW(previous_folder_.c_str());
    if (!folder_.empty() && !keep_folder_) {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
}

bool ParloDriver::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds patience) {
    // Patience is counted from the call, not from each step.
    const auto deadline = MessagePump::Clock::now() + patience;
    for (;;) {
        // `done` is checked before the deadline, so a condition that already holds returns true
        // even with zero patience.
        if (done()) return true;
        const auto now = MessagePump::Clock::now();
        if (now >= deadline || pump_.Ended()) return false;
        // Short steps: a window of another process appearing does not wake this thread.
        pump_.RunUntil(std::min(deadline, now + kStep), done);
    }
}

// --- The process --------------------------------------------------------------------------

bool ParloDriver::MakeFolder(std::string& error) {
    // The folder is made once per driver, so later starts of the same driver reuse it and what it
    // holds.
    if (!folder_.empty()) return true;
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "no folder for temporary files";
        return false;
    }
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        // The name is eight random hex digits. If that folder already exists, create_directory
        // returns false without an error, and another name is tried, up to 100 times.
        std::snprintf(name, sizeof name, "zone-sim-%08x", static_cast<unsigned>(entropy()));
        const std::filesystem::path folder = base / name;
        if (std::filesystem::create_directory(folder, ec)) {
            folder_ = folder;
            if (fixture_.empty()) return true;
            // The fixture's contents are copied into the new folder; on failure folder_ stays set,
            // so a later call does not retry.
            std::filesystem::copy(fixture_, folder_, std::filesystem::copy_options::recursive, ec);
            if (!ec) return true;
            error = "the run folder could not be made a copy of " + Utf8(fixture_.wstring()) +
                    " (" + ec.message() + ")";
            return false;
        }
        // A real error, not a name already taken, stops the attempts.
        if (ec) break;
    }
    error = "no run folder could be made";
    return false;
}

HANDLE ParloDriver::Launch(std::string& error) {
    if (way_ == ParloWay::Thread) return LaunchThread(error);
    const std::filesystem::path exe = ProgramFolder() / L"parlo.exe";
    // A start command given is the whole command line; --log with the run folder's log is appended
    // either way.
    std::wstring command_line = start_command_.empty() ? Quote(exe.wstring()) : start_command_;
    command_line += L" --log " + Quote((folder_ / kLogName).wstring());
    const std::filesystem::path& working = start_folder_.empty() ? folder_ : start_folder_;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // A command of its own names its program, as the Run value does.
    if (!CreateProcessW(start_command_.empty() ? exe.c_str() : nullptr, command_line.data(),
                        nullptr, nullptr, FALSE, 0, nullptr, working.c_str(), &startup, &info)) {
        error = "parlo.exe could not be started from " + Utf8(exe.wstring()) +
                " (error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    // Only the process handle is kept, as the runner.
    CloseHandle(info.hThread);
    return info.hProcess;
}

// The program's list files are named relative to the working folder, which is this process's.
HANDLE ParloDriver::LaunchThread(std::string& error) {
    std::error_code ec;
    // The first folder is saved once, so the destructor goes back to it however many starts ran.
    if (previous_folder_.empty()) previous_folder_ = std::filesystem::current_path(ec);
    if (!SetCurrentDirectoryW(folder_.c_str())) {
        error = "cannot work in " + Utf8(folder_.wstring());
        return nullptr;
    }
    // The thread's options point to this driver's random_ and system_, so the driver must outlive
    // the thread.
    auto* options = new win32::AppOptions{(folder_ / kLogName).wstring(), &random_, &system_,
                                          foreground_locked_, {}};
    HANDLE thread = CreateThread(nullptr, 0, RunParloThread, options, 0, nullptr);
    if (!thread) {
        // The thread never started, so the options are still owned here.
        delete options;
        error =
            "Parlo's thread could not be started (error " + std::to_string(GetLastError()) + ")";
    }
    return thread;
}

ParloDriver::Started ParloDriver::Start(std::string& error) {
    if (!MakeFolder(error)) return Started::Failed;
    HANDLE process = Launch(error);
    if (!process) return Started::Failed;
    // The check never blocks; it is polled inside RunUntil.
    const auto ended = [process] { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; };

    // Running() is about the earlier runner_, so this launch is a second instance. It is waited
    // for but never kept as runner_.
    if (Running()) {
        // A second instance: it should see the first and end at once.
        const bool gone = RunUntil(ended, kPatience);
        if (!gone) ForceEnd(process, way_);
        CloseHandle(process);
        // EndedAtOnce if it ended within kPatience. Otherwise it was forced to end, and the result
        // is SecondRunning.
        return gone ? Started::EndedAtOnce : Started::SecondRunning;
    }
    // The handle of an earlier runner that has ended is closed before it is replaced.
    if (runner_) CloseHandle(runner_);
    runner_ = process;
    // In the thread way, the owner is a thread id, because WindowsOfClass then matches windows by
    // thread.
    runner_id_ = way_ == ParloWay::Thread ? GetThreadId(process) : GetProcessId(process);
    // Up once its main window is made and start-up is done, which the log says. What start-up
    // wrote is read again by the caller.
    const std::uint64_t log_offset = log_offset_;
    const std::string log_partial = log_partial_;
    bool started_up = false;
    const bool up = RunUntil(
        [&] {
            for (const LogEvent& e : TakeLogEvents()) started_up = started_up || e.kind == "startup";
            // Up means "startup" was logged and the main window exists. A runner that ended also
            // stops the wait and is reported below.
            return ended() || (started_up && MainWindow());
        },
        kPatience);
    log_offset_ = log_offset;
    log_partial_ = log_partial;
    if (!up) {
        error = "parlo.exe did not come up within " + std::to_string(kPatience.count()) + " ms";
        return Started::Failed;
    }
    // It ended during the wait, and the reason comes from its exit code.
    if (ended()) {
        error = "parlo.exe ended at start-up: " + EndReason();
        return Started::Failed;
    }
    return Started::Running;
}

bool ParloDriver::Running() const {
    // No runner at all counts as not running.
    return runner_ && WaitForSingleObject(runner_, 0) == WAIT_TIMEOUT;
}

std::string ParloDriver::EndReason() const {
    DWORD code = 0;
    // This is empty while running, or when nothing was ever started.
    if (!runner_ || Running()) return {};
    const bool known = way_ == ParloWay::Thread ? GetExitCodeThread(runner_, &code)
                                                : GetExitCodeProcess(runner_, &code);
    if (!known) return "it ended";
    if (code == kThrew && way_ == ParloWay::Thread) return "it ended by an exception";
    // NTSTATUS codes of errors (an access violation, a stack overflow...) are a crash.
    if (code >= 0xC0000000) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
        return std::string("it crashed (") + hex + ")";
    }
    return "it ended with exit code " + std::to_string(code);
}

bool ParloDriver::WaitForEnd(std::chrono::milliseconds patience) {
    return RunUntil([this] { return !Running(); }, patience);
}

void ParloDriver::End() {
    // With no runner, there is nothing to end.
    if (!runner_) return;
    if (Running()) {
        // As the system closes it; a message box open is ended by the quit that follows.
        if (HWND main = MainWindow()) PostMessageW(main, WM_CLOSE, 0, 0);
        // After 3 s without an end, the runner is forced to end.
        if (!WaitForEnd(std::chrono::milliseconds(3000))) ForceEnd(runner_, way_);
    }
    // The handle is closed even after a forced end whose wait timed out.
    CloseHandle(runner_);
    runner_ = nullptr;
}

// --- Windows ------------------------------------------------------------------------------

std::vector<HWND> ParloDriver::WindowsOfClass(const wchar_t* window_class, bool visible_only) const {
    struct Search {
        DWORD owner;
        bool by_thread;
        const wchar_t* window_class;
        bool visible_only;
        std::vector<HWND> found;
    } search{runner_id_, way_ == ParloWay::Thread, window_class, visible_only, {}};
    // A runner that is not running owns no windows to report.
    if (!Running()) return {};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD process = 0;
            const DWORD thread = GetWindowThreadProcessId(window, &process);
            // EnumWindows lists only top-level windows, and message-only windows are not among
            // them.
            if ((s.by_thread ? thread : process) == s.owner &&
                (!s.visible_only || IsWindowVisible(window)) && ClassOf(window) == s.window_class)
                s.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ParloDriver::MainWindow() const {
    const std::vector<HWND> found = WindowsOfClass(win32::kMainWindowClass, false);
    // The first match in EnumWindows order is taken.
    return found.empty() ? nullptr : found.front();
}

std::vector<HWND> ParloDriver::SettingsWindows() const {
    return WindowsOfClass(win32::kSettingsWindowClass, false);
}

HWND ParloDriver::OptionsWindow() const {
    const std::vector<HWND> windows = WindowsOfClass(win32::kOptionsWindowClass, false);
    return windows.empty() ? nullptr : windows.front();
}

HWND ParloDriver::SettingsWindow(BotId bot) const {
    for (HWND window : SettingsWindows()) {
        // The property holds the bot's id as a handle value; a window without the property gives
        // 0.
        const auto id = reinterpret_cast<INT_PTR>(GetPropW(window, win32::kBotProperty));
        if (id == static_cast<INT_PTR>(bot)) return window;
    }
    return nullptr;
}

std::vector<HWND> ParloDriver::MessageBoxes() const {
    // "#32770" is the dialog class; only visible dialogs owned by Parlo count, so zone-sim's own
    // dialogs are left out.
    return WindowsOfClass(L"#32770", true);
}

std::string ParloDriver::TextOf(HWND window) {
    // WM_GETTEXT is carried between processes; a control's own text, not its caption.
    DWORD_PTR length = 0;
    // A target that hangs or takes longer than 2 s gives an empty string, the same as an empty
    // text.
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
        return {};
    // The extra character is room for the terminator.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, 2000, &copied))
        return {};
    // The result is cut to at most the length reported first.
    text.resize(std::min<std::size_t>(copied, length));
    return Utf8(text);
}

// --- Acting -------------------------------------------------------------------------------

// Posted, as input arrives: parlo.exe takes each message when it is back at its message loop,
// never inside a handler of its own.
bool ParloDriver::Act(HWND target, const std::vector<Message>& messages) {
    // False when Parlo is not running or there is nothing to post. A post that fails stops the
    // rest and skips Settle.
    if (!Running() || messages.empty()) return false;
    for (const Message& m : messages) {
        if (!PostMessageW(target, m.message, m.wparam, m.lparam)) return false;
    }
    return Settle();
}

bool ParloDriver::Paste(HWND box, const std::wstring& text, int from, int until) {
    if (!OpenClipboard(nullptr)) return false;
    // EmptyClipboard is called with the clipboard opened with no owner window.
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool placed = false;
    if (void* to = memory ? GlobalLock(memory) : nullptr) {
        // The terminator is copied too.
        std::memcpy(to, text.c_str(), bytes);
        GlobalUnlock(memory);
        placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    }
    if (memory && !placed) GlobalFree(memory);  // the clipboard owns it once placed
    CloseClipboard();
    // The selection from..until is replaced by the paste; for example, from 0 until -1 selects the
    // whole text first.
    return placed && Act(box, {{EM_SETSEL, static_cast<WPARAM>(from), until}, {WM_PASTE, 0, 0}});
}

bool ParloDriver::Settle() {
    HWND main = MainWindow();
    // With no main window, there is nothing to ask, and this counts as settled.
    if (!main) return true;
    // A message box that opens during the wait must end it, because Parlo may not answer until the
    // box is closed.
    const std::vector<HWND> boxes_before = MessageBoxes();
    // Each question gets the next number. ReplyProc raises answered_ to the highest number Parlo
    // posted back.
    const std::uint64_t number = ++asked_;
    if (!replies_ ||
        !PostMessageW(main, settled_message_, reinterpret_cast<WPARAM>(replies_),
                      static_cast<LPARAM>(number)))
        return false;
    return RunUntil(
        [&] {
            // For example, question 5 is settled once answered_ reaches 5, or once Parlo has
            // ended.
            if (answered_ >= number || !Running()) return true;
            for (HWND box : MessageBoxes()) {
                if (std::find(boxes_before.begin(), boxes_before.end(), box) == boxes_before.end())
                    return true;
            }
            return false;
        },
        kPatience);
}

HWND ParloDriver::OpenMenu() {
    HWND main = MainWindow();
    if (!main) return nullptr;
    // "#32768" is the menu class. The menus already open are noted, so only a new one is taken.
    const std::vector<HWND> menus_before = WindowsOfClass(L"#32768", true);
    // This is posted as the tray icon's callback with the right button going down, so the tray
    // menu opens.
    PostMessageW(main, win32::kTrayMessage, 0, kRightButtonDown);
    HWND menu = nullptr;
    RunUntil(
        [&] {
            for (HWND m : WindowsOfClass(L"#32768", true)) {
                if (std::find(menus_before.begin(), menus_before.end(), m) == menus_before.end())
                    menu = m;
            }
            // The wait also stops when Parlo ends, and the menu is then null.
            return menu != nullptr || !Running();
        },
        kPatience);
    return menu;
}

bool ParloDriver::ChooseFromMenu(int downs) {
    HWND menu = OpenMenu();
    if (!menu) return false;
    // The menu's own loop takes the keys of its thread, as from the keyboard.
    const WPARAM key = downs > 0 ? VK_DOWN : VK_UP;
    for (int i = 0; i < std::max(std::abs(downs), 1); ++i) PostMessageW(menu, WM_KEYDOWN, key, 1);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 1);
    RunUntil([&] { return !IsWindowVisible(menu) || !Running(); }, kPatience);
    // A Settle that fails because Parlo ended still counts as a success.
    return Settle() || !Running();
}

std::optional<std::vector<ParloDriver::MenuLine>> ParloDriver::ReadMenu() {
    HWND menu = OpenMenu();
    if (!menu) return std::nullopt;
    std::optional<std::vector<MenuLine>> lines;
    DWORD_PTR answer = 0;
    // MN_GETHMENU asks the pop-up menu window for its menu handle.
    if (SendMessageTimeoutW(menu, MN_GETHMENU, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer)) {
        const auto items = reinterpret_cast<HMENU>(answer);
        const int count = GetMenuItemCount(items);
        // A count of 0, or -1 on failure, leaves the result empty as nullopt.
        if (count > 0) lines.emplace();
        for (int i = 0; lines && i < count; ++i) {
            wchar_t caption[128] = {};
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
            info.dwTypeData = caption;
            // The buffer holds 127 characters plus the terminator; a longer caption is cut off.
            info.cch = 127;
            if (!GetMenuItemInfoW(items, static_cast<UINT>(i), TRUE, &info)) {
                // One item that cannot be read discards the whole read.
                lines.reset();
                break;
            }
            // A separator is a line with an empty caption.
            lines->push_back({(info.fType & MFT_SEPARATOR) ? std::string() : Utf8(caption),
                              (info.fState & MFS_CHECKED) != 0});
        }
    }
    // The menu is closed with Escape and settled whether or not it could be read.
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 1);
    RunUntil([&] { return !IsWindowVisible(menu) || !Running(); }, kPatience);
    Settle();
    return lines;
}

std::optional<ParloDriver::Box> ParloDriver::WaitForMessageBox(std::chrono::milliseconds patience) {
    HWND found = nullptr;
    RunUntil(
        [&] {
            const std::vector<HWND> boxes = MessageBoxes();
            // The first box in enumeration order is taken.
            found = boxes.empty() ? nullptr : boxes.front();
            return found != nullptr || !Running();
        },
        patience);
    // No box appeared within the patience, or Parlo ended.
    if (!found) return std::nullopt;
    Box box{found, {}, {}};
    // The title is the box's caption, read by WM_GETTEXT.
    box.title = TextOf(found);
    // The message is the box's one static text that is not its icon.
    for (HWND child = GetWindow(found, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // The class is compared without regard to case.
        if (_wcsicmp(ClassOf(child).c_str(), L"Static") != 0) continue;
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) continue;
        std::string text = TextOf(child);
        // Empty static texts are skipped; the first one with text is the message.
        if (!text.empty()) {
            box.text = std::move(text);
            break;
        }
    }
    return box;
}

bool ParloDriver::PressOk(HWND box) {
    HWND ok = GetDlgItem(box, IDOK);
    // The click is posted as the box's OK command with BN_CLICKED, as a press of the button sends
    // it.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
    // A box that is destroyed or only hidden counts as gone.
    const bool gone = RunUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, kPatience);
    return gone && (Settle() || !Running());
}

// --- The log ------------------------------------------------------------------------------

std::vector<ParloDriver::LogEvent> ParloDriver::TakeLogEvents() {
    std::vector<LogEvent> events;
    // Before a folder exists, there is no log.
    if (folder_.empty()) return events;
    // Sharing all three ways lets the file be read while Parlo still has it open for writing.
    HANDLE file = CreateFileW((folder_ / kLogName).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return events;
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(log_offset_);
    std::string added;
    // Everything from the saved offset to the current end of the file is read.
    if (SetFilePointerEx(file, at, nullptr, FILE_BEGIN)) {
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
            added.append(buffer, read);
    }
    CloseHandle(file);
    // The offset moves past the bytes read, whole lines or not.
    log_offset_ += added.size();
    log_partial_ += added;

    // "YYYY-MM-DD HH:MM:SS.mmm kind details"
    constexpr std::size_t kStampLength = 24;
    std::size_t start = 0;
    for (std::size_t end; (end = log_partial_.find('\n', start)) != std::string::npos;
         start = end + 1) {
        const std::string_view line(log_partial_.data() + start, end - start);
        // A line with nothing after the stamp is skipped.
        if (line.size() <= kStampLength) continue;
        const std::string_view rest = line.substr(kStampLength);
        const std::size_t blank = rest.find(' ');
        LogEvent e;
        // The kind runs up to the first blank, and the details are the rest; a line "stamp
        // startup" gives kind "startup" and no details.
        e.kind = std::string(rest.substr(0, blank));
        if (blank != std::string_view::npos) e.details = std::string(rest.substr(blank + 1));
        events.push_back(std::move(e));
    }
    // A last line with no line feed yet is kept for the next call.
    log_partial_.erase(0, start);
    return events;
}

}  // namespace parlo::zonesim
