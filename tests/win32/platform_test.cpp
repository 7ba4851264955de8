// The Win32 platform against real windows: a program of "another thread" stands in for another
// program, with real rich-edit controls.
#include <gtest/gtest.h>
#include <windows.h>

#include <richedit.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "platform/key_sequence.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_text.h"
#include "support/gui_thread.h"

namespace parlo::win32 {
namespace {

using testing::GuiThread;
using testing::PumpUntil;

// A top-level window of another thread holding one multi-line rich edit that takes its focus,
// an owned tool window, and a second window of the same kind that does not take the front. The
// edit can be made to act at its n-th typed character, and the window to stop answering, as a
// hung program does, until it is released (or ten seconds have passed).
struct TypingTarget {
    static constexpr UINT kHangMessage = WM_APP + 40;

    HWND top = nullptr;
    HWND edit = nullptr;
    HWND owned = nullptr;
    HWND second = nullptr;
    HWND second_edit = nullptr;

    static inline HANDLE hung = nullptr;
    static inline HANDLE release = nullptr;
    // Another window of ours the top window asks something while it is asked its title.
    static inline HWND ask_back = nullptr;
    static inline UINT ask_back_message = 0;
    static inline int act_at_char = 0;  // 0: never
    static inline std::function<void()> act;
    static inline int chars = 0;
    static inline WNDPROC edit_proc = nullptr;

    static void Hang() {
        SetEvent(hung);
        WaitForSingleObject(release, 10000);
    }

    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
        if (message == WM_SETFOCUS) {
            if (HWND child = FindWindowExW(hwnd, nullptr, L"RichEdit20W", nullptr)) SetFocus(child);
            return 0;
        }
        if (message == kHangMessage) {
            Hang();
            return 0;
        }
        if (message == WM_GETTEXTLENGTH && ask_back) {
            DWORD_PTR ignored = 0;
            SendMessageTimeoutW(ask_back, ask_back_message, 0, 0, SMTO_NORMAL, 5000, &ignored);
        }
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }

    static LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
        if (message == WM_CHAR && act_at_char > 0 && ++chars == act_at_char && act) act();
        return CallWindowProcW(edit_proc, hwnd, message, wparam, lparam);
    }

    void Build() {
        hung = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        ask_back = nullptr;
        act_at_char = 0;
        act = nullptr;
        chars = 0;
        LoadLibraryW(L"riched20.dll");
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"Parlo_Test_Target";
        RegisterClassW(&wc);
        wc.lpszClassName = L"Parlo_Test_Other";
        RegisterClassW(&wc);
        // Shown only once its edit exists, which takes the focus when the window gets it.
        top = CreateWindowExW(0, L"Parlo_Test_Target", L"Target", WS_OVERLAPPEDWINDOW,
                              40, 40, 500, 300, nullptr, nullptr, wc.hInstance, nullptr);
        edit = MakeEdit(top);
        edit_proc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc)));
        second = CreateWindowExW(0, L"Parlo_Test_Other", L"Other", WS_OVERLAPPEDWINDOW, 80, 80,
                                 500, 300, nullptr, nullptr, wc.hInstance, nullptr);
        second_edit = MakeEdit(second);
        ShowWindow(second, SW_SHOWNOACTIVATE);
        ShowWindow(top, SW_SHOW);
        owned = CreateWindowExW(WS_EX_TOOLWINDOW, L"Static", L"Owned", WS_POPUP, 0, 0,
                                10, 10, top, nullptr, wc.hInstance, nullptr);
    }

    static HWND MakeEdit(HWND parent) {
        HWND box = CreateWindowExW(0, L"RichEdit20W", L"",
                                   WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0, 480,
                                   250, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
        SendMessageW(box, EM_EXLIMITTEXT, 0, 1 << 20);
        return box;
    }
};

class PlatformTest : public ::testing::Test {
protected:
    ~PlatformTest() override { SetEvent(TypingTarget::release); }

    Win32Platform platform;
    TypingTarget target;
    GuiThread other{[this] { target.Build(); }};
};

TEST_F(PlatformTest, HandlesNarrowAndWidenWithoutLoss) {
    EXPECT_EQ(ToHwnd(FromHwnd(target.top)), target.top);
    EXPECT_EQ(ToHwnd(0), nullptr);
}

