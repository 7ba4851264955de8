// zone-sim against the Zone client contract, read and driven through the real platform as
// Parlo's core does it: the room windows and their chat paths for the four kinds, the display's
// answers, the user's line sent by message and by typed keys, ZoneMessage dialogs, another
// program's windows in front, long and 8-bit text, and the serve protocol itself. Each part
// runs against a world on a thread of this program and against a zone-sim.exe process, except
// what only one of them can show.
//
//   zone_sim_test ZONE_SIM_EXE      the test (exit 0 when every check held)
//   zone_sim_test --print-version   prints what GetVersionExA reports to this process
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/key_sequence.h"
#include "platform/win32/win32_input_system.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_timer_host.h"
#include "platform/win32/win32_window_system.h"
#include "transcript.h"
#include "zone/window_locator.h"
#include "zone/zone_message.h"
#include "zone_sim_client.h"

namespace parlo::wintest {
namespace {

using win32::ToHwnd;

int g_failures = 0;

void Check(bool ok, const std::string& what) {
    if (ok) return;
    ++g_failures;
    std::printf("FAILED: %s\n", what.c_str());
    std::fflush(stdout);
}

// Long texts are shown by their ends.
std::string Shown(const std::string& text) {
    if (text.size() <= 120) return "\"" + text + "\"";
    return "\"" + text.substr(0, 50) + "...\" (" + std::to_string(text.size()) +
           " characters) ...\"" + text.substr(text.size() - 50) + "\"";
}

template <typename T>
void CheckEq(const T& actual, const T& expected, const std::string& what) {
    if (actual == expected) return;
    if constexpr (std::is_same_v<T, std::string>) {
        Check(false,
              what.substr(0, 120) + ": expected " + Shown(expected) + ", actual " + Shown(actual));
    } else {
        Check(false, what + ": expected " + std::to_string(expected) + ", actual " +
                         std::to_string(actual));
    }
}

// Measured facts of the platform, for the record.
void Fact(const std::string& text) {
    std::printf("fact: %s\n", text.c_str());
    std::fflush(stdout);
}

const char* KindName(RoomKind kind) {
    return RoomKindName(kind).data();
}

std::string Line(std::string_view verb, RoomKind kind, std::string_view rest = {}) {
    std::string line(verb);
    line += ' ';
    line += RoomKindName(kind);
    if (!rest.empty()) {
        line += ' ';
        line += rest;
    }
    return line;
}

struct Fixture {
    bool other_process = false;
    ZoneSimClient zone;
    win32::Win32WindowSystem windows;
    win32::Win32InputSystem input;
    win32::Win32TimerHost timers;
    WindowLocator locator{windows};

