// parlo.exe as a user meets it, where a scenario cannot say it: a game played to a point by a
// player who knows the answer, text pasted into the boxes, the shell restarting, list files that
// are read-only or held open by another program. A zone-sim world on this thread drives it.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "app/win32/app_windows.h"
#include "content/tables.h"
#include "platform/win32/win32_text.h"
#include "player.h"
#include "ui/options_window.h"

namespace parlo::zonesim {
namespace {

// A word of a script line: in double quotes, with the language's escapes.
std::string ScriptWord(std::string_view text) {
    std::string word = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') word += '\\';
        word += c;
    }
    return word + "\"";
}

class ParloExe : public ::testing::Test {
  protected:
    ParloExe() : ParloExe(ParloWay::Process) {}
    explicit ParloExe(ParloWay way) : player_(out_, pump_, PlayOptions{way, {}}) {}
    ~ParloExe() override { EXPECT_TRUE(player_.Failures().empty()) << out_.str(); }

    // Runs scenario lines; each must parse and every check in them hold.
    void Run(const std::string& script) {
        player_.RestartScriptTime();
        const simtool::ParsedScript parsed = simtool::ParseScript(script, "test");
        for (const simtool::ScriptError& e : parsed.errors) ADD_FAILURE() << e.Format();
        for (const simtool::Command& c : parsed.commands) player_.Execute(c);
    }

    std::string Transcript() const { return out_.str(); }

    // The last line the user posted into the room, of the form "*** TEXT ***".
    std::string LastStarLine(std::string_view room) const {
        const std::string text = Transcript();
        const std::string prefix = std::string(room) + " Me> *** ";
        const std::size_t at = text.rfind(prefix);
        if (at == std::string::npos) return {};
        const std::size_t start = at + prefix.size();
        const std::size_t end = text.find(" ***\n", start);
        return end == std::string::npos ? std::string() : text.substr(start, end - start);
    }

    HWND Control(BotId bot, int id) {
        HWND window = player_.Parlo().SettingsWindow(bot);
        return window ? GetDlgItem(window, id) : nullptr;
    }

    void Paste(HWND box, const std::wstring& text) {
        ASSERT_TRUE(box);
        EXPECT_TRUE(player_.Parlo().Paste(box, text));
    }

    std::filesystem::path Folder() { return player_.Parlo().Folder(); }

    // The control that has the keyboard focus in parlo.exe, and its active window.
    static GUITHREADINFO InputState(HWND window) {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
        return info;
    }
    // Real key presses, as the user's keyboard makes them, into the window in front.
    static void Press(WORD key, bool shift = false) {
        std::vector<INPUT> keys;
        const auto add = [&](WORD vk, bool up) {
            INPUT in{};
            in.type = INPUT_KEYBOARD;
            in.ki.wVk = vk;
            in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
            keys.push_back(in);
        };
        if (shift) add(VK_SHIFT, false);
        add(key, false);
        add(key, true);
        if (shift) add(VK_SHIFT, true);
        SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    }
    // Waits until parlo.exe has the focus on `control` (keys are taken in their own time).
    bool FocusComesTo(HWND control) {
        return player_.Parlo().RunUntil([&] { return InputState(control).hwndFocus == control; },
                                        ParloDriver::kPatience);
    }
    bool Holds(const std::function<bool()>& condition) {
        return player_.Parlo().RunUntil(condition, ParloDriver::kPatience);
    }

