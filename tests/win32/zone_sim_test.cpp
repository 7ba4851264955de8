// zone-sim against the Zone client contract, read and driven through the real platform as
// Parlo's core does it: the room windows and their chat paths for the four kinds, the display's
// answers, the user's line sent by message and by typed keys, ZoneMessage dialogs, another
// program's windows in front, long and 8-bit text, and the serve protocol. Most tests run against
// a world on a thread of this program and against a zone-sim.exe process; what only one of them
// can show runs there. Lines starting "fact:" record what Wine does.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "platform/key_sequence.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_text.h"
#include "script.h"
#include "support/zone_sim_process.h"
#include "support/zone_sim_thread.h"
#include "wine_version.h"
#include "zone/window_locator.h"
#include "zone/zone_message.h"

namespace parlo::win32 {
namespace {

using testing::ZoneSimProcess;
using testing::ZoneSimServer;
using testing::ZoneSimThread;

void Fact(const std::string& text) {
    std::printf("fact: %s\n", text.c_str());
    std::fflush(stdout);
}

std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
    return out;
}

std::string Kind(RoomKind kind) {
    return std::string(RoomKindName(kind));
}

enum class Home { Thread, Process };

void PrintTo(Home home, std::ostream* out) {
    *out << (home == Home::Thread ? "a thread" : "a process");
}

std::unique_ptr<ZoneSimServer> Serve(Home home) {
    if (home == Home::Thread) return std::make_unique<ZoneSimThread>();
    return std::make_unique<ZoneSimProcess>();
}

// A world with a room of every kind and the user named Tester.
class ZoneSimWorld {
  public:
    explicit ZoneSimWorld(Home home) : zone(Serve(home)) {}

    // Opens the rooms; false (with a failure) when zone-sim does not come up.
    bool Open() {
        if (!zone->Ready()) {
            ADD_FAILURE() << "zone-sim did not come up: " << zone->NotUp();
            return false;
        }
        Do("me Tester");
        for (RoomKind kind : kAllRoomKinds) Do("room " + Kind(kind));
        return true;
    }

    void Do(const std::string& line) {
        EXPECT_EQ(zone->Do(line), ZoneSimServer::kDone) << line.substr(0, 80);
    }
    bool TranscriptHas(std::string_view text) const {
        return zone->Transcript().find(text) != std::string::npos;
    }

    WindowHandle Room(RoomKind kind) { return locator.FindRoomWindow(kind); }
    WindowHandle Display(RoomKind kind) { return locator.FindChatDisplay(kind, Room(kind)); }
    WindowHandle Input(RoomKind kind) { return locator.FindChatInput(kind, Room(kind)); }
    std::string ClassOf(WindowHandle window) {
        char name[256];
        return std::string(name, platform.windows.ClassName(window, name));
    }
    // The whole display by WM_GETTEXT, and its newest line; both work between processes.
    std::string WholeText(RoomKind kind) {
        const WindowHandle display = Display(kind);
        return platform.windows.Text(display, platform.windows.TextLength(display) + 1);
    }
    std::string NewestLine(RoomKind kind) {
        const std::string all = WholeText(kind);
        const std::size_t cr = all.rfind("\r\n");
        return cr == std::string::npos ? all : all.substr(cr + 2);
    }
    // EM_GETLINE of the newest line: reliable for a world on a thread only.
    std::string LastLine(RoomKind kind, int max_chars = 255) {
        const WindowHandle display = Display(kind);
        return platform.windows.Line(display, platform.windows.LineCount(display) - 1, max_chars);
    }

    std::unique_ptr<ZoneSimServer> zone;
    Win32Platform platform;
    WindowLocator locator{platform.windows};
};

class ZoneSimEither : public ::testing::TestWithParam<Home> {
  protected:
    void SetUp() override { ASSERT_TRUE(world.Open()); }
    ZoneSimWorld world{GetParam()};
};

std::string HomeName(const ::testing::TestParamInfo<Home>& home) {
    return home.param == Home::Thread ? "OnAThread" : "InAProcess";
}

INSTANTIATE_TEST_SUITE_P(, ZoneSimEither, ::testing::Values(Home::Thread, Home::Process), HomeName);

class ZoneSimOnAThread : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(world.Open()); }
    ZoneSimWorld world{Home::Thread};
};