TEST_F(PlatformTest, WindowsAreListedWithOwnersClassesAndChildren) {
    Win32WindowSystem& windows = platform.windows;
    std::vector<WindowHandle> all;
    windows.ListTopLevelWindows(all);
    const WindowHandle top = FromHwnd(target.top);
    const WindowHandle owned = FromHwnd(target.owned);
    EXPECT_NE(std::find(all.begin(), all.end(), top), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), owned), all.end());

    EXPECT_EQ(windows.Owner(owned), top);
    EXPECT_EQ(windows.Owner(top), 0u);
    char name[256];
    const std::size_t n = windows.ClassName(top, name);
    EXPECT_EQ(std::string(name, n), "Parlo_Test_Target");
    char short_buffer[5];
    EXPECT_EQ(windows.ClassName(top, short_buffer), 5u) << "cut to the buffer";
    EXPECT_EQ(windows.Title(top), "Target");

    // Class names are compared without regard to case.
    EXPECT_EQ(windows.FindTopLevel("parlo_test_target"), top);
    EXPECT_EQ(windows.FindChild(top, 0, "richedit20w"), FromHwnd(target.edit));
    EXPECT_EQ(windows.FindChild(top, FromHwnd(target.edit), "richedit20w"), 0u);
}

TEST_F(PlatformTest, AVanishedWindowAnswersNothing) {
    Win32WindowSystem& windows = platform.windows;
    const WindowHandle gone = FromHwnd(target.edit);
    SendMessageW(target.top, WM_CLOSE, 0, 0);
    ASSERT_FALSE(IsWindow(target.edit));
    char name[256];
    EXPECT_EQ(windows.ClassName(gone, name), 0u);
    EXPECT_EQ(windows.Owner(gone), 0u);
    EXPECT_EQ(windows.LineCount(gone), 0);
    EXPECT_EQ(windows.Line(gone, 0, 255), "");
    EXPECT_EQ(windows.TextLength(gone), 0);
    EXPECT_EQ(windows.Text(gone, 100), "");
    EXPECT_FALSE(windows.SetText(gone, "x"));
    windows.SendEnter(gone);
    EXPECT_EQ(windows.FindChild(gone, 0, "richedit20w"), 0u);
}

TEST_F(PlatformTest, RichEditReadsPassEveryCharacter) {
    Win32WindowSystem& windows = platform.windows;
    const WindowHandle edit = FromHwnd(target.edit);
    const std::string lines = "Amy> hi\r\n\u0418\u0432\u0430\u043D> caf\u00E9 \u2022 5\u20AC \u6771\u4EAC \U0001F600 e\u0301";
    ASSERT_TRUE(windows.SetText(edit, lines));
    EXPECT_EQ(windows.LineCount(edit), 2);
    EXPECT_EQ(windows.Line(edit, 1, 255), lines.substr(9) + "\r") << "with its paragraph mark";
    EXPECT_EQ(windows.Line(edit, 1, 4), "\u0418\u0432\u0430\u043D") << "cut to the buffer";
    // A character of two UTF-16 units, or of a letter and its accent, is never cut in two.
    ASSERT_TRUE(windows.SetText(edit, "Ana> \U0001F600\U0001F600\U0001F600"));
    EXPECT_EQ(windows.Line(edit, 0, 7), "Ana> \U0001F600\U0001F600");
    ASSERT_TRUE(windows.SetText(edit, "Ana> e\u0301e\u0301e\u0301"));
    EXPECT_EQ(windows.Line(edit, 0, 7), "Ana> e\u0301e\u0301");
    ASSERT_TRUE(windows.SetText(edit, lines));
    // The length is the control's (UTF-16 units): never fewer than the characters.
    EXPECT_EQ(windows.TextLength(edit), static_cast<int>(Wide(lines).size()));
    EXPECT_EQ(windows.Text(edit, windows.TextLength(edit) + 1), lines);
    EXPECT_EQ(windows.Text(edit, 6), "Amy> ");
    // A lone surrogate from a window is no character: it reads as U+FFFD, the rest intact.
    const wchar_t lone[] = {L'a', static_cast<wchar_t>(0xD800), L'b', L'\0'};
    SendMessageW(target.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lone));
    EXPECT_EQ(windows.Text(edit, windows.TextLength(edit) + 1), "a\uFFFDb");
    ASSERT_TRUE(windows.SetText(edit, ""));
    EXPECT_EQ(windows.TextLength(edit), 0);
}

