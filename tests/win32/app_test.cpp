// Pieces of parlo.exe met directly: the event log, and the shell where Wine cannot be made to
// fail as Windows does (a taskbar not up yet, an elevated program's message filter), through
// test doubles of those system calls.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/win32/app_windows.h"
#include "app/win32/dpi.h"
#include "app/win32/event_log.h"
#include "app/win32/settings_view.h"
#include "engine/program.h"
#include "platform/win32/win32_platform.h"
#include "support/fixed_system_info.h"
#include "support/gui_thread.h"
#include "text/utf8.h"

namespace parlo::win32 {
namespace {

using testing::PumpUntil;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(EventLogTest, EveryControlCharacterIsWrittenAsItsCodeAndAnEventStaysOneLine) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("parlo-log-" + std::to_string(GetCurrentProcessId()) + ".txt");
    std::filesystem::remove(path);
    {
        EventLog log;
        ASSERT_TRUE(log.Open(path.wstring()));
        // Every C0 control with NUL, DEL, C1 controls, an escape sequence a terminal would act
        // on, and printable text on both sides.
        std::string details("a", 1);
        for (int c = 0; c < 0x20; ++c) details += static_cast<char>(c);
        details += "\x7F\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D \x1B[2J caf\xC3\xA9 \xE2\x80\xA2 z";
        log.Write("chat", details);
        log.Write("next");
    }
    const std::string text = ReadAll(path);
    std::filesystem::remove(path);