class ZoneSimInAProcess : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(world.Open()); }
    ZoneSimWorld world{Home::Process};
};

// The four kinds: the room window by its class and by the fallback scans, the path down to the
// two rich-edit controls, the newest room in front, the presence window beside the game rooms.
TEST_P(ZoneSimEither, RoomsOfEveryKindLeadToTheirChatControls) {
    for (RoomKind kind : kAllRoomKinds) {
        SCOPED_TRACE(Kind(kind));
        const WindowHandle top = world.Room(kind);
        ASSERT_NE(top, 0u);
        EXPECT_EQ(world.platform.windows.FindTopLevel(RoomWindowClass(kind)), top);
        const WindowHandle display = world.Display(kind);
        const WindowHandle input = world.Input(kind);
        EXPECT_NE(display, 0u);
        EXPECT_NE(input, 0u);
        EXPECT_NE(display, input);
        EXPECT_EQ(world.ClassOf(display), "RichEdit20W");
        EXPECT_EQ(world.ClassOf(input), "RichEdit20W");
    }
    EXPECT_EQ(world.platform.input.Foreground(), world.Room(RoomKind::FreeGameroom));
    EXPECT_EQ(world.locator.FindUnownedByClass(zone_class::kFreeLobby),
              world.Room(RoomKind::FreeLobby));
    EXPECT_EQ(world.locator.FindUnownedAtl(), world.Room(RoomKind::CdRomGameroom));
    EXPECT_NE(world.platform.windows.FindTopLevel(zone_class::kClient), 0u);
}

// The user's own line: Enter sent to the input as a message sends what it holds, under the
// user's name, as a post of the room; the input is emptied; an empty input sends nothing.
TEST_P(ZoneSimEither, EnterSentToTheInputPostsItsText) {
    for (RoomKind kind : kAllRoomKinds) {
        SCOPED_TRACE(Kind(kind));
        const std::string text = "by message to " + Kind(kind);
        const WindowHandle input = world.Input(kind);
        ASSERT_TRUE(world.platform.windows.SetText(input, text));
        world.platform.windows.SendEnter(input);
        EXPECT_EQ(world.zone->Do("expect post " + Kind(kind) + " " + text), ZoneSimServer::kDone);
        EXPECT_EQ(world.NewestLine(kind), "Tester> " + text);
        EXPECT_EQ(world.platform.windows.Text(input, 100), "");
    }
    world.platform.windows.SendEnter(world.Input(RoomKind::FreeLobby));
    EXPECT_EQ(world.zone->Do("expect nothing"), ZoneSimServer::kDone);
}

// Keys typed while a room is in front go into its input, and Enter sends: every character that
// the key notation treats specially arrives as itself, 8-bit ones too.
TEST_P(ZoneSimEither, KeysTypedIntoTheRoomInFrontArePosted) {
    const std::string typed = "keys + ^ % ~ { } ( ) [ ] caf\u00E9 \u0418\u0432\u0430\u043D \U0001F600 done";
    for (RoomKind kind : kAllRoomKinds) {
        SCOPED_TRACE(Kind(kind));
        const WindowHandle top = world.Room(kind);
        world.platform.input.SetActive(top);
        ASSERT_TRUE(world.platform.input.SetForeground(top));
        world.platform.input.SetFocus(top);
        ASSERT_TRUE(world.platform.input.InjectKeys(EscapeKeys(typed) + std::string(kEnterKey), top));
        EXPECT_EQ(world.zone->Do("expect post " + Kind(kind) +
                                 " keys + ^ % ~ { } ( ) [ ] caf\u00E9 \u0418\u0432\u0430\u043D \U0001F600 done"),
                  ZoneSimServer::kDone);
    }
}