TEST_F(PlatformTest, TypedKeysAreHandledBeforeInjectionReturns) {
    Win32InputSystem& input = platform.input;
    const WindowHandle top = FromHwnd(target.top);
    ASSERT_TRUE(input.SetForeground(top));
    input.SetFocus(top);
    ASSERT_EQ(input.Foreground(), top);

    // Long enough that the receiving thread cannot keep up unless the sender waits for it, with
    // every character the key notation treats as a command and 8-bit ones.
    std::string text;
    while (text.size() < 1000) text += "Bob+Ann ^5% ~{x} (a) [b] caf\u00E9 \u2022 \u0418\u0432\u0430\u043D \U0001F600 e\u0301 ";
    ASSERT_TRUE(input.InjectKeys(EscapeKeys(text), top));
    EXPECT_EQ(platform.windows.Text(FromHwnd(target.edit), 8000), text);

    ASSERT_TRUE(input.InjectKeys("{Enter}", top));
    const std::string after = platform.windows.Text(FromHwnd(target.edit), 8000);
    EXPECT_EQ(after.substr(text.size()), "\r\n") << "Enter typed last arrives last";

    EXPECT_FALSE(input.InjectKeys("{NoSuchKey}", top));
    EXPECT_FALSE(input.InjectKeys("a(b", top));
}

// The receiver goes to another window in the middle of the text, as when the user clicks another
// program: typing stops there, and at most the rest of the batch under way reaches that window.
TEST_F(PlatformTest, TypingStopsOnceAnotherWindowIsInFront) {
    Win32InputSystem& input = platform.input;
    const WindowHandle top = FromHwnd(target.top);
    ASSERT_TRUE(input.SetForeground(top));
    input.SetFocus(top);
    TypingTarget::act = [this] { SetForegroundWindow(target.second); };
    TypingTarget::act_at_char = 50;

    EXPECT_FALSE(input.InjectKeys(EscapeKeys(std::string(1000, 'a')), top));
    EXPECT_GE(platform.windows.TextLength(FromHwnd(target.edit)), 50);
    EXPECT_LE(platform.windows.TextLength(FromHwnd(target.second_edit)),
              static_cast<int>(Win32InputSystem::kBatchKeys));
}

// Another program's window comes to the front while the receiver is busy with a batch, which it
// then takes its time over: typing stops without waiting out the receiver, and the receiver is
// not taken for a hung program (its windows are asked at once afterwards).
TEST_F(PlatformTest, AWindowSwitchIsNotTakenForAHungReceiver) {
    HWND other_program = nullptr;
    GuiThread third([&] {
        other_program = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | ES_MULTILINE, 120,
                                        120, 400, 200, nullptr, nullptr, nullptr, nullptr);
        ShowWindow(other_program, SW_SHOWNOACTIVATE);
    });
    ASSERT_TRUE(other_program);
    Win32InputSystem& input = platform.input;
    const WindowHandle top = FromHwnd(target.top);
    ASSERT_TRUE(input.SetForeground(top));
    input.SetFocus(top);
    TypingTarget::act = [&] {
        SetForegroundWindow(other_program);
        TypingTarget::Hang();
    };
    TypingTarget::act_at_char = 50;

    const ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(input.InjectKeys(EscapeKeys(std::string(1000, 'c')), top));
    EXPECT_LT(GetTickCount64() - start, Win32InputSystem::kBatchTimeoutMs);
    SetEvent(TypingTarget::release);
    EXPECT_EQ(platform.windows.Title(top), "Target");
    EXPECT_LE(platform.windows.TextLength(FromHwnd(target.edit)),
              static_cast<int>(50 + Win32InputSystem::kBatchKeys));
}

// Typed into a window of this very thread, where the queues cannot be attached: in order and
// whole, once this thread takes its keys.
TEST_F(PlatformTest, KeysTypedIntoAWindowOfOurOwnArriveWhole) {
    HWND own = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | ES_MULTILINE, 60, 60, 400,
                               200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(own);
    ShowWindow(own, SW_SHOW);
    Win32InputSystem& input = platform.input;
    ASSERT_TRUE(PumpUntil([&] { return input.SetForeground(FromHwnd(own)); }, 3000));
    SetFocus(own);
    const std::string text = "Ann+Bob ^{x}~ (a) %5 " + std::string(40, 'z');
    EXPECT_TRUE(input.InjectKeys(EscapeKeys(text), FromHwnd(own)));
    EXPECT_TRUE(PumpUntil([&] { return platform.windows.Text(FromHwnd(own), 400) == text; }, 3000))
        << platform.windows.Text(FromHwnd(own), 400);
    DestroyWindow(own);
}