    void Do(const std::string& line) {
        CheckEq(zone.Send(line), 1, "zone-sim performs: " + line.substr(0, 80));
    }
    WindowHandle Room(RoomKind kind) { return locator.FindRoomWindow(kind); }
    WindowHandle Display(RoomKind kind) { return locator.FindChatDisplay(kind, Room(kind)); }
    WindowHandle Input(RoomKind kind) { return locator.FindChatInput(kind, Room(kind)); }
    // EM_GETLINE of the newest line; only for a world on a thread of this program.
    std::string LastLine(RoomKind kind, int max_chars = 255) {
        const WindowHandle display = Display(kind);
        return windows.Line(display, windows.LineCount(display) - 1, max_chars);
    }
    std::string WholeText(RoomKind kind) {
        const WindowHandle display = Display(kind);
        return windows.Text(display, windows.TextLength(display) + 1);
    }
    // The newest line by WM_GETTEXT, which works between processes too.
    std::string NewestLine(RoomKind kind) {
        const std::string all = WholeText(kind);
        const std::size_t cr = all.rfind("\r\n");
        return cr == std::string::npos ? all : all.substr(cr + 2);
    }
};

std::string ClassOf(win32::Win32WindowSystem& windows, WindowHandle window) {
    char name[256];
    return std::string(name, windows.ClassName(window, name));
}

// The four kinds: the room window by its class and by the fallback scans, the path down to the
// two rich-edit controls, and the presence window beside the game rooms.
void RoomsOfEveryKind(Fixture& f) {
    f.Do("me Tester");
    for (RoomKind kind : kAllRoomKinds) {
        f.Do(Line("room", kind));
        const WindowHandle top = f.Room(kind);
        Check(top != 0, std::string("a room window of kind ") + KindName(kind));
        CheckEq(f.windows.FindTopLevel(RoomWindowClass(kind)), top,
                std::string("found by class: ") + KindName(kind));
        const WindowHandle display = f.Display(kind);
        const WindowHandle input = f.Input(kind);
        Check(display != 0 && input != 0 && display != input,
              std::string("chat display and input apart: ") + KindName(kind));
        CheckEq(ClassOf(f.windows, display), std::string("RichEdit20W"), "the display's class");
        CheckEq(ClassOf(f.windows, input), std::string("RichEdit20W"), "the input's class");
        CheckEq(f.input.Foreground(), top, std::string("a new room in front: ") + KindName(kind));
    }
    CheckEq(f.locator.FindUnownedByClass(zone_class::kFreeLobby), f.Room(RoomKind::FreeLobby),
            "the Free Lobby by the fallback scan");
    CheckEq(f.locator.FindUnownedAtl(), f.Room(RoomKind::CdRomGameroom),
            "the CD-Rom Gameroom by the atl: scan");
    Check(f.windows.FindTopLevel(zone_class::kClient) != 0, "the presence window");
}

// What the display answers: the lines as the players said them, the last one with its
// paragraph mark, the whole text with CR LF between lines and none after the newest.
void DisplayAnswers(Fixture& f) {
    const RoomKind kind = RoomKind::FreeLobby;
    f.Do("notices on");
    f.Do(Line("say", kind, "Bob hello"));
    f.Do(Line("enters", kind, "Amy"));
    const WindowHandle display = f.Display(kind);
    CheckEq(f.windows.LineCount(display), 2, "lines in the display");
    CheckEq(f.windows.Line(display, 0, 255), std::string("Bob> hello\r"), "EM_GETLINE of line 0");
    CheckEq(f.LastLine(kind), std::string("Amy enters.\r"), "EM_GETLINE of the newest line");
    CheckEq(f.windows.TextLength(display), 23, "WM_GETTEXTLENGTH");
    CheckEq(f.WholeText(kind), std::string("Bob> hello\r\nAmy enters."), "WM_GETTEXT");
    Fact("EM_GETLINE of the newest line copies \"" + simtool::ShowText(f.LastLine(kind)) +
         "\"; WM_GETTEXT gives \"" + simtool::ShowText(f.WholeText(kind)) + "\"");

    f.Do("notices off");
    f.Do(Line("enters", kind, "Zed"));
    CheckEq(f.windows.LineCount(display), 2, "no notice while notices are off");
    CheckEq(f.windows.Line(display, 5, 255), std::string(), "EM_GETLINE past the last line");
    f.Do("notices on");

    // 8-bit characters arrive as the code page has them.
    f.Do(Line("say", kind,
              "Bob caf\xC3\xA9 \xE2\x82\xAC"
              "5 \xE2\x80\xA2"));
    CheckEq(f.LastLine(kind),
            std::string("Bob> caf\xE9 \x80"
                        "5 \x95\r"),
            "8-bit text");

    // Cleared by the reader, the display starts again without a line break.
    Check(f.windows.SetText(display, ""), "WM_SETTEXT empties the display");
    f.Do(Line("say", kind, "Bob again"));
    CheckEq(f.WholeText(kind), std::string("Bob> again"), "the first line after clearing");
    CheckEq(f.LastLine(kind), std::string("Bob> again\r"), "EM_GETLINE after clearing");
}

// EM_GETLINE from another process, as Wine 8.0 carries it: measured, not relied on. (The reading
// process's size word does not reach the control, which copies at most what it finds there.)
void EmGetLineAcrossProcesses(Fixture& f) {
    const RoomKind kind = RoomKind::FreeLobby;
    const std::string text(100, 'z');
    f.Do(Line("say", kind, "Bob " + text));
    const std::string line = f.LastLine(kind);
    Fact("EM_GETLINE of a line of " + std::to_string(text.size() + 5) +
         " characters from another process, with room for 255, copied " +
         std::to_string(line.size()) + (line.ends_with("\r") ? " with" : " without") +
         " the paragraph mark");
    CheckEq(f.NewestLine(kind), "Bob> " + text, "the line itself, by WM_GETTEXT");
}

// The user's own line: Enter sent to the input as a message, or typed while the room is in
// front. Either sends what the input holds under the user's name, as a post of the room.
void UserLines(Fixture& f) {
    for (RoomKind kind : kAllRoomKinds) {
        const std::string text = std::string("by message to ") + KindName(kind);
        const WindowHandle input = f.Input(kind);
        Check(f.windows.SetText(input, text), "WM_SETTEXT into the input");
        f.windows.SendEnter(input);
        CheckEq(f.zone.Send(Line("expect post", kind, text)), 1,
                std::string("a post by message: ") + KindName(kind));
        CheckEq(f.NewestLine(kind), "Tester> " + text, "the post under the user's name");
        CheckEq(f.windows.Text(input, 100), std::string(), "the input emptied");
    }
    f.windows.SendEnter(f.Input(RoomKind::FreeLobby));
    CheckEq(f.zone.Send("expect nothing"), 1, "an empty input sends nothing");

    // Typed keys: every character that the key notation treats specially arrives as itself.
    const std::string typed = "keys + ^ % ~ { } ( ) [ ] caf\xE9 done";
    for (RoomKind kind : kAllRoomKinds) {
        const WindowHandle top = f.Room(kind);
        f.input.SetActive(top);
        Check(f.input.SetForeground(top), std::string("room to the front: ") + KindName(kind));
        f.input.SetFocus(top);
        Check(f.input.InjectKeys(EscapeKeys(typed) + std::string(kEnterKey)), "keys typed");
        CheckEq(f.zone.Send(Line("expect post", kind, "keys + ^ % ~ { } ( ) [ ] caf\xC3\xA9 done")),
                1, std::string("a post by keys: ") + KindName(kind));
    }
}

// Long lines and a long chat: one line of 4,000 characters, and a display of 10,000 lines.
void LongText(Fixture& f) {
    const RoomKind kind = RoomKind::FreeGameroom;
    const std::string long_text(4000, 'x');
    f.Do(Line("say", kind, "Bob " + long_text));
    CheckEq(f.LastLine(kind, 8000), "Bob> " + long_text + "\r", "a 4,000-character line");
    const WindowHandle input = f.Input(kind);
    f.windows.SetText(input, long_text);
    f.windows.SendEnter(input);
    CheckEq(f.zone.Send(Line("expect post", kind, long_text)), 1, "a 4,000-character post");

    std::string many;
    for (int i = 0; i < 10000; ++i) {
        if (i) many += "\r\n";
        const std::string number = std::to_string(i);
        many.append("P").append(number).append("> line ").append(number);
    }
    const WindowHandle display = f.Display(kind);
    const auto set_start = std::chrono::steady_clock::now();
    // Longer than the platform's message timeout on a busy machine: sent without it.
    const std::wstring wide = win32::WideFrom1252(many);
    DWORD_PTR set = 0;
    Check(SendMessageTimeoutW(ToHwnd(display), WM_SETTEXT, 0,
                              reinterpret_cast<LPARAM>(wide.c_str()), SMTO_NORMAL, 60000, &set) &&
              set != 0,
          "10,000 lines set");
    Fact("WM_SETTEXT of 10,000 lines (" + std::to_string(many.size()) + " characters) took " +
         std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - set_start)
                            .count()) +
         " ms");
    const auto start = std::chrono::steady_clock::now();
    f.Do(Line("say", kind, "Zed the newest"));
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    CheckEq(f.windows.LineCount(display), 10001, "10,001 lines");
    CheckEq(f.LastLine(kind), std::string("Zed> the newest\r"), "the newest of 10,001 lines");
    CheckEq(f.windows.TextLength(display), static_cast<int>(many.size() + 17),
            "the length of 10,001 lines");
    Fact("a line said into a display of 10,000 lines took " + std::to_string(ms) +
         " ms, the round trip included");
}