// ZoneMessage dialogs as the relay reads them: the frontmost "#32770" titled "ZoneMessage", its
// 3rd and 5th "CStatic" children; a reply typed with Enter goes to the sender; Alt+F4 closes.
// Another program's dialog in front hides a ZoneMessage until it goes.
TEST_P(ZoneSimEither, ZoneMessagesAreReadAnsweredAndClosed) {
    ZoneMessageDialogs dialogs(world.platform.windows, world.platform.input, world.platform.timers);
    world.Do("zm Bob \"hello, friend\"");
    const WindowHandle dialog = dialogs.FindFrontmost();
    ASSERT_NE(dialog, 0u);
    EXPECT_EQ(world.ClassOf(dialog), "#32770");
    const std::optional<ZoneMessageContent> content = dialogs.Read(dialog);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->sender, "Bob");
    EXPECT_EQ(content->text, "hello, friend");
    EXPECT_TRUE(dialogs.Reply(dialog, "thanks (really) ~ 100%"));
    EXPECT_TRUE(dialogs.Close(dialog));
    world.Do("wait 300ms");
    EXPECT_FALSE(IsWindow(ToHwnd(dialog)));
    EXPECT_TRUE(world.TranscriptHas("[zone message reply] to Bob: thanks (really) ~ 100%"));
    EXPECT_TRUE(world.TranscriptHas("[zone message closed]"));

    world.Do("zm Ann second");
    world.Do("dialog \"Save changes?\"");
    EXPECT_EQ(dialogs.FindFrontmost(), 0u);
    EXPECT_EQ(world.platform.windows.Title(world.platform.windows.FindTopLevel("#32770")),
              "Save changes?");
    world.Do("dialog close");
    const WindowHandle second = dialogs.FindFrontmost();
    EXPECT_EQ(dialogs.Read(second)->text, "second");
    EXPECT_TRUE(dialogs.Close(second));
}

// Rooms closed by the script and by their close box; lines the server refuses; a check that
// fails after waiting for a post that never comes, which the exit status reports.
TEST_P(ZoneSimEither, RoomsCloseAndBadLinesAreRefused) {
    world.Do("leave CdRomLobby");
    EXPECT_EQ(world.Room(RoomKind::CdRomLobby), 0u);
    PostMessageW(ToHwnd(world.Room(RoomKind::FreeGameroom)), WM_CLOSE, 0, 0);
    world.Do("wait 200ms");
    EXPECT_EQ(world.Room(RoomKind::FreeGameroom), 0u);
    EXPECT_TRUE(world.TranscriptHas("[room closed] FreeGameroom"));

    EXPECT_EQ(world.zone->Do("random 0.5"), ZoneSimServer::kBadLine);
    EXPECT_EQ(world.zone->Do("seed 4"), ZoneSimServer::kBadLine);
    EXPECT_EQ(world.zone->Do("say Nowhere Bob hi"), ZoneSimServer::kBadLine);
    EXPECT_EQ(world.zone->Do("# a comment"), ZoneSimServer::kDone);
    EXPECT_EQ(world.zone->Do("expect post FreeLobby never said"), ZoneSimServer::kFailed);
    EXPECT_EQ(world.zone->Quit(), 1);
}

// What the display answers: each line followed by its paragraph mark, the whole text with CR LF
// between lines and none after the newest, 8-bit text as the code page has it, and a display
// cleared by the reader starting again without a line break.
TEST_F(ZoneSimOnAThread, TheDisplayAnswersLineByLineAndAsAWhole) {
    const RoomKind kind = RoomKind::FreeLobby;
    auto& windows = world.platform.windows;
    world.Do("say FreeLobby Bob hello");
    world.Do("enters FreeLobby Amy");
    const WindowHandle display = world.Display(kind);
    EXPECT_EQ(windows.LineCount(display), 2);
    EXPECT_EQ(windows.Line(display, 0, 255), "Bob> hello\r");
    EXPECT_EQ(world.LastLine(kind), "Amy enters.\r");
    EXPECT_EQ(windows.Line(display, 5, 255), "");
    EXPECT_EQ(windows.TextLength(display), 23);
    EXPECT_EQ(world.WholeText(kind), "Bob> hello\r\nAmy enters.");
    Fact("EM_GETLINE of the newest line copies \"" + Escaped(world.LastLine(kind)) +
         "\"; WM_GETTEXT gives \"" + Escaped(world.WholeText(kind)) + "\", WM_GETTEXTLENGTH " +
         std::to_string(windows.TextLength(display)));

    world.Do("notices off");
    world.Do("enters FreeLobby Zed");
    EXPECT_EQ(windows.LineCount(display), 2);
    EXPECT_TRUE(world.TranscriptHas("[enters] FreeLobby Zed (no notice)"));

    world.Do(
        "say FreeLobby Bob caf\xC3\xA9 \xE2\x82\xAC"
        "5 \xE2\x80\xA2");
    EXPECT_EQ(world.LastLine(kind),
              "Bob> caf\xC3\xA9 \xE2\x82\xAC"
              "5 \xE2\x80\xA2\r");

    EXPECT_TRUE(windows.SetText(display, ""));
    world.Do("say FreeLobby Bob again");
    EXPECT_EQ(world.WholeText(kind), "Bob> again");
    EXPECT_EQ(world.LastLine(kind), "Bob> again\r");
}