// A receiver that stops taking keys in the middle of the text: the typing is not whole.
TEST_F(PlatformTest, KeysNotTakenInTimeMakeTheTypingFail) {
    Win32InputSystem& input = platform.input;
    const WindowHandle top = FromHwnd(target.top);
    ASSERT_TRUE(input.SetForeground(top));
    input.SetFocus(top);
    TypingTarget::act = &TypingTarget::Hang;
    TypingTarget::act_at_char = 50;

    EXPECT_FALSE(input.InjectKeys(EscapeKeys(std::string(1000, 'b')), top));
    SetEvent(TypingTarget::release);
}

// The other program asks something of ours while we wait for its answer: nothing of ours runs
// until our own handler is done, then it is answered.
struct AskedWindow {
    static inline bool waiting = false;
    static inline bool handled = false;
    static inline bool handled_while_waiting = false;
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
        if (message == WM_APP + 41) {
            handled = true;
            handled_while_waiting = handled_while_waiting || waiting;
            return 0;
        }
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
};

TEST_F(PlatformTest, WhileWaitingForAnotherProgramNoMessageOfOursIsHandled) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = AskedWindow::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"Parlo_Test_Asked";
    RegisterClassW(&wc);
    HWND ours = CreateWindowExW(0, L"Parlo_Test_Asked", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                wc.hInstance, nullptr);
    ASSERT_TRUE(ours);
    TypingTarget::ask_back_message = WM_APP + 41;
    TypingTarget::ask_back = ours;

    AskedWindow::waiting = true;
    platform.windows.Title(FromHwnd(target.top));
    AskedWindow::waiting = false;
    EXPECT_FALSE(AskedWindow::handled_while_waiting);
    EXPECT_TRUE(PumpUntil([] { return AskedWindow::handled; }, 5000));
    TypingTarget::ask_back = nullptr;
    DestroyWindow(ours);
}

// A program that stops answering (before the system counts it as hung) costs one wait of the
// message limit, not one per call, and no focus call waits for it.
TEST_F(PlatformTest, AProgramThatStopsAnsweringCostsOneTimeoutNotOnePerCall) {
    PostMessageW(target.top, TypingTarget::kHangMessage, 0, 0);
    ASSERT_EQ(WaitForSingleObject(TypingTarget::hung, 5000), WAIT_OBJECT_0);
    const WindowHandle top = FromHwnd(target.top);
    const WindowHandle edit = FromHwnd(target.edit);
    std::atomic<bool> done = false;
    const ULONGLONG start = GetTickCount64();
    // On a thread of their own, so that a call that waits for ever cannot hold the test.
    std::thread calls([&] {
        MessageSender messages;
        Win32WindowSystem windows(messages);
        Win32InputSystem input(messages);
        windows.SetText(edit, "");
        input.SetActive(top);
        input.SetForeground(top);
        input.SetFocus(top);
        input.InjectKeys("x", top);
        windows.SendEnter(edit);
        windows.Title(top);
        windows.LineCount(edit);
        windows.TextLength(edit);
        done = true;
    });
    const bool finished = PumpUntil([&] { return done.load(); }, 8000);
    const ULONGLONG took = GetTickCount64() - start;
    SetEvent(TypingTarget::release);
    calls.join();
    EXPECT_TRUE(finished);
    EXPECT_LT(took, 3000u) << "one message limit is " << MessageSender::kTimeoutMs << " ms";
}

TEST_F(PlatformTest, BlockingInputMayFailAndIsReleased) {
    // Refused under Wine and without administrator rights: a normal outcome. A block that took
    // is released, and the keyboard reaches windows again either way.
    Win32InputSystem& input = platform.input;
    const bool blocked = input.BlockInput(true);
    const bool released = input.BlockInput(false);
    if (blocked) {
        EXPECT_TRUE(released);
    }
    const WindowHandle top = FromHwnd(target.top);
    ASSERT_TRUE(input.SetForeground(top));
    input.SetFocus(top);
    EXPECT_TRUE(input.InjectKeys("typed", top));
    EXPECT_EQ(platform.windows.Text(FromHwnd(target.edit), 100), "typed");
}