    const std::size_t end = text.find('\n');
    ASSERT_NE(end, std::string::npos);
    const std::string first = text.substr(0, end);
    // A stamp, the kind, then the details.
    ASSERT_GT(first.size(), 24u);
    EXPECT_EQ(first.substr(24), "chat a\\x00\\x01\\x02\\x03\\x04\\x05\\x06\\x07\\x08\\x09\\x0A"
                                "\\x0B\\x0C\\x0D\\x0E\\x0F\\x10\\x11\\x12\\x13\\x14\\x15\\x16"
                                "\\x17\\x18\\x19\\x1A\\x1B\\x1C\\x1D\\x1E\\x1F\\x7F\\x81\\x8D"
                                "\\x8F\\x90\\x9D \\x1B[2J caf\xC3\xA9 \xE2\x80\xA2 z");
    const std::string second = text.substr(end + 1);
    ASSERT_GT(second.size(), 24u);
    EXPECT_EQ(second.substr(24), "next\n") << "the next event on the next line";
}

// Whatever bytes reach the log, it is well-formed UTF-8; and no character a player typed can end
// the line in a reader that breaks at the Unicode separators, or reorder the text around it.
TEST(EventLogTest, TextIsWellFormedAndCannotReorderWhatTheReaderSees) {
    struct Case {
        std::string in;
        std::string out;
    };
    const std::vector<Case> cases = {
        {"caf\xE9 \xFF!", "caf\uFFFD \uFFFD!"},  // bytes of a code page
        {"cut \xE2\x80", "cut \uFFFD\uFFFD"},    // a sequence cut short
        {"over\xC0\xAFlong", "over\uFFFDlong"},  // an overlong "/"
        {"x\u2028y\u2029z", "x\\u2028y\\u2029z"},
        {"Ann> \u202Egnp.exe", "Ann> \\u202Egnp.exe"},  // right-to-left override
        {"\u202A\u202B\u202C\u202D", "\\u202A\\u202B\\u202C\\u202D"},
        {"\u2066a\u2067b\u2068c\u2069", "\\u2066a\\u2067b\\u2068c\\u2069"},
        {"\u200E\u200F\u061C", "\\u200E\\u200F\\u061C"},
        // Letters of right-to-left scripts, and the other invisible characters, are text.
        {"\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627 a\u200Db\u00A0",
         "\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627 a\u200Db\u00A0"},
    };
    for (const Case& c : cases) {
        const std::string logged = LogText(c.in);
        EXPECT_EQ(logged, c.out) << c.in;
        EXPECT_TRUE(IsValidUtf8(logged)) << c.in;
    }
}

// A taskbar that is not up yet: the first adds of the icon fail.
struct RefusingTaskbar {
    static inline int adds_to_refuse = 0;
    static inline int adds = 0;
    static inline bool shown = false;
    static BOOL WINAPI NotifyIcon(DWORD message, PNOTIFYICONDATAW) {
        if (message == NIM_DELETE) shown = false;
        if (message != NIM_ADD) return TRUE;
        ++adds;
        if (adds <= adds_to_refuse) return FALSE;
        shown = true;
        return TRUE;
    }
};

TEST(TrayIconOnWindows, AnIconTheTaskbarRefusedIsAddedOnceItIsUp) {
    RefusingTaskbar::adds_to_refuse = 2;  // the add at start-up, and the add once more after it
    Win32Platform platform;
    Win32Shell shell(ShellCalls{RefusingTaskbar::NotifyIcon, ChangeWindowMessageFilterEx});
    testing::FixedSystemInfo system(false);
    Program program(Platform{platform.windows, platform.input, platform.timers, platform.random,
                             shell, platform.files, system},
                    [](Program&) { return BotList{}; });
    program.Start();
    EXPECT_FALSE(RefusingTaskbar::shown);
    EXPECT_EQ(RefusingTaskbar::adds, 2);
    // The keep-hidden guard's tick, once a second, tries again.
    EXPECT_TRUE(PumpUntil([] { return RefusingTaskbar::shown; }, 5000));
    EXPECT_EQ(RefusingTaskbar::adds, 3);
    program.Exit();
    EXPECT_FALSE(RefusingTaskbar::shown);
}

// An elevated program hears the (unelevated) shell only through its message filter; Wine keeps
// no such filter, so the calls are watched.
struct WatchedFilter {
    struct Call {
        HWND window;
        UINT message;
        DWORD action;
        bool operator==(const Call&) const = default;
    };
    static inline std::vector<Call> calls;
    static BOOL WINAPI Allow(HWND window, UINT message, DWORD action, PCHANGEFILTERSTRUCT) {
        calls.push_back({window, message, action});
        return TRUE;
    }
};

TEST(ShellOnWindows, TheMainWindowLetsInTaskbarCreatedAndTheTrayCallbackOnly) {
    Win32Shell shell(ShellCalls{Shell_NotifyIconW, WatchedFilter::Allow});
    HWND window = CreateWindowExW(0, L"Static", L"", 0, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(window);
    shell.SetMainWindow(window);
    const UINT taskbar_created = RegisterWindowMessageW(L"TaskbarCreated");
    EXPECT_EQ(shell.TaskbarCreatedMessage(), taskbar_created);
    EXPECT_EQ(WatchedFilter::calls,
              (std::vector<WatchedFilter::Call>{{window, taskbar_created, MSGFLT_ALLOW},
                                                {window, Win32Shell::kTrayMessage, MSGFLT_ALLOW}}));
    DestroyWindow(window);
}

// The name taken by an object of another kind: which program holds it cannot be told, so this
// Parlo does not run beside it.
TEST(ShellOnWindows, AnInstanceNameHeldByAnObjectOfAnotherKindCountsAsAnotherInstance) {
    HANDLE other = CreateEventA(nullptr, TRUE, FALSE, Win32Shell::kInstanceMutex);
    ASSERT_TRUE(other);
    Win32Shell shell;
    EXPECT_TRUE(shell.AnotherInstanceRuns());
    EXPECT_TRUE(shell.InstanceNameHeldByOtherKind());
    CloseHandle(other);

    Win32Shell first;
    EXPECT_FALSE(first.AnotherInstanceRuns());
    EXPECT_FALSE(first.InstanceNameHeldByOtherKind());
}

// Monitors of their own DPI, which Wine 8 does not have (one DPI for every monitor, and
// GetDpiForWindow): the lookups answer as an older system, or another monitor, would.
struct FakeDpi {
    static UINT WINAPI Window120(HWND) { return 120; }
    static UINT WINAPI WindowUnknown(HWND) { return 0; }
    static HRESULT WINAPI Monitor144(HMONITOR, int, UINT* x, UINT* y) {
        *x = *y = 144;
        return S_OK;
    }
    static HRESULT WINAPI MonitorFails(HMONITOR, int, UINT*, UINT*) { return E_FAIL; }
};

TEST(DpiOnWindows, AWindowsDpiIsItsOwnElseItsMonitorsElseTheSystems) {
    HWND window = CreateWindowExW(0, L"Static", L"", 0, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(window);
    HDC screen = GetDC(nullptr);
    const auto system = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(DpiOf(window, DpiCalls{FakeDpi::Window120, FakeDpi::Monitor144}), 120u);
    // Windows 8.1 and early Windows 10 have no GetDpiForWindow.
    EXPECT_EQ(DpiOf(window, DpiCalls{nullptr, FakeDpi::Monitor144}), 144u);
    EXPECT_EQ(DpiOf(window, DpiCalls{FakeDpi::WindowUnknown, FakeDpi::Monitor144}), 144u);
    EXPECT_EQ(DpiOf(window, DpiCalls{nullptr, FakeDpi::MonitorFails}), system);
    EXPECT_EQ(DpiOf(window, DpiCalls{}), system);
    DestroyWindow(window);
}

// A settings window made on a monitor of 144 DPI while the system's is another: its caption's
// icon is made at that DPI's size from the start, not the system's.
TEST(DpiOnWindows, AWindowMadeAtAnotherDpiHasItsCaptionIconAtThatSize) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = SettingsView::WindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kSettingsWindowClass;
    ASSERT_TRUE(RegisterClassExW(&wc));
    Win32Platform platform;
    testing::FixedSystemInfo system(false);
    Program program(Platform{platform.windows, platform.input, platform.timers, platform.random,
                             platform.shell, platform.files, system});
    {
        SettingsView view(program, BotId::Echo, DpiCalls{nullptr, FakeDpi::Monitor144});
        SettingsWindow& model = program.FindBot(BotId::Echo)->Window();
        model.on_change = [&] { view.Sync(); };
        program.Start();
        program.MenuCommand(BotId::Echo);
        ASSERT_TRUE(view.Window());
        const auto icon =
            reinterpret_cast<HICON>(SendMessageW(view.Window(), WM_GETICON, ICON_SMALL, 0));
        ASSERT_TRUE(icon);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        if (info.hbmColor) DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        EXPECT_EQ(bitmap.bmWidth, MetricFor(SM_CXSMICON, 144));
        program.Exit();
        model.on_change = nullptr;
    }
    UnregisterClassW(kSettingsWindowClass, instance);
}

}  // namespace
}  // namespace parlo::win32