// ZoneMessage dialogs as the relay reads them: the frontmost "#32770" titled "ZoneMessage",
// its 3rd and 5th "CStatic" children; a reply typed with Enter, and Alt+F4.
void ZoneMessages(Fixture& f) {
    ZoneMessageDialogs dialogs(f.windows, f.input, f.timers);
    f.Do("zm Bob \"hello, friend\"");
    const WindowHandle dialog = dialogs.FindFrontmost();
    Check(dialog != 0, "the ZoneMessage dialog in front");
    const ZoneMessageContent content = dialogs.Read(dialog);
    CheckEq(content.sender, std::string("Bob"), "the sender (5th CStatic)");
    CheckEq(content.text, std::string("hello, friend"), "the message (3rd CStatic)");
    CheckEq(ClassOf(f.windows, dialog), std::string("#32770"), "the dialog's class");

    Check(dialogs.Reply(dialog, "thanks (really) ~ 100%"), "a reply typed");
    Check(dialogs.Close(dialog), "Alt+F4 typed");
    f.zone.Send("wait 300ms");
    Check(!IsWindow(ToHwnd(dialog)), "the dialog closed by Alt+F4");
    Check(f.zone.TranscriptHas("[zone message reply] to Bob: thanks (really) ~ 100%"),
          "the reply in the transcript");
    Check(f.zone.TranscriptHas("[zone message closed]"), "the close in the transcript");

    // Another program's dialog in front hides a ZoneMessage from the relay.
    f.Do("zm Ann \"second\"");
    f.Do("dialog \"Save changes?\"");
    CheckEq(dialogs.FindFrontmost(), WindowHandle{0}, "hidden behind another program's dialog");
    CheckEq(f.windows.Title(f.windows.FindTopLevel("#32770")), std::string("Save changes?"),
            "the other dialog in front");
    f.Do("dialog close");
    const WindowHandle second = dialogs.FindFrontmost();
    CheckEq(dialogs.Read(second).text, std::string("second"), "found again once it is gone");
    Check(dialogs.Close(second), "the second closed");
}