    std::ostringstream out_;
    MessagePump pump_;
    Player player_;
};

constexpr const char* kLoaded =
    "••• Parlo v1.0 : Loaded - free chat bots for the Zone - made by the Parlo team •••";

// The two ways parlo.exe meets the chat: Windows 98 types each line and reads the whole text;
// Windows 10 sets the input's text and reads the newest line (EM_GETLINE, which Wine 8 carries
// between processes with at most 52 characters: the players' lines of these tests are shorter).
struct System {
    const char* name;
    const char* os_line;
};
void PrintTo(const System& system, std::ostream* out) {
    *out << system.name;
}
constexpr System kWindows98{"Windows98", "os 4.10 platform 1\n"};
constexpr System kWindows10{"Windows10", "os 10.0 platform 2 build 18362\n"};

class ParloExeOnEachSystem : public ParloExe, public ::testing::WithParamInterface<System> {
  protected:
    std::string Os() const { return GetParam().os_line; }
};
INSTANTIATE_TEST_SUITE_P(EachDelivery, ParloExeOnEachSystem,
                         ::testing::Values(kWindows98, kWindows10),
                         [](const ::testing::TestParamInfo<System>& system) {
                             return std::string(system.param.name);
                         });

TEST_P(ParloExeOnEachSystem, TriviaIsPlayedToAPointAndTheStandingsShowIt) {
    Run(Os() + "room FreeLobby\nstart\nexpect post FreeLobby " + kLoaded +
        "\nmenu TriviaBOT\noption TriviaBOT FreeLobby\npress TriviaBOT\n"
        "expect post FreeLobby ••• Parlo v1.0 - TriviaBOT: On - Commands: !top5 •••\n");
    ASSERT_TRUE(Holds([&] { return !LastStarLine("FreeLobby").empty(); })) << Transcript();
    const std::string question = LastStarLine("FreeLobby");

    // Bob knows every answer: he looks the question up in the table the bot asks from.
    Tables tables;
    FillTriviaFirstBlock(tables);
    AppendTriviaSecondBlock(tables);
    std::string answer;
    for (std::size_t i = 0; i < tables.trivia_questions.size(); ++i) {
        if (tables.trivia_questions[i] == question) answer = tables.trivia_answers[i];
    }
    ASSERT_FALSE(answer.empty()) << "not a question of the table: " << question;

    Run("expect post FreeLobby " + ScriptWord("*** " + question + " ***") +
        "\n"
        "say FreeLobby Ann surely not this\nwait 1s\nsay FreeLobby Bob " +
        ScriptWord(answer) +
        "\nexpect post FreeLobby *** CORRECT!!! 1 Point for Bob ***\n"
        "wait 2s\nsay FreeLobby Cal !top5\nwait 2s\n");
    EXPECT_NE(Transcript().find("Me> *** Top5: Bob - 1"), std::string::npos) << Transcript();
}

TEST_F(ParloExe, PastedTextKeepsTheBoxRules) {
    Run(std::string("os 4.10 platform 1\nroom FreeLobby\nstart\nexpect post FreeLobby ") + kLoaded +
        "\nmenu JokeBOT\ncheck JokeBOT 1\n");
    HWND interval = Control(BotId::Joke, win32::kFirstTextId);
    // The digits style stops keys, not a paste: what is pasted stays, up to the box's four
    // characters, and START's rule judges it (12.5 is an interval of 12 seconds).
    Paste(interval, L"9a8b7c6d5");
    EXPECT_EQ(ParloDriver::TextOf(interval), "9a8b");
    Paste(interval, L"12.5");
    EXPECT_EQ(ParloDriver::TextOf(interval), "12.5");
    Run("option JokeBOT FreeLobby\npress JokeBOT\nexpect post FreeLobby ••• Parlo v1.0 -- JokeBOT: "
        "On -- 12.5 Second Intervals •••\nmenu JokeBOT\npress JokeBOT\nexpect post FreeLobby "
        "\"••• Parlo v1.0 - JokeBOT: Off  •••\"\n");

    Run("menu EchoBOT\ncheck EchoBOT 1\n");
    HWND name = Control(BotId::Echo, win32::kFirstTextId);
    // A pasted block of lines keeps its first line only, and no more than the box holds.
    Paste(name, L"Alexandra\r\nsecond line");
    EXPECT_EQ(ParloDriver::TextOf(name), "Alexandra");
    Paste(name, std::wstring(600, L'x'));
    EXPECT_EQ(ParloDriver::TextOf(name), std::string(235, 'x'));
    Run("press EchoBOT\nexpect message Error \"Name is too long.\"\nexpect stopped EchoBOT\n");
}

// Keys typed one by one, as a user types them or holds one down, and pastes: a full box refuses
// what does not fit and keeps its text and its caret, wherever the caret is; with room made, a
// paste keeps as much as fits.
TEST_F(ParloExe, AFullBoxRefusesTheKeyAndKeepsItsTextAndCaret) {
    Run(std::string("os 4.10 platform 1\nroom FreeLobby\nstart\nexpect post FreeLobby ") + kLoaded +
        "\nmenu GreetingBOT\ncheck GreetingBOT 1\n");
    HWND greeting = Control(BotId::Greeting, win32::kFirstTextId);
    ASSERT_TRUE(greeting);
    const auto selection = [](HWND box) {
        const auto range = static_cast<DWORD>(SendMessageW(box, EM_GETSEL, 0, 0));
        return std::pair<int, int>(LOWORD(range), HIWORD(range));
    };
    std::string typed;
    for (int i = 0; i < 240; ++i) typed += "ABCDEFGHIJKLMNOPQRSTUVWXYZ0987654321"[i % 36];
    Run("text GreetingBOT " + typed + "\n");
    const std::string full = typed.substr(0, 235);
    EXPECT_EQ(ParloDriver::TextOf(greeting), full);
    EXPECT_EQ(selection(greeting), std::pair(235, 235));

    // The caret in the middle: a key held down, then a paste.
    std::vector<ParloDriver::Message> held = {{EM_SETSEL, 10, 10}};
    for (int i = 0; i < 12; ++i) held.push_back({WM_CHAR, L'x', 1});
    EXPECT_TRUE(player_.Parlo().Act(greeting, held));
    EXPECT_EQ(ParloDriver::TextOf(greeting), full);
    EXPECT_EQ(selection(greeting), std::pair(10, 10));
    EXPECT_TRUE(player_.Parlo().Paste(greeting, L"pasted", 20, 20));
    EXPECT_EQ(ParloDriver::TextOf(greeting), full);
    EXPECT_EQ(selection(greeting), std::pair(20, 20));

    // Five characters cleared from the end: a paste of eight in the middle keeps five.
    EXPECT_TRUE(player_.Parlo().Act(greeting, {{EM_SETSEL, 230, 235}, {WM_CLEAR, 0, 0}}));
    EXPECT_TRUE(player_.Parlo().Paste(greeting, L"abcdefgh", 10, 10));
    EXPECT_EQ(ParloDriver::TextOf(greeting), full.substr(0, 10) + "abcde" + full.substr(10, 220));
    EXPECT_EQ(selection(greeting), std::pair(15, 15));
    // The bot greets with what the box shows.
    Run("option GreetingBOT FreeLobby\npress GreetingBOT\n"
        "expect post FreeLobby \"••• Parlo v1.0 - GreetingBOT: On •••\"\nenters FreeLobby "
        "Bob\nwait 8s\n"
        "expect post~ FreeLobby Bob, " +
        full.substr(0, 10) + "abcde" + full.substr(10, 20) +
        ".*\nmenu GreetingBOT\npress GreetingBOT\n"
        "expect post FreeLobby \"••• Parlo v1.0 - GreetingBOT: Off  •••\"\n");

    // A CustomBOT trigger typed 15 characters too long, the last of them beyond the BMP.
    Run("menu CustomBOT_A\n");
    HWND trigger = Control(BotId::CustomA, win32::kFirstTextId);
    ASSERT_TRUE(trigger);
    const std::string smiles = "\U0001F600\U0001F600\U0001F600";
    Run("text CustomBOT_A !" + std::string(47, 't') + smiles + std::string(12, 'u') + "\n");
    EXPECT_EQ(ParloDriver::TextOf(trigger), "!" + std::string(47, 't') + "\U0001F600\U0001F600");
    EXPECT_EQ(selection(trigger), std::pair(52, 52));
}

TEST_F(ParloExe, TheIconComesBackWhenTheShellRestarts) {
    Run(std::string("os 4.10 platform 1\nroom FreeLobby\nstart\nexpect post FreeLobby ") + kLoaded +
        "\n");
    // Wine never restarts its shell; the message a new taskbar sends every window is sent here.
    const UINT taskbar_created = RegisterWindowMessageW(L"TaskbarCreated");
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, taskbar_created, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
    Run("wait 500ms\nmenu EchoBOT\nexpect stopped EchoBOT\n");
    const std::size_t restarted = Transcript().find("[tray] the shell restarted\n");
    ASSERT_NE(restarted, std::string::npos) << Transcript();
    EXPECT_NE(Transcript().find("[tray] icon added\n", restarted), std::string::npos)
        << Transcript();
}

// Another program shows the hidden main window: it is hidden again within a second.
TEST_F(ParloExe, AMainWindowShownByAnotherProgramIsHiddenAgain) {
    Run(std::string("os 4.10 platform 1\nroom FreeLobby\nstart\nexpect post FreeLobby ") + kLoaded +
        "\n");
    HWND main = player_.Parlo().MainWindow();
    ASSERT_TRUE(main);
    ShowWindow(main, SW_SHOWNOACTIVATE);
    ASSERT_TRUE(player_.Parlo().RunUntil([&] { return IsWindowVisible(main) != 0; },
                                         std::chrono::milliseconds(2000)));
    EXPECT_TRUE(player_.Parlo().RunUntil([&] { return !IsWindowVisible(main); },
                                         std::chrono::milliseconds(3000)));
}

// Logoff while a message box holds START's handler up: Parlo.ini is saved before the session's
// end is answered (the system may end the process then), the tray icon goes next, before the
// Unloaded banners are posted, and the program ends.
TEST_P(ParloExeOnEachSystem, AtTheEndOfTheSessionTheSettingsAreSavedFirstThenTheIconGoes) {
    Run(Os() + "room FreeLobby\nstart\nexpect post FreeLobby " + kLoaded +
        "\nmenu EchoBOT\ncheck EchoBOT 1\ntext EchoBOT B\n");
    ParloDriver& parlo = player_.Parlo();
    HWND main = parlo.MainWindow();
    ASSERT_TRUE(main);
    // "Name is too short." stays up.
    ASSERT_TRUE(parlo.Act(Control(BotId::Echo, win32::kStartStopId), {{BM_CLICK, 0, 0}}));
    ASSERT_FALSE(parlo.MessageBoxes().empty());
    parlo.TakeLogEvents();
    // Sent as the system sends them; the rooms of this thread answer parlo.exe meanwhile.
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                    5000, &answer));
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
    ASSERT_TRUE(SendMessageTimeoutW(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                    10000, &answer));
    std::string saved;
    {
        std::ifstream in(Folder() / "Parlo.ini", std::ios::binary);
        saved.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_NE(saved.find("Text1=B\r\n"), std::string::npos) << saved;
    EXPECT_TRUE(parlo.WaitForEnd());

    std::vector<std::string> steps;
    for (const ParloDriver::LogEvent& e : parlo.TakeLogEvents()) {
        if (e.kind == "tray" || e.kind == "post") steps.push_back(e.kind + " " + e.details);
    }
    const std::string banner =
        " \u2022\u2022\u2022 Parlo v1.0 : Unloaded - free chat bots for the Zone - made by the "
        "Parlo team \u2022\u2022\u2022";
    // Only the Free Lobby is open: the log says `post` only for a line that went into a chat.
    EXPECT_EQ(steps, (std::vector<std::string>{"tray icon removed", "post FreeLobby" + banner}));
}