TEST_F(PlatformTest, TimersTickAtTheirIntervalUntilStopped) {
    Win32TimerHost& timers = platform.timers;
    ASSERT_TRUE(timers.Ready());
    EXPECT_EQ(timers.Interval(TimerId::Timer1), 1000);
    EXPECT_EQ(timers.Interval(TimerId::Timer4), 60000);
    int ticks = 0;
    int others = 0;
    timers.SetTickHandler([&](TimerId id) { (id == TimerId::Timer3 ? ticks : others)++; });
    timers.SetInterval(TimerId::Timer3, 20);
    timers.Enable(TimerId::Timer3);
    EXPECT_TRUE(timers.IsEnabled(TimerId::Timer3));
    ASSERT_TRUE(PumpUntil([&] { return ticks >= 3; }, 3000));
    timers.Disable(TimerId::Timer3);
    const int stopped_at = ticks;
    testing::PumpFor(150);
    EXPECT_EQ(ticks, stopped_at);
    EXPECT_EQ(others, 0);

    const std::int64_t before = timers.NowMs();
    timers.Pause(30);
    EXPECT_GE(timers.NowMs() - before, 25);
}

TEST_F(PlatformTest, SystemInfoGivesBothRecords) {
    const auto basic = platform.system.BasicVersion();
    const auto extended = platform.system.ExtendedVersion();
    ASSERT_TRUE(basic && extended);
    EXPECT_GE(basic->major, 4u);
    EXPECT_EQ(basic->major, extended->major);
    EXPECT_EQ(basic->build, extended->build);
    EXPECT_EQ(basic->csd, extended->csd);
}

TEST_F(PlatformTest, OnlyTheFirstInstanceHoldsTheName) {
    Win32Shell first;
    Win32Shell second;
    EXPECT_FALSE(first.AnotherInstanceRuns());
    EXPECT_TRUE(second.AnotherInstanceRuns());
}

// List files in a folder of their own, the working directory while a test runs.
class FileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        GetCurrentDirectoryA(MAX_PATH, previous_);
        folder_ = std::string(temp) + "parlo-files-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder_.c_str(), nullptr);
        SetCurrentDirectoryA(folder_.c_str());
    }
    void TearDown() override {
        for (const char* name : {"LIST.log", "LIST.log.part", "LISTB.log"}) {
            SetFileAttributesA(name, FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(name);
        }
        RemoveDirectoryA("LISTB.log");
        SetCurrentDirectoryA(previous_);
        RemoveDirectoryA(folder_.c_str());
    }
    static bool Exists(const char* name) { return GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES; }

    Win32FileStore files;
    std::string folder_;
    char previous_[MAX_PATH] = {};
};

TEST_F(FileStoreTest, ReplacesWholeFilesInTheWorkingDirectory) {
    EXPECT_FALSE(files.Read("LIST.log")) << "missing";
    const std::string bytes("a\r\nb\x95\0c\r\n", 8);
    ASSERT_TRUE(files.Replace("LIST.log", bytes));
    EXPECT_EQ(files.Read("LIST.log"), bytes);
    ASSERT_TRUE(files.Replace("LIST.log", ""));
    EXPECT_EQ(files.Read("LIST.log"), "");
    EXPECT_FALSE(Exists("LIST.log.part"));
    for (const char* bad : {"", ".", "..", "a\\LIST.log", "c:LIST.log", "../LIST.log"}) {
        EXPECT_FALSE(files.Replace(bad, "x")) << bad;
        EXPECT_FALSE(files.Read(bad)) << bad;
    }
}

TEST_F(FileStoreTest, AFileThatCannotBeReplacedKeepsItsContent) {
    ASSERT_TRUE(files.Replace("LIST.log", "old\r\n"));
    SetFileAttributesA("LIST.log", FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(files.Replace("LIST.log", "new\r\n"));
    EXPECT_EQ(files.Read("LIST.log"), "old\r\n");
    EXPECT_FALSE(Exists("LIST.log.part"));
    SetFileAttributesA("LIST.log", FILE_ATTRIBUTE_NORMAL);

    // Held open by another program that shares nothing.
    HANDLE held = CreateFileA("LIST.log", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(files.Replace("LIST.log", "new\r\n"));
    CloseHandle(held);
    EXPECT_EQ(files.Read("LIST.log"), "old\r\n");
    EXPECT_FALSE(Exists("LIST.log.part"));
}

TEST_F(FileStoreTest, AFolderOrDeviceNameReadsAsMissing) {
    CreateDirectoryA("LISTB.log", nullptr);
    EXPECT_FALSE(files.Read("LISTB.log"));
    EXPECT_FALSE(files.Read("NUL"));
    EXPECT_FALSE(files.Read("CON"));
}

}  // namespace
}  // namespace parlo::win32