// Another program in front: a window of it that does not hold the foreground gives way to
// another process; one that locks it (LockSetForegroundWindow) is meant not to. What Wine does
// is measured, for SetForegroundWindow alone and for the core's way (SetActiveWindow with the
// input queues attached, then SetForegroundWindow).
void OtherProgramInFront(Fixture& f) {
    const RoomKind kind = RoomKind::FreeLobby;
    const WindowHandle room = f.Room(kind);
    const auto takes = [&](bool attached) {
        if (attached) f.input.SetActive(room);
        const bool taken = f.input.SetForeground(room);
        return std::string(taken ? "takes" : "does not take");
    };
    std::string fact;
    for (const bool attached : {false, true}) {
        f.Do("dialog \"Unlocked\"");
        const std::string unlocked = takes(attached);
        f.Do("dialog close");
        f.Do("front other");
        CheckEq(ClassOf(f.windows, f.input.Foreground()), std::string("OtherProgramWindow"),
                "the other program's window in front");
        const std::string locked = takes(attached);
        fact += std::string(attached ? "; with SetActiveWindow attached first: " : "") + unlocked +
                " the front from an unlocked window, " + locked +
                " it after LockSetForegroundWindow";
    }
    Fact("SetForegroundWindow from another process " + fact);
    f.Do(Line("front", kind));
    CheckEq(f.input.Foreground(), room, "the room in front again");
}

// Rooms closed by the script and by the user, and lines that the server refuses or that fail.
void ClosingAndRefusals(Fixture& f) {
    f.Do(Line("leave", RoomKind::CdRomLobby));
    CheckEq(f.Room(RoomKind::CdRomLobby), WindowHandle{0}, "the CD-Rom Lobby gone");
    PostMessageW(ToHwnd(f.Room(RoomKind::FreeGameroom)), WM_CLOSE, 0, 0);
    f.zone.Send("wait 200ms");
    CheckEq(f.Room(RoomKind::FreeGameroom), WindowHandle{0}, "a room closed by its close box");
    Check(f.zone.TranscriptHas("[room closed] FreeGameroom"), "the close in the transcript");

    CheckEq(f.zone.Send("start"), 2, "a program command refused");
    CheckEq(f.zone.Send("seed 4"), 2, "seed refused");
    CheckEq(f.zone.Send("say Nowhere Bob hi"), 2, "a bad line refused");
    CheckEq(f.zone.Send("# a comment"), 1, "a comment is nothing to do");
    CheckEq(f.zone.Send(Line("expect post", RoomKind::FreeLobby, "never said")), 0,
            "a post that never comes fails after the grace period");
    CheckEq(f.zone.Quit(), 1, "the exit status after a failed check");
}