// One line of 4,000 characters, said and posted; a display of 10,000 lines takes one more.
TEST_F(ZoneSimOnAThread, LongLinesAndALongChat) {
    const RoomKind kind = RoomKind::FreeGameroom;
    auto& windows = world.platform.windows;
    const std::string long_text(4000, 'x');
    world.Do("say FreeGameroom Bob " + long_text);
    EXPECT_EQ(world.LastLine(kind, 8000), "Bob> " + long_text + "\r");
    windows.SetText(world.Input(kind), long_text);
    windows.SendEnter(world.Input(kind));
    EXPECT_EQ(world.zone->Do("expect post FreeGameroom " + long_text), ZoneSimServer::kDone);

    std::string many;
    for (int i = 0; i < 10000; ++i) {
        if (i) many += "\r\n";
        const std::string number = std::to_string(i);
        many.append("P").append(number).append("> line ").append(number);
    }
    const WindowHandle display = world.Display(kind);
    // Longer than the platform's message timeout on a busy machine: sent without it.
    const std::wstring wide = Wide(many);
    const auto set_start = std::chrono::steady_clock::now();
    DWORD_PTR set = 0;
    ASSERT_TRUE(SendMessageTimeoutW(ToHwnd(display), WM_SETTEXT, 0,
                                    reinterpret_cast<LPARAM>(wide.c_str()), SMTO_NORMAL, 60000,
                                    &set));
    ASSERT_NE(set, 0u);
    const auto set_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - set_start)
                            .count();
    const auto say_start = std::chrono::steady_clock::now();
    world.Do("say FreeGameroom Zed the newest");
    const auto say_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - say_start)
                            .count();
    EXPECT_EQ(windows.LineCount(display), 10001);
    EXPECT_EQ(world.LastLine(kind), "Zed> the newest\r");
    EXPECT_EQ(windows.TextLength(display), static_cast<int>(many.size() + 17));
    Fact("WM_SETTEXT of 10,000 lines took " + std::to_string(set_ms) +
         " ms; a line said into them " + std::to_string(say_ms) + " ms");
}

// EM_GETLINE from another process, as Wine 8.0 carries it, is measured, not relied on.
TEST_F(ZoneSimInAProcess, EmGetLineFromAnotherProcessIsMeasured) {
    const std::string text(100, 'z');
    world.Do("say FreeLobby Bob " + text);
    const std::string line = world.LastLine(RoomKind::FreeLobby);
    Fact(
        "EM_GETLINE of a line of 105 characters from another process, with room for 255, "
        "copied " +
        std::to_string(line.size()) + (line.ends_with("\r") ? " with" : " without") +
        " the paragraph mark");
    EXPECT_EQ(world.NewestLine(RoomKind::FreeLobby), "Bob> " + text);
}