// A list file the program may not replace: START goes on with the list in the window, the user
// is told that the list was not saved, and the file is left exactly as it was.
TEST_F(ParloExe, AReadOnlyOrLockedListFileIsLeftWhole) {
    const std::string unsaved =
        "expect message Error: \"The list could not be saved to LIST.log.\\r\\nIt stays in the "
        "window for this run.\"\n";
    Run(std::string("os 4.10 platform 1\nroom CdRomLobby\nstart\nexpect post CdRomLobby ") +
        kLoaded + "\n");
    const std::filesystem::path list = Folder() / "LIST.log";
    {
        std::ofstream out(list, std::ios::binary);
        out << "Old answer\r\n";
    }
    ASSERT_TRUE(SetFileAttributesW(list.c_str(), FILE_ATTRIBUTE_READONLY));
    Run("menu CustomBOT_A\ntext2 CustomBOT_A A new answer\nadd CustomBOT_A\ntext CustomBOT_A !hi\n"
        "press CustomBOT_A\n" +
        unsaved + "wait 1s\n");
    SetFileAttributesW(list.c_str(), FILE_ATTRIBUTE_NORMAL);
    const auto content = [&] {
        std::ifstream in(list, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(content(), "Old answer\r\n");

    // Held open by another program without sharing.
    Run("menu CustomBOT_A\npress CustomBOT_A\nwait 1s\nmenu CustomBOT_B\n");
    HANDLE held = CreateFileW(list.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    Run("menu CustomBOT_A\ntext2 CustomBOT_A Another answer\nadd CustomBOT_A\n"
        "press CustomBOT_A\n" +
        unsaved + "wait 1s\n");
    CloseHandle(held);
    EXPECT_EQ(content(), "Old answer\r\n");
    Run("say CdRomLobby Bob !hi\nwait 1s\n");
    EXPECT_TRUE(player_.Parlo().Running()) << Transcript();
}

// A program that ends in the middle of a script fails the script at once, with the reason, and
// the commands after it say that Parlo is not running.
TEST(ParloEndsDuringAScript, TheScriptFailsWithTheReason) {
    std::ostringstream out;
    MessagePump pump;
    Player player(out, pump);
    const auto run = [&](const std::string& lines) {
        player.RestartScriptTime();
        for (const simtool::Command& c : simtool::ParseScript(lines, "test").commands)
            player.Execute(c);
    };
    run(std::string("os 4.10 platform 1\nroom FreeLobby\nstart\nexpect post FreeLobby ") + kLoaded +
        "\n");
    ASSERT_TRUE(player.Failures().empty()) << out.str();
    ASSERT_TRUE(TerminateProcess(player.Parlo().Process(), 3));
    run("wait 1s\nmenu EchoBOT\n");
    ASSERT_EQ(player.Failures().size(), 1u) << out.str();
    EXPECT_NE(player.Failures()[0].report.find("test:1: expected Parlo running, actual it ended "
                                               "with exit code 3"),
              std::string::npos)
        << player.Failures()[0].report;
    EXPECT_NE(out.str().find("[ignored] menu EchoBOT: Parlo is not running"), std::string::npos)
        << out.str();
}

// `expect nothing` looks once parlo.exe has handled what it was given: FightBOT's handler
// pauses a second between the second fighter and the title match, and by the look it has posted
// both.
TEST(ExpectNothing, SeesWhatTheHandlerUnderWayStillPosts) {
    std::ostringstream out;
    MessagePump pump;
    Player player(out, pump);
    const auto run = [&](const std::string& lines) {
        player.RestartScriptTime();
        for (const simtool::Command& c : simtool::ParseScript(lines, "test").commands)
            player.Execute(c);
    };
    run(std::string("os 4.10 platform 1\nroom FreeLobby\nstart\nexpect post FreeLobby ") + kLoaded +
        "\nmenu FightBOT\noption FightBOT FreeLobby\npress FightBOT\n"
        "expect post~ FreeLobby .*FightBOT: On.*\nsay FreeLobby Ann !fight\n"
        "expect post~ FreeLobby .*Welcome.*\nsay FreeLobby Ann !me\n"
        "expect post FreeLobby *** Fighter1: Ann ***\nsay FreeLobby Bob !me\n"
        "expect post FreeLobby *** Fighter2: Bob ***\n");
    ASSERT_TRUE(player.Failures().empty()) << out.str();
    run("expect nothing\n");
    ASSERT_EQ(player.Failures().size(), 1u) << out.str();
    EXPECT_NE(player.Failures()[0].report.find("TITLE MATCH: Ann vs. Bob"), std::string::npos)
        << player.Failures()[0].report;
}

// Waits keep the script's own clock for small delays; steps that ran later than the script's
// time by more than a poll (here `start`, which takes some hundreds of milliseconds) move the
// clock to their end, said in a [late] line, so the waits after them keep their whole length.
TEST(ScriptClock, AWaitAfterASlowStepKeepsItsWholeLength) {
    std::ostringstream out;
    MessagePump pump;
    Player player(out, pump);
    MessagePump::Clock::time_point started_up{};
    for (const simtool::Command& c :
         simtool::ParseScript("room FreeLobby\nstart\nwait 10ms\nwait 2s\n", "test").commands) {
        player.Execute(c);
        if (c.op == simtool::Op::Start) started_up = MessagePump::Clock::now();
    }
    const auto took = MessagePump::Clock::now() - started_up;
    EXPECT_NE(out.str().find("[late] wait 10ms: the steps before it ended"), std::string::npos)
        << out.str();
    EXPECT_GE(took, std::chrono::milliseconds(2010)) << out.str();
    EXPECT_LT(took, std::chrono::milliseconds(2500)) << out.str();
}

}  // namespace
}  // namespace parlo::zonesim

namespace parlo::zonesim {
namespace {

// A settings window used from the keyboard alone: shown with the focus on its first control;
// Tab and Shift+Tab through every control in the order drawn (a disabled box skipped); the
// focus following the tick of a check-box pair; the arrow keys choosing a room; Enter pressing
// START; Escape hiding the window as its close box does.
TEST_F(ParloExe, ASettingsWindowIsUsedFromTheKeyboard) {
    Run(std::string("os 4.10 platform 1\nroom FreeLobby\nstart\nexpect post FreeLobby ") + kLoaded +
        "\nmenu EchoBOT\n");
    const HWND window = player_.Parlo().SettingsWindow(BotId::Echo);
    const HWND everyone = Control(BotId::Echo, win32::kFirstCheckId);
    const HWND single = Control(BotId::Echo, win32::kFirstCheckId + 1);
    const HWND name = Control(BotId::Echo, win32::kFirstTextId);
    const HWND cd_rom_lobby = Control(BotId::Echo, win32::kFirstOptionId);
    const HWND free_lobby = Control(BotId::Echo, win32::kFirstOptionId + 2);
    const HWND start = Control(BotId::Echo, win32::kStartStopId);
    ASSERT_TRUE(Holds([&] { return InputState(window).hwndActive == window; }));
    EXPECT_TRUE(FocusComesTo(everyone));

    // The name box is disabled while "Echo EVERYONE" is ticked: Tab passes it by.
    for (HWND next : {single, cd_rom_lobby, start, everyone}) {
        Press(VK_TAB);
        EXPECT_TRUE(FocusComesTo(next));
    }
    Press(VK_TAB, true);
    EXPECT_TRUE(FocusComesTo(start));
    Press(VK_TAB, true);
    EXPECT_TRUE(FocusComesTo(cd_rom_lobby));

    // Down twice: the Free Lobby is chosen, and Tab comes back to it.
    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_TRUE(FocusComesTo(free_lobby));
    EXPECT_TRUE(Holds([&] { return SendMessageW(free_lobby, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    Press(VK_TAB);
    EXPECT_TRUE(FocusComesTo(start));
    Press(VK_TAB, true);
    EXPECT_TRUE(FocusComesTo(free_lobby));

    // Space ticks "Echo EVERYONE" off: the tick, and the focus, go to "Echo SINGLE PERSON".
    Press(VK_TAB);
    Press(VK_TAB);
    EXPECT_TRUE(FocusComesTo(everyone));
    Press(VK_SPACE);
    EXPECT_TRUE(FocusComesTo(single));
    EXPECT_TRUE(Holds([&] { return IsWindowEnabled(name) != 0; }));
    Press(VK_TAB);
    EXPECT_TRUE(FocusComesTo(name));
    for (WORD letter : {'B', 'O', 'B'}) Press(letter);
    EXPECT_TRUE(Holds([&] { return ParloDriver::TextOf(name) == "bob"; }))
        << ParloDriver::TextOf(name);

    // Enter in the box presses START.
    Press(VK_RETURN);
    Run("wait 1s\nexpect post FreeLobby \"••• Parlo v1.0 -- EchoBOT: On -- Target: bob •••\"\n"
        "expect running EchoBOT\n");
    EXPECT_FALSE(IsWindowVisible(window));

    // Chosen again, the window comes back with STOP; Escape hides it and the bot goes on.
    Run("menu EchoBOT\n");
    ASSERT_TRUE(Holds([&] { return InputState(window).hwndActive == window; }));
    Press(VK_ESCAPE);
    EXPECT_TRUE(Holds([&] { return !IsWindowVisible(window); }));
    Run("expect running EchoBOT\n");
}

// The Options window from the keyboard alone: Tab through its controls in the order drawn,
// typing a cooldown and a name, Space on Add, on "Give hints", on "Start Parlo when I log on" and
// on "Let several bots run at once", Enter for OK.
// The Run value is written and removed; a restarted parlo.exe shows the saved choices.
TEST_F(ParloExe, TheOptionsWindowIsUsedFromTheKeyboardAndRemembered) {
    Run(std::string("os 4.10 platform 1\nroom FreeLobby\nstart\nexpect post FreeLobby ") + kLoaded +
        "\nmenu Options\n");
    HWND window = player_.Parlo().OptionsWindow();
    ASSERT_TRUE(window);
    const auto control = [&](int id) { return GetDlgItem(player_.Parlo().OptionsWindow(), id); };
    const HWND pacing = control(win32::kFirstCheckId);
    const HWND cooldown = control(win32::kFirstTextId + 2);
    const HWND name = control(win32::kFirstTextId + 3);
    const HWND add = control(win32::kFirstButtonId);
    const HWND list = control(win32::kListId);
    const HWND logon = control(win32::kFirstCheckId + 1);
    const HWND several =
        control(win32::kFirstCheckId + static_cast<int>(OptionsWindow::kSeveralBotsBox));
    const HWND ok = control(win32::kStartStopId);
    ASSERT_TRUE(Holds([&] { return InputState(window).hwndActive == window; }));
    EXPECT_TRUE(FocusComesTo(pacing));
    for (HWND next : {control(win32::kFirstTextId), control(win32::kFirstTextId + 1), cooldown}) {
        Press(VK_TAB);
        EXPECT_TRUE(FocusComesTo(next));
    }
    // The box's text is selected when the keyboard comes to it: typing replaces it.
    Press('7');
    EXPECT_TRUE(Holds([&] { return ParloDriver::TextOf(cooldown) == "7"; }));
    Press(VK_TAB);
    EXPECT_TRUE(FocusComesTo(name));
    for (WORD letter : {'E', 'V', 'E'}) Press(letter);
    Press(VK_TAB);
    EXPECT_TRUE(FocusComesTo(add));
    Press(VK_SPACE);
    EXPECT_TRUE(Holds([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == 1; }));
    Press(VK_TAB);  // Remove
    Press(VK_TAB);
    EXPECT_TRUE(FocusComesTo(list));
    // The games' choices follow, each a stop of its own; Space ticks "Give hints".
    const HWND hints = control(win32::kFirstCheckId + OptionsWindow::kHintsBox);
    for (std::size_t box = OptionsWindow::kAllTimeScoresBox;
         box <= OptionsWindow::kForgivingAnswersBox; ++box) {
        Press(VK_TAB);
        EXPECT_TRUE(FocusComesTo(control(win32::kFirstCheckId + static_cast<int>(box))));
        if (box == OptionsWindow::kHintsBox) Press(VK_SPACE);
    }
    EXPECT_TRUE(Holds([&] { return SendMessageW(hints, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    Press(VK_TAB);
    EXPECT_TRUE(FocusComesTo(logon));
    Press(VK_SPACE);
    EXPECT_TRUE(Holds([&] { return SendMessageW(logon, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    Press(VK_TAB);
    EXPECT_TRUE(FocusComesTo(several));
    Press(VK_SPACE);
    EXPECT_TRUE(Holds([&] { return SendMessageW(several, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    Press(VK_TAB);
    EXPECT_TRUE(FocusComesTo(ok));
    Press(VK_TAB);
    EXPECT_TRUE(FocusComesTo(control(IDCANCEL)));
    Press(VK_TAB, true);
    EXPECT_TRUE(FocusComesTo(ok));
    Press(VK_TAB, true);
    EXPECT_TRUE(FocusComesTo(several));
    Press(VK_TAB, true);
    EXPECT_TRUE(FocusComesTo(logon));
    Press(VK_RETURN);
    EXPECT_TRUE(Holds([&] { return !IsWindowVisible(window); }));

    const auto run_value = [] {
        wchar_t value[1024] = {};
        DWORD size = sizeof value - sizeof(wchar_t);
        const LSTATUS status =
            RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                         L"Parlo", RRF_RT_REG_SZ, nullptr, value, &size);
        return status == ERROR_SUCCESS ? win32::Utf8(value) : std::string();
    };
    // The window hides first; the files and the Run value follow at once.
    const auto file = [&](const char* file_name) {
        std::ifstream in(Folder() / file_name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_TRUE(Holds([&] { return !run_value().empty(); }));
    const std::string written = run_value();
    // The program, and the folder it works in.
    EXPECT_EQ(written, win32::Utf8(Quote((ProgramFolder() / L"parlo.exe").wstring())) +
                           " --folder " + QuoteArgument(win32::Utf8(Folder().wstring())));
    EXPECT_TRUE(Holds([&] {
        const std::string ini = file("Parlo.ini");
        return ini.find("\r\nCooldown=7\r\n") != std::string::npos &&
               ini.find("\r\nHints=1\r\n") != std::string::npos &&
               ini.find("\r\nSeveralBots=1\r\n") != std::string::npos;
    })) << file("Parlo.ini");
    EXPECT_TRUE(Holds([&] {
        return file("parlo-ignore.txt") ==
               "\xEF\xBB\xBF"
               "eve\r\n";
    })) << file("parlo-ignore.txt");

    // A new run shows what was saved; unticking removes the Run value.
    Run("exit\nstart\nwait 1s\nmenu Options\n");
    window = player_.Parlo().OptionsWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(Holds([&] { return InputState(window).hwndActive == window; }));
    EXPECT_EQ(ParloDriver::TextOf(control(win32::kFirstTextId + 2)), "7");
    EXPECT_EQ(SendMessageW(control(win32::kListId), LB_GETCOUNT, 0, 0), 1);
    const HWND ticked = control(win32::kFirstCheckId + 1);
    EXPECT_EQ(SendMessageW(ticked, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(
        SendMessageW(control(win32::kFirstCheckId + OptionsWindow::kHintsBox), BM_GETCHECK, 0, 0),
        BST_CHECKED);
    EXPECT_EQ(SendMessageW(control(win32::kFirstCheckId +
                                   static_cast<int>(OptionsWindow::kSeveralBotsBox)),
                           BM_GETCHECK, 0, 0),
              BST_CHECKED);
    Run("check Options 1\npress Options\n");
    EXPECT_TRUE(Holds([&] { return run_value().empty(); })) << run_value();
}

// Parlo as a process of its own, as a user starts it, and on a thread of this test.
class ParloExeEachWay : public ParloExe, public ::testing::WithParamInterface<ParloWay> {
  protected:
    ParloExeEachWay() : ParloExe(GetParam()) {}
};
INSTANTIATE_TEST_SUITE_P(EachWay, ParloExeEachWay,
                         ::testing::Values(ParloWay::Process, ParloWay::Thread),
                         [](const ::testing::TestParamInfo<ParloWay>& way) {
                             return way.param == ParloWay::Process ? "Process" : "Thread";
                         });

// "Let several bots run at once" ticked: two bots are started from the tray menu, each in its
// own room, and the menu shows a check mark at each; a second game is refused with a box naming
// the one that runs; STOP ends one bot and leaves the other and its mark.
// Windows 98's delivery: Wine 8 carries EM_GETLINE between processes with at most 52 characters,
// and the program must read its own long lines whole to know them from the players'.
TEST_P(ParloExeEachWay, TwoBotsRunAtOnceEachInItsRoomAndTheMenuTicksBoth) {
    Run(std::string("os 4.10 platform 1\nroom FreeLobby\nroom CdRomLobby\nstart\n"
                    "expect post FreeLobby ") +
        kLoaded + "\nexpect post CdRomLobby " + kLoaded +
        "\nmenu Options\ncheck Options 6\npress Options\n"
        "menu GreetingBOT\noption GreetingBOT FreeLobby\npress GreetingBOT\n"
        "expect post FreeLobby \"••• Parlo v1.0 - GreetingBOT: On •••\"\nmenu TriviaBOT\n");
    // TriviaBOT's window from the keyboard: it opens on its room, the CD-Rom Lobby; Enter is START.
    const HWND trivia = player_.Parlo().SettingsWindow(BotId::Trivia);
    ASSERT_TRUE(trivia);
    ASSERT_TRUE(Holds([&] { return InputState(trivia).hwndActive == trivia; }));
    EXPECT_TRUE(FocusComesTo(Control(BotId::Trivia, win32::kFirstOptionId)));
    Press(VK_RETURN);
    Run("wait 1s\nexpect post CdRomLobby ••• Parlo v1.0 - TriviaBOT: On - Commands: !top5 •••\n"
        "expect post~ CdRomLobby \\*\\*\\* .* \\*\\*\\*\nexpect running GreetingBOT\n"
        "expect running TriviaBOT\nenters FreeLobby Bob\nwait 8s\nexpect post~ FreeLobby Bob, .*\n");

    // Wine 8 keeps a menu's items with the process that made it: another process cannot read
    // them (Windows can). There the marks are read with Parlo on a thread of this test.
    const bool menu_readable = GetParam() == ParloWay::Thread || !RunningUnderWine();
    const auto menu_checks = [&] {
        std::vector<std::string> checked;
        const auto lines = player_.Parlo().ReadMenu();
        if (!lines) return std::vector<std::string>{"the menu could not be read"};
        for (const ParloDriver::MenuLine& line : *lines) {
            if (line.checked) checked.push_back(line.caption);
        }
        return checked;
    };
    if (menu_readable) {
        EXPECT_EQ(menu_checks(), (std::vector<std::string>{"GreetingBOT", "TriviaBOT"}));
    }

    // A second game, in the other room: refused, and the menu is as it was.
    Run("menu ScrambleBOT\noption ScrambleBOT FreeLobby\npress ScrambleBOT\n"
        "expect message Error: \"One game runs at a time: TriviaBOT is running.\"\n"
        "expect stopped ScrambleBOT\nclose ScrambleBOT\nexpect nothing\n");
    if (menu_readable) {
        EXPECT_EQ(menu_checks(), (std::vector<std::string>{"GreetingBOT", "TriviaBOT"}));
    }

    Run("menu GreetingBOT\npress GreetingBOT\n"
        "expect post FreeLobby \"••• Parlo v1.0 - GreetingBOT: Off  •••\"\n"
        "expect stopped GreetingBOT\nexpect running TriviaBOT\n");
    if (menu_readable) {
        EXPECT_EQ(menu_checks(), (std::vector<std::string>{"TriviaBOT"}));
    }
}

// Cancel and Escape drop what was not applied, as the close box does: the next opening shows
// the choices that apply, and nothing was saved.
TEST_F(ParloExe, CancelAndEscapeDropWhatWasNotApplied) {
    Run(std::string("os 4.10 platform 1\nroom FreeLobby\nstart\nexpect post FreeLobby ") + kLoaded +
        "\nmenu Options\n");
    const auto control = [&](int id) { return GetDlgItem(player_.Parlo().OptionsWindow(), id); };
    const HWND window = player_.Parlo().OptionsWindow();
    ASSERT_TRUE(window);
    const HWND cancel = control(IDCANCEL);
    ASSERT_TRUE(cancel);
    EXPECT_EQ(ParloDriver::TextOf(cancel), "Cancel");
    const HWND cooldown = control(win32::kFirstTextId + 2);
    const HWND hints = control(win32::kFirstCheckId + OptionsWindow::kHintsBox);
    for (const char* way : {"Cancel", "Escape"}) {
        SCOPED_TRACE(way);
        Run("menu Options\ntext3 Options 9\ncheck Options 4\n");
        ASSERT_TRUE(Holds([&] { return InputState(window).hwndActive == window; }));
        EXPECT_EQ(ParloDriver::TextOf(cooldown), "9");
        if (std::string_view(way) == "Cancel") {
            EXPECT_TRUE(player_.Parlo().Act(cancel, {{BM_CLICK, 0, 0}}));
        } else {
            Press(VK_ESCAPE);
        }
        EXPECT_TRUE(Holds([&] { return !IsWindowVisible(window); }));
        Run("menu Options\n");
        EXPECT_EQ(ParloDriver::TextOf(cooldown), "0");
        EXPECT_EQ(SendMessageW(hints, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        Run("close Options\n");
    }
    EXPECT_FALSE(std::filesystem::exists(Folder() / "Parlo.ini"));
}

// The Run value's command as the system runs it at logon: in another folder (the system's), it
// works in the folder it was ticked in, one with blanks and letters beyond ASCII, and finds its
// files there. A folder that is gone stops it with a box that says so, and the log says so.
TEST_F(ParloExe, StartedByTheRunValueElsewhereItWorksInTheFolderItWasTickedIn) {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    const std::wstring tag = std::to_wstring(GetCurrentProcessId());
    const std::filesystem::path home = base / (L"My Parlo Zo\u00eb \u03a9\u03bc\u03ad\u03b3\u03b1 " + tag);
    const std::filesystem::path elsewhere = base / (L"system folder " + tag);
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(elsewhere);
    const auto run_value = [] {
        wchar_t value[2048] = {};
        DWORD size = sizeof value - sizeof(wchar_t);
        const LSTATUS status =
            RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                         L"Parlo", RRF_RT_REG_SZ, nullptr, value, &size);
        return status == ERROR_SUCCESS ? std::wstring(value) : std::wstring();
    };
    const std::wstring exe = Quote((ProgramFolder() / L"parlo.exe").wstring());
    player_.Parlo().StartAs(exe, home);
    Run(std::string("os 4.10 platform 1\nroom FreeLobby\nstart\nexpect post FreeLobby ") + kLoaded +
        "\nmenu Options\ntext3 Options 7\ncheck Options 1\npress Options\nexit\n");
    const std::wstring command = run_value();
    EXPECT_EQ(command, exe + L" --folder " + win32::Wide(QuoteArgument(win32::Utf8(home.wstring()))));

    player_.Parlo().StartAs(command, elsewhere);
    Run("start\nwait 1s\nmenu Options\n");
    const auto control = [&](int id) { return GetDlgItem(player_.Parlo().OptionsWindow(), id); };
    EXPECT_EQ(ParloDriver::TextOf(control(win32::kFirstTextId + 2)), "7");
    EXPECT_EQ(SendMessageW(control(win32::kFirstCheckId + 1), BM_GETCHECK, 0, 0), BST_CHECKED)
        << "the value starts this program in this folder";
    Run("close Options\nexit\n");
    EXPECT_TRUE(std::filesystem::exists(home / "Parlo.ini"));
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere)) << "nothing is written where it was started";

    // The folder is gone: the program says so and ends, whatever folder it started in.
    const std::filesystem::path gone = home / L"gone";
    const std::filesystem::path log = elsewhere / L"log.txt";
    std::wstring line = exe + L" --folder " + win32::Wide(QuoteArgument(win32::Utf8(gone.wstring()))) +
                        L" --log " + Quote(log.wstring());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               elsewhere.c_str(), &startup, &process));
    CloseHandle(process.hThread);
    std::pair<DWORD, HWND> found{process.dwProcessId, nullptr};
    // The box is the process's own: its text is the one control of id 0xFFFF.
    Holds([&] {
        EnumWindows(
            [](HWND window, LPARAM data) {
                auto& f = *reinterpret_cast<std::pair<DWORD, HWND>*>(data);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                wchar_t name[16] = {};
                GetClassNameW(window, name, 16);
                if (owner == f.first && std::wstring(name) == L"#32770" && IsWindowVisible(window))
                    f.second = window;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found.second != nullptr;
    });
    const HWND box = found.second;
    ASSERT_TRUE(box) << "no message box";
    const std::string text = ParloDriver::TextOf(GetDlgItem(box, 0xFFFF));
    EXPECT_NE(text.find("Parlo cannot work in the folder \"" + win32::Utf8(gone.wstring()) + "\""),
              std::string::npos)
        << text;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    EXPECT_EQ(code, 2u);
    std::ifstream in(log, std::ios::binary);
    const std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("startup failed: Parlo cannot work in the folder"), std::string::npos)
        << logged;
    in.close();

    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                       L"Parlo");
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    std::filesystem::remove_all(elsewhere, ec);
}

// The menu brings a window that is shown but covered to the front; Remove puts the focus on the
// list; the focus comes back to its control when the window is made active again.
TEST_F(ParloExe, TheMenuRaisesACoveredWindowAndTheFocusIsKept) {
    Run(std::string("os 4.10 platform 1\nroom FreeLobby\nstart\nexpect post FreeLobby ") + kLoaded +
        "\nmenu CustomBOT_A\ntext2 CustomBOT_A First answer\nadd CustomBOT_A\n"
        "text2 CustomBOT_A Second answer\nadd CustomBOT_A\nselect CustomBOT_A 0\n");
    const HWND window = player_.Parlo().SettingsWindow(BotId::CustomA);
    const HWND list = Control(BotId::CustomA, win32::kListId);
    const HWND remove = Control(BotId::CustomA, win32::kFirstButtonId + 1);
    ASSERT_TRUE(Holds([&] { return InputState(window).hwndActive == window; }));
    EXPECT_TRUE(player_.Parlo().Act(remove, {{BM_CLICK, 0, 0}}));
    EXPECT_TRUE(FocusComesTo(list));
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 1);

    // Another program's window covers it, and takes the front.
    HWND cover = CreateWindowExW(0, L"STATIC", L"Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 0, 0, 900, 700, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(cover);
    SetForegroundWindow(cover);
    ASSERT_TRUE(Holds([&] { return GetForegroundWindow() == cover; }));
    Run("menu CustomBOT_A\n");
    EXPECT_TRUE(Holds([&] { return GetForegroundWindow() == window; }));
    EXPECT_TRUE(FocusComesTo(list));
    DestroyWindow(cover);

    // A row wider than the list can be scrolled to.
    Run("text2 CustomBOT_A " + std::string(200, 'W') + "\nadd CustomBOT_A\n");
    RECT inside{};
    GetClientRect(list, &inside);
    EXPECT_GT(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0), inside.right);
    EXPECT_TRUE(GetWindowLongPtrW(list, GWL_STYLE) & WS_HSCROLL);
}

}  // namespace
}  // namespace parlo::zonesim
