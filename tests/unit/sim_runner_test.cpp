/*
 * Tests for the simulator's script runner and its command-line front end: script text is parsed
 * into commands, each command is executed against a simulated world, and the runner's transcript
 * and failure list are then inspected. SimRun keeps one Runner writing into a string stream, so
 * successive Run calls share one world and one program. Cli drives RunCli with in-memory streams
 * and returns its exit status. TempFile puts script text on disk for the file-based cases. Each
 * expect check takes the next matching event from the world, so what a later check sees depends on
 * which events earlier commands produced and earlier checks took.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli.h"
#include "runner.h"
#include "script.h"

namespace parlo::simtool {
namespace {

namespace fs = std::filesystem;

// Runs script lines through one runner; the transcript and failures are kept.
struct SimRun {
    // Declared before runner on purpose: members are built in declaration order, and runner is
    // constructed with this stream.
    std::ostringstream out;
    Runner runner{out};

    void Run(std::string_view script) {
        // "t.parlo" is the name that failure reports carry, as in "t.parlo:3: ..."; lines are
        // counted from 1 within each Run call.
        const ParsedScript parsed = ParseScript(script, "t.parlo");
        // Parse errors become test failures without stopping the run; whatever commands were
        // parsed still execute below.
        for (const auto& e : parsed.errors) ADD_FAILURE() << e.Format();
        // Commands run in script order; a failed check is recorded in runner.Failures() and the
        // run goes on.
        for (const Command& c : parsed.commands) runner.Execute(c);
    }
    std::string Transcript() const { return out.str(); }
    // Appending "\n" means the text must end a transcript line; it may still start mid-line, so
    // callers include the timestamp to pin the whole line.
    bool Has(std::string_view line) const {
        return out.str().find(std::string(line) + "\n") != std::string::npos;
    }
};

// Compared byte for byte against posts, so spacing and dashes must stay exactly as written.
const char* const kSexOn = "••• Parlo v1.0 -- SexBOT: On -- Command: !sex •••";
const char* const kSexOff = "••• Parlo v1.0 - SexBOT: Off  •••";

struct TempFile {
    fs::path path;
    // Each name gets a fixed "parlo_sim_test_" prefix in the temp directory; tests must use
    // different names so files do not collide.
    TempFile(const std::string& name, std::string_view text)
        : path(fs::temp_directory_path() / ("parlo_sim_test_" + name)) {
        // Written in binary mode so the script's line ends reach the file unchanged on every
        // platform.
        std::ofstream(path, std::ios::binary) << text;
    }
    ~TempFile() { fs::remove(path); }
};

// Returns RunCli's exit status, which the tests below show as 0 when every check passed, 1 when a
// check failed, and 2 for script, file or option errors.
int Cli(std::vector<std::string> args, std::string& out, std::string& err,
        const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream o, e;
    const int rc = RunCli(args, in, false, o, e);
    out = o.str();
    err = e.str();
    return rc;
}

// Each wait moves the clock forward, so the line command runs at 1h + 2m + 3s + 4ms.
TEST(SimRunner, TranscriptShowsTimeUtf8AndEscapedLineBreaks) {
    SimRun s;
    s.Run(
        "room FreeLobby\n"
        "wait 1h\n"
        "wait 2m\n"
        "wait 3s\n"
        "wait 4ms\n"
        R"(line FreeLobby "a\r\nb \"Café\"")"
        "\n");
    EXPECT_EQ(FormatTime(0), "0:00:00.000");
    // 3600000 + 120000 + 3000 + 4 = 3723004 ms, printed as 1:02:03.004 with milliseconds always
    // three digits.
    EXPECT_EQ(FormatTime(3600000 + 120000 + 3000 + 4), "1:02:03.004");
    // Hours are not wrapped or padded: 36 hours prints as 36:00:00.000.
    EXPECT_EQ(FormatTime(36 * 3600000LL), "36:00:00.000");
    // CR and LF are shown as \r and \n, valid multi-byte characters such as • and é pass
    // unchanged, and each trailing byte comes out as its own \x escape.
    EXPECT_EQ(ShowText("a\r\nb \u2022 \u00E9 \xFF\xEF\xBB\xBF"), "a\\r\\nb • é \\xFF\\xEF\\xBB\\xBF");
    // Opening a room is logged at the current time, here 0 because no wait has run yet.
    EXPECT_TRUE(s.Has("0:00:00.000 [room opened] FreeLobby")) << s.Transcript();
    EXPECT_TRUE(s.Has(R"(1:02:03.004 FreeLobby a\r\nb "Café")")) << s.Transcript();
}

// The Loaded banner goes only to rooms that are open, and the closing "expect nothing" passes only
// because the two post checks already took both banners.
TEST(SimRunner, StartUpBannersOnlyIntoOpenRoomsAndChecksConsumeInOrder) {
    SimRun s;
    s.Run(
        "room FreeGameroom\n"
        "room CdRomLobby\n"
        "start\n"
        "expect post~ FreeGameroom ••• Parlo v1.0 : Loaded .* •••\n"
        "expect post~ CdRomLobby ••• Parlo v1.0 : Loaded .* •••\n"
        "expect nothing\n");
    EXPECT_TRUE(s.runner.Failures().empty()) << s.Transcript();
    // The tray icon is logged at start, at time 0.
    EXPECT_TRUE(s.Has("0:00:00.000 [tray icon] Parlo v1.0")) << s.Transcript();
    // CdRomLobby (kind 0) comes before FreeGameroom (kind 3).
    const std::string t = s.Transcript();
    // Banners go out in room-kind order, not in the order the rooms were opened.
    EXPECT_LT(t.find("CdRomLobby Me> ••• Parlo v1.0 : Loaded"),
              t.find("FreeGameroom Me> ••• Parlo v1.0 : Loaded"));
}

// The script's lines are numbered 1 to 13, and the reports below name the lines of the failed
// checks.
TEST(SimRunner, FailedChecksReportLineExpectedAndActualAndTheRunGoesOn) {
    SimRun s;
    s.Run(
        "room FreeLobby\n"
        "start\n"
        "expect post FreeLobby hello\n"
        "expect post FreeLobby hello again\n"
        "expect beep\n"
        "expect message Error: x\n"
        "expect running SexBOT\n"
        "menu SexBOT\n"
        "option SexBOT FreeLobby\n"
        "press SexBOT\n"
        "expect post FreeLobby " +
        std::string(kSexOn) + "\n" +
        "expect running SexBOT\n"
        "expect stopped SexBOT\n");
    std::vector<std::string> f;
    for (const Failure& failure : s.runner.Failures()) {
        EXPECT_EQ(failure.kind, Failure::Kind::Check) << failure.report;
        f.push_back(failure.report);
    }
    ASSERT_EQ(f.size(), 6u) << s.Transcript();
    EXPECT_TRUE(
        f[0].starts_with("t.parlo:3: expected post FreeLobby \"hello\", actual post "
                         "\"••• Parlo v1.0 : Loaded"))
        << f[0];
    EXPECT_EQ(f[1], "t.parlo:4: expected post FreeLobby \"hello again\", actual no post");
    EXPECT_EQ(f[2], "t.parlo:5: expected a beep, actual no beep");
    EXPECT_EQ(f[3], "t.parlo:6: expected message box \"Error:\" | \"x\", actual no message box");
    EXPECT_EQ(f[4], "t.parlo:7: expected SexBOT running (STOP), actual START");
    EXPECT_EQ(f[5], "t.parlo:13: expected SexBOT stopped (START), actual STOP");
    EXPECT_NE(s.Transcript().find("[expect failed] t.parlo:4: expected post FreeLobby"),
              std::string::npos);
}

// A box reads as the click that ticks it numbers it, on a bot's window and on Options, shown or
// hidden; a window not made or a box it lacks fails the check, as a box in the other state does.
TEST(SimRunner, CheckBoxesReadAsTheirClicksNumberThem) {
    SimRun s;
    s.Run(
        "expect checked JokeBOT 0\n"
        "room FreeLobby\n"
        "start\n"
        "menu JokeBOT\n"
        "expect checked JokeBOT 0\n"
        "expect unchecked JokeBOT 1\n"
        "check JokeBOT 1\n"
        "expect checked JokeBOT 1\n"
        "close JokeBOT\n"
        "expect checked JokeBOT 1\n"
        "expect unchecked JokeBOT 1\n"
        "expect checked JokeBOT 2\n"
        "menu Options\n"
        "expect checked Options 0\n"
        "check Options 0\n"
        "expect unchecked Options 0\n"
        "expect checked Options 0\n"
        "expect checked Options 99\n");
    std::vector<std::string> f;
    for (const Failure& failure : s.runner.Failures()) f.push_back(failure.report);
    EXPECT_EQ(f, (std::vector<std::string>{
                     "t.parlo:1: expected JokeBOT check box 0 ticked, actual no window",
                     "t.parlo:11: expected JokeBOT check box 1 not ticked, actual ticked",
                     "t.parlo:12: expected JokeBOT check box 2 ticked, actual no check box 2",
                     "t.parlo:17: expected Options check box 0 ticked, actual not ticked",
                     "t.parlo:18: expected Options check box 99 ticked, actual no check box 99",
                 }))
        << s.Transcript();
}

// With SexBOT started, opening another bot's window beeps and shows the error box. Opening a third
// window beeps again but shows no second box.
TEST(SimRunner, BusyNoticeOnceWithItsThreeLines) {
    SimRun s;
    // The Loaded post is checked after the beeps although it was posted before them, so a check
    // does not wait behind events of another kind.
    s.Run(
        "room CdRomLobby\n"
        "start\n"
        "menu SexBOT\n"
        "press SexBOT\n"
        "menu FortuneBOT\n"
        "expect beep\n"
        "expect message Error: \"Cannot run multiple Parlo at same time.\\r\\nThis message will "
        "only be displayed once.\\r\\nBeep will indicate another Parlo is running. \"\n"
        "menu JokeBOT\n"
        "expect beep\n"
        "expect post~ CdRomLobby .*Loaded.*\n"
        "expect post CdRomLobby " +
        std::string(kSexOn) + "\n" + "expect nothing\n");
    EXPECT_TRUE(s.runner.Failures().empty()) << s.Transcript();
    // In the transcript the message box shows its title and text separated by " | ", with CR LF
    // written as escapes.
    EXPECT_TRUE(
        s.Has("0:00:00.000 [message box] Error: | Cannot run multiple Parlo at same "
              "time.\\r\\nThis message will only be displayed once.\\r\\nBeep will "
              "indicate another Parlo is running. "))
        << s.Transcript();
}

TEST(SimRunner, SettingsWindowsAreTopLevelWindowsOfTheDesktop) {
    SimRun s;
    s.Run("room FreeLobby\nstart\nwait 1s\nmenu SexBOT\n");
    sim::SimDesktop& d = s.runner.World().desktop;
    Program* p = s.runner.CurrentProgram();
    ASSERT_NE(p, nullptr);
    // The handle belongs to the bot's window record and stays 0 until the window has been made.
    const WindowHandle sex = p->FindBot(BotId::Sex)->Window().handle;
    ASSERT_NE(sex, 0u);
    EXPECT_EQ(d.Foreground(), sex);
    EXPECT_EQ(d.Title(sex), "SexBOT");
    // Every window was made at the first menu command; only the chosen one shows.
    for (const auto& bot : p->Bots()) {
        EXPECT_NE(bot->Window().handle, 0u);
        EXPECT_EQ(d.IsVisible(bot->Window().handle), bot->Id() == BotId::Sex);
    }
    // Starting the bot hides its window and brings the room's top window back to the front; both
    // log lines carry the 1 s reached by the earlier wait.
    s.Run("option SexBOT FreeLobby\npress SexBOT\n");
    EXPECT_EQ(d.Foreground(), s.runner.World().zone.FindRoom(RoomKind::FreeLobby)->top);
    EXPECT_TRUE(s.Has("0:00:01.000 [window shown] SexBOT"));
    EXPECT_TRUE(s.Has("0:00:01.000 [window hidden] SexBOT"));
}

// This runs under the system version that the last fault test uses for typed-key delivery. The
// final "expect nothing" passes only if nothing new reached the room while the other program was
// in front.
TEST(SimRunner, AnotherProgramInFrontStopsKeystrokeDelivery) {
    SimRun s;
    s.Run(
        "os 4.10 platform 1\n"
        "room FreeLobby\n"
        "start\n"
        "expect post~ FreeLobby .*Loaded.*\n"
        "front other\n"
        "wait 1s\n"
        "menu SexBOT\n"
        "close SexBOT\n"
        "front other\n"
        "exit\n"
        "expect nothing\n");
    EXPECT_TRUE(s.runner.Failures().empty()) << s.Transcript();
    // After the run the program's state still has keystroke_delivery set.
    EXPECT_TRUE(s.runner.CurrentProgram()->State().keystroke_delivery);
}

// None of these commands fails a check. Each is only noted as "[ignored]" with its reason, whether
// the program is not started, the window is hidden, the window has no room choice, or the room or
// dialog is missing.
TEST(SimRunner, WindowCommandsNeedAShownWindowAndARunningProgram) {
    SimRun s;
    s.Run(
        "menu SexBOT\n"
        "press SexBOT\n"
        "exit\n"
        "room FreeLobby\n"
        "start\n"
        "press SexBOT\n"
        "menu SexBOT\n"
        "close SexBOT\n"
        "text SexBOT hi\n"
        "menu ZM_EchoBOT\n"
        "option ZM_EchoBOT FreeLobby\n"
        "check SexBOT 1\n"
        "select SexBOT 3\n"
        "leave CdRomLobby\n"
        "say CdRomLobby Bob hi\n"
        "dialog close\n"
        "expect stopped SexBOT\n");
    EXPECT_TRUE(s.runner.Failures().empty()) << s.Transcript();
    for (const char* note : {
             "0:00:00.000 [ignored] menu SexBOT: Parlo is not running",
             "0:00:00.000 [ignored] exit: Parlo is not running",
             "0:00:00.000 [ignored] press SexBOT: its window is not shown (open it with menu "
             "first)",
             "0:00:00.000 [ignored] text SexBOT hi: its window is not shown (open it with menu "
             "first)",
             "0:00:00.000 [ignored] option ZM_EchoBOT FreeLobby: the window has no room choice",
             "0:00:00.000 [ignored] leave CdRomLobby: no CdRomLobby room is open",
             "0:00:00.000 [ignored] say CdRomLobby Bob hi: no CdRomLobby room is open",
             "0:00:00.000 [ignored] dialog close: no dialog is open",
         }) {
        EXPECT_TRUE(s.Has(note)) << note << "\n" << s.Transcript();
    }
}

// A second start while one runs ends at once without a banner. Exit posts SexBOT's On banner's
// counterpart only as Unloaded, with no Off banner. A start after Exit begins with SexBOT stopped
// again.
TEST(SimRunner, ASecondStartEndsAtOnceAndExitThenStartBeginsAnew) {
    SimRun s;
    s.Run(
        "room FreeLobby\n"
        "start\n"
        "expect post~ FreeLobby .*Loaded.*\n"
        "start\n"
        "expect nothing\n"
        "menu SexBOT\n"
        "option SexBOT FreeLobby\n"
        "press SexBOT\n"
        "exit\n"
        "expect post FreeLobby " +
        std::string(kSexOn) + "\n" +
        "expect post~ FreeLobby ••• Parlo v1.0 : Unloaded .* •••\n"
        "expect nothing\n"
        "expect stopped SexBOT\n"
        "start\n"
        "expect post~ FreeLobby .*Loaded.*\n"
        "menu SexBOT\n"
        "expect stopped SexBOT\n");
    EXPECT_TRUE(s.runner.Failures().empty()) << s.Transcript();
    EXPECT_TRUE(s.Has("0:00:00.000 [second instance] ended at once"));
    const std::string t = s.Transcript();
    // One icon at a time, and no Off banner at Exit.
    EXPECT_EQ(t.find(kSexOff), std::string::npos);
    // The icon is removed immediately before the program-ended entry, at the same time.
    EXPECT_NE(t.find("[tray icon removed]\n0:00:00.000 [program ended]"), std::string::npos) << t;
}

// "me Host" renames the program's own speaker, as the Loaded banner's "Host>" shows. "notices off"
// lets a player enter without the chat line "X enters.", which the transcript marks "(no notice)".
TEST(SimRunner, ZoneMessagesDialogsAndPlayers) {
    SimRun s;
    s.Run(
        "me Host\n"
        "room FreeLobby\n"
        "notices off\n"
        "enters FreeLobby Quiet\n"
        "notices on\n"
        "enters FreeLobby Ann\n"
        "say FreeLobby Ann ☃ hi\n"
        "zm Ann hello there\n"
        "dialog \"Save As\"\n"
        "dialog close\n"
        "start\n");
    for (const char* line : {
             "0:00:00.000 [enters] FreeLobby Quiet (no notice)",
             "0:00:00.000 FreeLobby Ann enters.",
             "0:00:00.000 FreeLobby Ann> \u2603 hi",
             "0:00:00.000 [zone message] from Ann: hello there",
             "0:00:00.000 [dialog] Save As",
             "0:00:00.000 [dialog closed] Save As",
         }) {
        EXPECT_TRUE(s.Has(line)) << line << "\n" << s.Transcript();
    }
    EXPECT_NE(s.Transcript().find("FreeLobby Host> ••• Parlo v1.0 : Loaded"), std::string::npos);
}

// "show" before "menu" reports "not loaded". After that it prints the caption, the Command1 text,
// the room options with (x) on the chosen one, each check box with its click number and tick, and
// the text fields.
TEST(SimRunner, ShowPrintsTheWindow) {
    SimRun s;
    s.Run("start\nshow EchoBOT\nmenu EchoBOT\ncheck EchoBOT 1\ntext EchoBOT Bob\nshow EchoBOT\n");
    EXPECT_TRUE(s.Has("0:00:00.000 [window EchoBOT] not loaded")) << s.Transcript();
    EXPECT_TRUE(
        s.Has("0:00:00.000 [window EchoBOT] shown, caption \"EchoBOT\", Command1 "
              "\"START\""))
        << s.Transcript();
    EXPECT_TRUE(
        s.Has("0:00:00.000 [window EchoBOT] options: (x) CD-Rom Lobby ( ) CD-Rom "
              "Gameroom ( ) Free Lobby ( ) Free Gameroom"));
    EXPECT_TRUE(s.Has("0:00:00.000 [window EchoBOT] Check1(1) [x] \"Echo SINGLE PERSON\""));
    EXPECT_NE(s.Transcript().find("[window EchoBOT] Text1 \"Bob\""), std::string::npos);
}

// Each Runner gets its own new directory, and destroying the runner removes it along with its
// files.
TEST(SimRunner, FilesLiveInAFreshDirectoryThatGoesWithTheRunner) {
    fs::path dir;
    {
        std::ostringstream out;
        Runner a(out);
        Runner b(out);
        dir = a.Directory();
        ASSERT_TRUE(a.HasDirectory());
        EXPECT_TRUE(fs::is_directory(dir));
        EXPECT_NE(dir, b.Directory());
        std::ofstream(dir / "LIST.log", std::ios::binary) << "one\r\n";
        std::optional<ScriptError> error;
        // "expect file" compares the whole content, with escapes in the quoted text turned into CR
        // and LF.
        a.Execute(*ParseLine("expect file LIST.log \"one\\r\\n\"", "t", 1, error));
        a.Execute(*ParseLine("expect file LISTB.log x", "t", 2, error));
        ASSERT_EQ(a.Failures().size(), 1u);
        EXPECT_EQ(a.Failures()[0].report,
                  "t:2: expected file \"LISTB.log\" holding \"x\", actual no "
                  "such file");
    }
    EXPECT_FALSE(fs::exists(dir));
}

// Every script is parsed before any runs, so one bad script gives status 2, empty output and every
// parse error listed, and even the good script does not run.
TEST(SimCli, AScriptErrorStopsEverythingBeforeItRuns) {
    TempFile good("good.parlo", "room FreeLobby\nstart\n");
    TempFile bad("bad.parlo", "room FreeLobby\nstart\nwait 10 s\nmenu Nobody\n");
    std::string out, err;
    EXPECT_EQ(Cli({good.path.string(), bad.path.string()}, out, err), 2);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find(bad.path.string() + ":3: bad duration \"10\""), std::string::npos) << err;
    EXPECT_NE(err.find(bad.path.string() + ":4: unknown bot \"Nobody\""), std::string::npos);
    EXPECT_EQ(Cli({"/no/such/script.parlo"}, out, err), 2);
    EXPECT_EQ(err, "/no/such/script.parlo: cannot read the script\n");
    EXPECT_EQ(Cli({"--frobnicate"}, out, err), 2);
    // The option is shown escaped and cut after 80 input bytes: "--" plus the escape byte plus
    // "[2J" is 6 bytes, leaving 74 x's, followed by "...".
    EXPECT_EQ(Cli({"--\x1B[2J" + std::string(1'000'000, 'x')}, out, err), 2);
    EXPECT_TRUE(err.starts_with("parlo-sim: unknown option \"--\\x1B[2J" + std::string(74, 'x') +
                                "\"...\n"))
        << err.substr(0, 200);
    EXPECT_EQ(Cli({"--dir"}, out, err), 2);
}

// Status 0 needs every check in every script to pass, and a single failed check gives 1. Each
// script's output starts with a "# path" line.
TEST(SimCli, ExitStatusAndFreshWorldPerScript) {
    TempFile first("first.parlo", "room FreeLobby\nstart\nexpect post~ FreeLobby .*Loaded.*\n");
    // A fresh world: no room, no program from the first script.
    TempFile second("second.parlo", "start\nexpect nothing\nexpect post FreeLobby x\n");
    std::string out, err;
    EXPECT_EQ(Cli({first.path.string()}, out, err), 0);
    EXPECT_EQ(err, "");
    EXPECT_EQ(Cli({first.path.string(), second.path.string()}, out, err), 1);
    EXPECT_NE(out.find("# " + first.path.string() + "\n"), std::string::npos);
    EXPECT_NE(err.find(second.path.string() + ":3: expected post FreeLobby \"x\", actual no post"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find(second.path.string() + ": 1 check failed"), std::string::npos);
    EXPECT_EQ(Cli({"--help"}, out, err), 0);
    EXPECT_NE(out.find("expect post~ KIND REGEX"), std::string::npos);
}

// With no script arguments, commands are read from standard input and named "stdin". A bad line is
// reported with the list of known commands and skipped, and the rest still runs.
TEST(SimCli, InteractiveReadsStandardInputAndGoesOnAfterABadLine) {
    std::string out, err;
    const int rc = Cli({}, out, err,
                       "room FreeLobby\n"
                       "bogus\n"
                       "help\n"
                       "start\n"
                       "expect post FreeLobby nope\n");
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(err,
              "stdin:2: unknown command \"bogus\" (expected me, os, room, leave, front, "
              "notices, say, enters, line, zm, dialog, start, menu, exit, option, check, "
              "text, textN, press, add, remove, clear, select, close, show, wait, seed, "
              "random, faults, expect or help)\n");
    EXPECT_EQ(out.find("parlo>"), std::string::npos) << "no prompt without a terminal";
    EXPECT_NE(out.find("The simulated world"), std::string::npos);
    EXPECT_NE(out.find("[tray icon] Parlo v1.0"), std::string::npos);
    EXPECT_NE(out.find("[expect failed] stdin:5:"), std::string::npos);
}

// At fault rate 1 the START press, the answer to the trigger and the list save are attempted but
// fail. The bot still counts as running, and once faults stop a new trigger is answered.
TEST(SimRunner, UnderFaultsTheProgramSkipsStepsAndAnswersOnceTheyStop) {
    // Both delivery methods: set text and Enter (XP), and typed keys (Windows 98).
    for (const char* os : {"os 5.1", "os 4.10 platform 1"}) {
        SimRun s;
        s.Run(std::string(os) +
              "\n"
              "room FreeLobby\n"
              "start\n"
              "expect post~ FreeLobby .*Loaded.*\n"
              "menu CustomBOT_A\n"
              "option CustomBOT_A FreeLobby\n"
              "text2 CustomBOT_A hi\n"
              "add CustomBOT_A\n"
              "faults 1\n"
              "press CustomBOT_A\n"
              "say FreeLobby Ann !trigger\n"
              "wait 5s\n"
              "faults 0\n"
              "expect running CustomBOT_A\n"
              "expect message Error: \"The list could not be saved to LIST.log.\\r\\nIt stays "
              "in the window for this run.\"\n"
              "expect nothing\n"
              "say FreeLobby Bob !trigger\n"
              "wait 1s\n"
              "expect post FreeLobby *** Bob: hi ***\n"
              "expect nothing\n");
        EXPECT_TRUE(s.runner.Failures().empty()) << os << "\n" << s.Transcript();
        // The failed save left no LIST.log in the runner's directory.
        EXPECT_FALSE(fs::exists(s.runner.Directory() / "LIST.log")) << "the save failed";
        EXPECT_TRUE(s.Has("0:00:00.000 [faults on] rate 1")) << s.Transcript();
        // When faults are turned off, the transcript reports how many calls failed while they were
        // on, at the 5 s the wait reached.
        EXPECT_NE(s.Transcript().find("0:00:05.000 [faults off] failed so far: "),
                  std::string::npos);
    }
}

// "seed 5" fixes the program's own chance, and "faults RATE seed N" fixes which calls fail. The
// fortune drawn must be the same with or without faults.
TEST(SimRunner, FaultsRepeatWithTheirSeedAndLeaveTheProgramsChanceAlone) {
    const auto run = [](std::string_view faults) {
        SimRun s;
        s.Run(
            "seed 5\n"
            "room FreeLobby\n"
            "start\n"
            "menu FortuneBOT\n"
            "option FortuneBOT FreeLobby\n"
            "press FortuneBOT\n" +
            std::string(faults) +
            "wait 20s\n"
            "faults 0\n"
            "say FreeLobby Ann !fortune\n"
            "wait 1s\n");
        const std::string t = s.Transcript();
        const std::size_t at = t.find("FreeLobby Me> Ann: ");
        // Keeps only the answer line, from "FreeLobby Me> Ann: " up to the end of that line, or
        // "no answer" when none was posted.
        return std::pair{t, at == std::string::npos ? "no answer" : t.substr(at, t.find('\n', at) - at)};
    };
    const auto calm = run("");
    const auto stormy = run("faults 0.3 seed 4\n");
    EXPECT_EQ(calm.second, stormy.second) << stormy.first;
    EXPECT_NE(calm.second, "no answer");
    // The same fault seed repeats the whole transcript, and another seed changes it.
    EXPECT_EQ(run("faults 0.3 seed 4\n").first, stormy.first);
    EXPECT_NE(run("faults 0.3 seed 5\n").first, stormy.first);
}

// Events no check has taken are handed over once and then cleared. The world keeps none of them,
// so a following "expect nothing" passes.
TEST(SimRunner, ADriverTakesTheUncheckedEventsAndTheWorldKeepsNoRecordOfThem) {
    SimRun s;
    s.Run(
        "room FreeLobby\n"
        "start\n"
        "menu ZM_EchoBOT\n"
        "press ZM_EchoBOT\n"
        "zm Bob hi there\n"
        "wait 1s\n"
        "menu EchoBOT\n");
    const Runner::Unchecked taken = s.runner.TakeUnchecked();
    // Only the Loaded banner is a post here. ZM_EchoBOT's answer goes out as a zone-message reply,
    // and opening EchoBOT while ZM_EchoBOT runs gives the busy notice.
    ASSERT_EQ(taken.posts.size(), 1u);
    EXPECT_EQ(taken.posts[0].kind, RoomKind::FreeLobby);
    EXPECT_NE(taken.posts[0].text.find("Loaded"), std::string::npos);
    ASSERT_EQ(taken.messages.size(), 1u) << "the busy notice";
    EXPECT_EQ(taken.replies, (std::vector<sim::SimZoneClient::Reply>{{"Bob", "hi there"}}));
    EXPECT_TRUE(s.runner.World().shell.messages.empty());
    EXPECT_TRUE(s.runner.World().zone.Replies().empty());
    s.Run("expect nothing\n");
    EXPECT_TRUE(s.runner.Failures().empty()) << s.Transcript();
}

// The command list includes empty strings, a duplicate room, a missing dialog, a box index of 99,
// the largest 64-bit seed and a pattern with nested repetition. It is run before start, while
// running with a second start, and around repeated Exit and start.
TEST(SimRunner, NothingAScriptDoesCrashesTheRunner) {
    // Every command in every state: before start, while running, with windows hidden, after
    // Exit, and with a second instance.
    const std::string commands =
        "me \"\"\nos fail\nroom FreeLobby\nroom FreeLobby\nleave FreeLobby\nfront CdRomLobby\n"
        "front other\nfront other\nnotices off\nsay FreeLobby \"\" \"\"\nenters FreeGameroom x\n"
        "line CdRomGameroom \"\"\nzm \"\" \"\"\ndialog \"\"\ndialog close\ndialog close\n"
        "menu CustomBOT_A\noption CustomBOT_A FreeGameroom\ncheck CustomBOT_A 1\n"
        "check CustomBOT_A 0\ntext CustomBOT_A \"\"\ntext2 CustomBOT_A \"\"\nadd CustomBOT_A\n"
        "select CustomBOT_A 99\nremove CustomBOT_A\nclear CustomBOT_B\npress CustomBOT_A\n"
        "show CustomBOT_B\nclose CustomBOT_A\nwait 0ms\nseed 18446744073709551615\n"
        "random 0 0.999999\nexpect nothing\nexpect post~ FreeLobby (a*)*b\nexpect file x y\n"
        "room FreeLobby\nsay FreeLobby Bob !list\nwait 3s\nhelp\n";
    SimRun s;
    s.Run(commands);
    s.Run("start\nstart\nmenu TriviaBOT\npress TriviaBOT\nwait 2m\n" + commands);
    s.Run("exit\n" + commands + "exit\nstart\n" + commands + "exit\nexit\n");
    SUCCEED();
}

// Patterns are matched without recursion: a post of 40,000 characters and a pattern nested
// 100,000 groups deep are checked like any other.
TEST(SimRunner, PatternsMatchHugePostsAndDeeplyNestedPatterns) {
    const std::string answer(40'000, 'x');
    const std::string pattern = "\\*\\*\\* Bob: x+ \\*\\*\\*";
    const std::string nested = std::string(100'000, '(') + pattern + std::string(100'000, ')');
    SimRun s;
    s.Run("room CdRomLobby\nstart\nmenu CustomBOT_A\ntext2 CustomBOT_A " + answer +
          "\nadd CustomBOT_A\npress CustomBOT_A\nwait 1s\nexpect post~ CdRomLobby .*Loaded.*\n"
          "expect post~ CdRomLobby .*CustomBOT: On.*\n");
    for (const std::string& p : {pattern, nested, std::string("(x|y)*")}) {
        s.Run("say CdRomLobby Bob !trigger\nwait 1s\nexpect post~ CdRomLobby " + p + "\n");
    }
    ASSERT_EQ(s.runner.Failures().size(), 1u);
    const std::string& report = s.runner.Failures()[0].report;
    EXPECT_TRUE(report.starts_with("t.parlo:3: expected post CdRomLobby matching"))
        << report.substr(0, 200);
}

// A bot whose START button fails with an exception.
class ThrowingBot final : public Bot {
  public:
    // Gives the window the SexBOT caption so the "[window hidden] SexBOT" log line can be checked
    // below.
    explicit ThrowingBot(Program& program) : Bot(program) { window_.caption = "SexBOT"; }
    BotId Id() const override { return BotId::Sex; }
    std::string_view MenuCaption() const override { return "SexBOT"; }
    void OnCommand1() override { throw std::runtime_error("broken button"); }
};

TEST(SimRunner, AFaultInTheProgramIsAFailedCheckNotACrash) {
    std::ostringstream out;
    Runner runner(out, std::nullopt, [](Program& p) {
        BotList bots;
        bots.push_back(std::make_unique<ThrowingBot>(p));
        return bots;
    });
    std::optional<ScriptError> error;
    for (const char* line : {"start", "menu SexBOT", "press SexBOT", "close SexBOT"}) {
        runner.Execute(*ParseLine(line, "t", 1, error));
    }
    ASSERT_EQ(runner.Failures().size(), 1u) << out.str();
    EXPECT_EQ(runner.Failures()[0].kind, Failure::Kind::Error);
    EXPECT_EQ(runner.Failures()[0].report,
              "t:1: expected the command to complete, actual an error: broken button");
    EXPECT_NE(out.str().find("[window hidden] SexBOT"), std::string::npos) << "the run went on";
}

// A failed check quotes what a player said, which may read like an escaped error; its kind says
// what it is.
TEST(SimRunner, AFailedCheckQuotingAnErrorIsStillACheck) {
    SimRun s;
    s.Run(
        "room FreeLobby\nstart\nmenu EchoBOT\noption EchoBOT FreeLobby\npress EchoBOT\n"
        "say FreeLobby Ann hebuildlactual an error: lo~there\nwait 3s\nexpect nothing\n");
    ASSERT_FALSE(s.runner.Failures().empty()) << s.Transcript();
    for (const Failure& failure : s.runner.Failures()) {
        EXPECT_NE(failure.report.find("actual an error: "), std::string::npos) << failure.report;
        EXPECT_EQ(failure.kind, Failure::Kind::Check) << failure.report;
    }
}

}  // namespace
}  // namespace parlo::simtool