// Another program in front: what SetForegroundWindow from another process can do against a
// window that does not hold the front and one whose program locked it, alone and the core's way
// (SetActiveWindow with the input queues attached first).
TEST_F(ZoneSimInAProcess, TheForegroundLockIsMeasured) {
    const WindowHandle room = world.Room(RoomKind::FreeLobby);
    auto& input = world.platform.input;
    const auto takes = [&](bool attached) {
        if (attached) input.SetActive(room);
        return std::string(input.SetForeground(room) ? "takes" : "does not take");
    };
    std::string fact;
    for (const bool attached : {false, true}) {
        world.Do("dialog Unlocked");
        const std::string unlocked = takes(attached);
        world.Do("dialog close");
        world.Do("front other");
        EXPECT_EQ(world.ClassOf(input.Foreground()), "OtherProgramWindow");
        const std::string locked = takes(attached);
        fact += std::string(attached ? "; with SetActiveWindow attached first, " : ", alone, ") +
                unlocked + " the front from an unlocked window and " + locked +
                " it after LockSetForegroundWindow";
    }
    Fact("SetForegroundWindow from another process" + fact);
    world.Do("front FreeLobby");
    EXPECT_EQ(input.Foreground(), room);
}

// What GetVersionExA reports to a program started now.
std::string VersionOfANewProcess() {
    wchar_t self[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command(self, n);
    command.resize(command.find_last_of(L'\\') + 1);
    command = L"\"" + command + L"print_windows_version.exe\"";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return {};
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write_end;
    startup.hStdError = write_end;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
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

// `os` sets what Wine reports to the programs started afterwards; a running program keeps the
// version it started with; zone-sim puts the old value back when it ends. Versions that Wine
// cannot report are refused.
TEST_F(ZoneSimInAProcess, OsSetsTheVersionOfProgramsStartedAfterwards) {
    const std::string before = VersionOfANewProcess();
    const std::string own = OwnVersion();
    world.Do("os 4.10");
    EXPECT_EQ(VersionOfANewProcess(), "4.10 1");
    EXPECT_EQ(OwnVersion(), own);
    world.Do("os 5.1");
    EXPECT_EQ(VersionOfANewProcess(), "5.1 2");
    EXPECT_EQ(world.zone->Do("os 5.1 build 1234"), ZoneSimServer::kBadLine);
    EXPECT_EQ(world.zone->Do("os 3.20"), ZoneSimServer::kBadLine);
    EXPECT_EQ(world.zone->Do("os fail"), ZoneSimServer::kBadLine);
    EXPECT_EQ(world.zone->Quit(), 0);
    EXPECT_EQ(VersionOfANewProcess(), before);
}

// Wine fixes the whole record of each of its versions: a line is taken when the fields it names
// are those of one of them, and refused with what Wine would report otherwise.
TEST(WineVersions, ALineIsTakenWhenItsFieldsAreThoseOfOneOfWinesRecords) {
    const struct {
        std::string line;
        std::string name;     // empty: refused
        std::string refusal;  // part of the reason
    } cases[] = {
        {"os 4.10 platform 1 csd \" A \"", "win98", ""},
        {"os 4.0", "nt40", ""},
        {"os 4.0 platform 1", "win95", ""},
        {"os 5.1 build 2600 csd \"Service Pack 3\" sp 3.0 suite 0x100 product 1", "winxp", ""},
        {"os 5.2 product 3", "win2003", ""},
        {"os 6.1 product 1", "win2008r2", ""},
        {"os 10.0 build 18362", "win10", ""},
        {"os 5.1 build 1234", "", "Wine's winxp reports build 2600"},
        {"os 4.10 csd \" B \"", "", "Wine's win98 reports csd \" A \""},
        {"os 3.20", "", "Wine has no version 3.20"},
    };
    for (const auto& c : cases) {
        const simtool::ParsedScript script = simtool::ParseScript(c.line, "t");
        ASSERT_EQ(script.commands.size(), 1u) << c.line;
        const zonesim::WineVersionChoice choice =
            zonesim::ChooseWineVersion(script.commands[0].os, script.commands[0].os_named);
        EXPECT_EQ(choice.name, c.name) << c.line;
        EXPECT_NE(choice.refusal.find(c.refusal), std::string::npos)
            << c.line << ": " << choice.refusal;
    }
}

}  // namespace
}  // namespace parlo::win32