void PrintVersion() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    GetVersionExA(&info);
    std::printf("%lu.%lu %lu\n", info.dwMajorVersion, info.dwMinorVersion, info.dwPlatformId);
}

std::string VersionOfNewProcess() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return {};
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write_end;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::wstring command = L"\"" + std::wstring(self) + L"\" --print-version";
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process);
    CloseHandle(write_end);
    std::string out;
    if (started) {
        char buffer[256];
        DWORD got = 0;
        while (ReadFile(read_end, buffer, sizeof buffer, &got, nullptr) && got > 0)
            out.append(buffer, got);
        WaitForSingleObject(process.hProcess, 10000);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    CloseHandle(read_end);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

std::string OwnVersion() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    GetVersionExA(&info);
    return std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion);
}

// `os` sets what Wine reports to the processes started afterwards; a running process keeps
// the version it started with.
void WindowsVersion(Fixture& f) {
    const std::string own = OwnVersion();
    f.Do("os 4.10");
    CheckEq(VersionOfNewProcess(), std::string("4.10 1"), "Windows 98 for a new process");
    CheckEq(OwnVersion(), own, "a running process keeps its version");
    f.Do("os 5.1");
    CheckEq(VersionOfNewProcess(), std::string("5.1 2"), "Windows XP for a new process");
    CheckEq(f.zone.Send("os 5.1 build 1234"), 2, "a build Wine cannot report refused");
    CheckEq(f.zone.Send("os 3.51"), 2, "a version without a Wine name refused");
    CheckEq(f.zone.Send("os fail"), 2, "os fail refused");
}

int Main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--print-version") {
        PrintVersion();
        return 0;
    }
    if (argc != 2) {
        std::printf("usage: zone_sim_test ZONE_SIM_EXE\n");
        return 2;
    }
    const std::string before = VersionOfNewProcess();
    enum Where { kThread = 1, kProcess = 2, kBoth = 3 };
    struct Case {
        const char* name;
        void (*run)(Fixture&);
        int where;
    };
    const Case cases[] = {
        {"rooms of every kind", RoomsOfEveryKind, kBoth},
        {"display answers", DisplayAnswers, kThread},
        {"EM_GETLINE across processes", EmGetLineAcrossProcesses, kProcess},
        {"user lines", UserLines, kBoth},
        {"long text", LongText, kThread},
        {"ZoneMessage dialogs", ZoneMessages, kBoth},
        {"another program in front", OtherProgramInFront, kProcess},
        {"Windows version", WindowsVersion, kProcess},
        {"closing and refusals", ClosingAndRefusals, kBoth},
    };
    const std::string exe = argv[1];
    for (const Where where : {kThread, kProcess}) {
        Fixture f;
        f.other_process = where == kProcess;
        std::printf("== the world %s\n",
                    f.other_process ? "in a zone-sim.exe process" : "on a thread of this program");
        if (!(f.other_process ? f.zone.Start(std::wstring(exe.begin(), exe.end()))
                              : f.zone.StartOnThread())) {
            std::printf("FAILED: zone-sim did not come up\n");
            return 1;
        }
        for (const Case& c : cases) {
            if (!(c.where & where)) continue;
            std::printf("-- %s\n", c.name);
            std::fflush(stdout);
            c.run(f);
        }
        std::printf("-- zone-sim's transcript\n%s", f.zone.Transcript().c_str());
    }
    CheckEq(VersionOfNewProcess(), before, "Wine's version put back when zone-sim ends");
    std::printf(g_failures ? "%d checks FAILED\n" : "all checks held\n", g_failures);
    return g_failures ? 1 : 0;
}

}  // namespace
}  // namespace parlo::wintest

int main(int argc, char** argv) {
    return parlo::wintest::Main(argc, argv);
}
