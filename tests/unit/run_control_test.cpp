/*
 * Exercises run control of a started program through a harness holding three fake bots. It covers
 * which menu items open a settings window, how a running bot turns away the others with a beep and
 * a one-time notice, how START and STOP post banners to the room of the start, and how check
 * pairs, text boxes and the close box behave. The RunControl fixture opens a CD-ROM lobby, starts
 * the program, lets the first poll run and drains the posts, so each test sees only its own
 * output. Beeps and message boxes land in one ordered list, so tests can check how they
 * interleave.
 */
#include <gtest/gtest.h>

#include "fake_bot.h"
#include "program_harness.h"

namespace parlo {
namespace {

using testing::FakeBotLog;
using testing::FakeBots;
using testing::ProgramHarness;
using Post = sim::SimZoneClient::Post;

// Expected text of the busy message box. Tests compare it after the "message Error: | " prefix
// built by the on_message hook, so the CRLFs and the trailing blank must match exactly.
const char* const kBusyNotice =
    "Cannot run multiple Parlo at same time.\r\n"
    "This message will only be displayed once.\r\n"
    "Beep will indicate another Parlo is running. ";

// A started program with three fake bots and a record of beeps and message boxes in order.
struct RunControl : ::testing::Test {
    // Records the order in which the fake bots load their windows.
    // FirstMenuCommandLoadsEveryWindowOnce compares against it.
    FakeBotLog log;
    // The harness is built from the log's bots, so log must be declared above it: members
    // initialize in declaration order.
    ProgramHarness h{FakeBots(log)};
    // Each beep appends "beep", and each message box appends "message <title> | <text>".
    std::vector<std::string> shell_events;

    // The hooks are installed before Start, so output from start-up onward is recorded.
    void SetUp() override {
        h.world.shell.on_beep = [this] { shell_events.push_back("beep"); };
        h.world.shell.on_message = [this](const sim::SimShell::Message& m) {
            shell_events.push_back("message " + m.title + " | " + m.text);
        };
        h.OpenRoom(RoomKind::CdRomLobby);
        h.Start();
        h.RunFor(1000);  // the first poll finds the room and speeds up
        // Discards the posts made so far, so later TakePosts calls return only what the test
        // itself caused.
        h.TakePosts();
    }

    // Ids of the bots whose settings window is shown, in the order Bots() returns them.
    std::vector<BotId> Visible() {
        std::vector<BotId> out;
        for (const auto& bot : h.P().Bots()) {
            if (bot->Window().visible) out.push_back(bot->Id());
        }
        return out;
    }
    // Whether a bot's main menu item carries a check mark. ItemFor must find the item, because its
    // result is dereferenced.
    bool Checked(BotId id) { return h.P().Main().ItemFor(id)->checked; }
};

// The first Open loads all three windows in the order Sex, Echo, ZmEcho and shows only the chosen
// one. Later opens load nothing more, and at the end only ZmEcho is shown.
TEST_F(RunControl, FirstMenuCommandLoadsEveryWindowOnce) {
    h.Open(BotId::Echo);
    EXPECT_EQ(log.loads, (std::vector<BotId>{BotId::Sex, BotId::Echo, BotId::ZmEcho}));
    EXPECT_EQ(Visible(), std::vector<BotId>{BotId::Echo});
    h.Open(BotId::Sex);
    h.P().CloseWindow(BotId::Sex);
    h.Open(BotId::ZmEcho);
    EXPECT_EQ(log.loads.size(), 3u);
    EXPECT_EQ(Visible(), std::vector<BotId>{BotId::ZmEcho});
    // Defaults set at load stay: the pair of the echo window.
    EXPECT_TRUE(h.Window(BotId::Echo).IsTicked(0));
}

// START hides the window and checks the bot's item. That item then reopens the window with STOP,
// while any other item beeps each time, shows the notice only once, and changes no window or check
// mark.
TEST_F(RunControl, WhileABotRunsOnlyItsOwnItemOpensAWindow) {
    h.Open(BotId::Sex);
    h.Press(BotId::Sex);
    EXPECT_TRUE(Checked(BotId::Sex));
    EXPECT_TRUE(Visible().empty());

    h.Open(BotId::Sex);
    EXPECT_EQ(Visible(), std::vector<BotId>{BotId::Sex});
    EXPECT_EQ(h.Window(BotId::Sex).command1.caption, "STOP");
    EXPECT_TRUE(shell_events.empty());

    // Another item: the beep, the notice the first time, and no window changes.
    h.Open(BotId::Echo);
    EXPECT_EQ(Visible(), std::vector<BotId>{BotId::Sex});
    EXPECT_EQ(shell_events,
              (std::vector<std::string>{"beep", std::string("message Error: | ") + kBusyNotice}));
    EXPECT_TRUE(h.P().Runs().BusyNoticeShown());
    h.Open(BotId::ZmEcho);
    h.Open(BotId::Echo);
    // Beep and notice, then one beep for each of the two later foreign items: four events, and the
    // shell has counted only one message box.
    EXPECT_EQ(shell_events.size(), 4u);
    EXPECT_EQ(shell_events[2], "beep");
    EXPECT_EQ(shell_events[3], "beep");
    EXPECT_EQ(h.world.shell.messages.size(), 1u);
    EXPECT_FALSE(h.TakePosts().empty());  // the On banner
    EXPECT_FALSE(Checked(BotId::Echo));
}

// The notice flag is shared by the START-button path and the menu path. The first refused START
// shows the notice, so later refusals from either path only beep.
TEST_F(RunControl, TheBusyNoticeComesOnceWhetherFromAStartButtonOrTheMenu) {
    h.Open(BotId::Sex);
    h.Press(BotId::Sex);
    h.TakePosts();

    h.Press(BotId::Echo);  // another START
    EXPECT_EQ(shell_events,
              (std::vector<std::string>{"beep", std::string("message Error: | ") + kBusyNotice}));
    h.Open(BotId::Echo);
    h.Press(BotId::ZmEcho);
    EXPECT_EQ(shell_events.size(), 4u);
    EXPECT_EQ(h.world.shell.messages.size(), 1u);
    // Nothing else changed: no banner, no state, no marks.
    EXPECT_TRUE(h.TakePosts().empty());
    EXPECT_EQ(h.RunningBot(), BotId::Sex);
    EXPECT_EQ(h.Window(BotId::Echo).command1.caption, "START");
    EXPECT_FALSE(Checked(BotId::Echo));
    EXPECT_FALSE(Checked(BotId::ZmEcho));
}

// Option 3 maps to FreeGameroom (see OptionsMapToRoomKinds), the room opened here, and the start
// records it as LastRoom.
TEST_F(RunControl, StartAndStopMarkTheStateAndPostToTheRoomOfTheStart) {
    h.OpenRoom(RoomKind::FreeGameroom);
    h.TakePosts();
    h.Open(BotId::Sex);
    h.P().SelectOption(BotId::Sex, 3);
    h.Press(BotId::Sex);
    SettingsWindow& w = h.Window(BotId::Sex);
    EXPECT_EQ(h.P().Runs().LastRoom(), RoomKind::FreeGameroom);
    EXPECT_EQ(h.RunningBot(), BotId::Sex);
    EXPECT_TRUE(h.P().Runs().AnyRunning());
    EXPECT_EQ(w.command1.caption, "STOP");
    // While the bot runs, all four room options are disabled, so the room cannot change until
    // STOP.
    EXPECT_EQ(w.option_enabled, (std::array<bool, 4>{false, false, false, false}));
    EXPECT_TRUE(Checked(BotId::Sex));
    EXPECT_FALSE(w.visible);

    // Disabled options cannot be chosen; STOP goes to the room the bot was started in.
    h.Open(BotId::Sex);
    h.P().SelectOption(BotId::Sex, 0);
    EXPECT_EQ(w.selected_option, 3);
    h.Press(BotId::Sex);
    // Both banners go to FreeGameroom, the room of the start. The Off banner ends with a blank and
    // the On banner does not.
    EXPECT_EQ(h.TakePostsWithRooms(),
              (std::vector<Post>{{RoomKind::FreeGameroom, Banner("Parlo v1.0 - SexBOT: On")},
                                 {RoomKind::FreeGameroom, Banner("Parlo v1.0 - SexBOT: Off ")}}));
    EXPECT_EQ(h.RunningBot(), BotId::None);
    EXPECT_FALSE(h.P().Runs().AnyRunning());
    EXPECT_EQ(w.command1.caption, "START");
    EXPECT_EQ(w.option_enabled, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_FALSE(Checked(BotId::Sex));
    EXPECT_FALSE(w.visible);
}

// Each pass selects an option, presses START to record LastRoom, then reopens and presses STOP and
// reopens again. This leaves the options enabled and the window visible for the next SelectOption.
TEST_F(RunControl, OptionsMapToRoomKinds) {
    const RoomKind by_option[] = {RoomKind::CdRomLobby, RoomKind::CdRomGameroom,
                                  RoomKind::FreeLobby, RoomKind::FreeGameroom};
    h.Open(BotId::Sex);
    for (int option = 0; option < 4; ++option) {
        h.P().SelectOption(BotId::Sex, option);
        h.Press(BotId::Sex);
        EXPECT_EQ(h.P().Runs().LastRoom(), by_option[option]) << option;
        h.Open(BotId::Sex);
        h.Press(BotId::Sex);
        h.Open(BotId::Sex);
    }
    // A window without the option group never touches its room variable.
    h.Open(BotId::ZmEcho);
    // Seeding 0 together with option 3 shows that ReadRoomOption leaves the variable alone for a
    // window without the option group.
    h.Window(BotId::ZmEcho).room_variable = 0;
    h.Window(BotId::ZmEcho).selected_option = 3;
    h.P().ReadRoomOption(*h.P().FindBot(BotId::ZmEcho));
    EXPECT_EQ(h.Window(BotId::ZmEcho).room_variable, 0);
}

// A click on either box of the pair flips both boxes, so exactly one stays ticked. The text box is
// enabled exactly when the second box is ticked.
TEST_F(RunControl, CheckPairsStayExclusiveAndTheTextBoxFollowsTheSecond) {
    h.Open(BotId::Echo);
    SettingsWindow& w = h.Window(BotId::Echo);
    struct Step {
        int click;
        bool first, second, text_enabled;
    } steps[] = {
        {1, false, true, true},  {1, true, false, false}, {0, false, true, true},
        {0, true, false, false}, {1, false, true, true},  {0, true, false, false},
    };
    ASSERT_TRUE(w.IsTicked(0));
    ASSERT_FALSE(w.text1->enabled);
    for (const Step& s : steps) {
        h.P().ClickCheck(BotId::Echo, s.click);
        EXPECT_EQ(w.checks[0].ticked, s.first) << "click " << s.click;
        EXPECT_EQ(w.checks[1].ticked, s.second) << "click " << s.click;
        EXPECT_EQ(w.text1->enabled, s.text_enabled) << "click " << s.click;
    }
    // A disabled box does not take clicks; a single box toggles.
    w.checks[1].enabled = false;
    h.P().ClickCheck(BotId::Echo, 1);
    EXPECT_TRUE(w.checks[0].ticked);
    // ZmEcho's window has a single box that toggles on each click. A click on a missing index is
    // ignored.
    SettingsWindow& single = h.Window(BotId::ZmEcho);
    h.P().ClickCheck(BotId::ZmEcho, 0);
    EXPECT_FALSE(single.checks[0].ticked);
    h.P().ClickCheck(BotId::ZmEcho, 0);
    EXPECT_TRUE(single.checks[0].ticked);
    h.P().ClickCheck(BotId::ZmEcho, 1);  // no such box
    EXPECT_EQ(single.checks.size(), 1u);
}

// The disabled box keeps its default text. Once the second check enables it, typed text is cut to
// the box limit, filtered to digits when digits_only is set, and cut at the first line break.
TEST_F(RunControl, TypingRespectsTheBox) {
    h.Open(BotId::Echo);
    SettingsWindow& w = h.Window(BotId::Echo);
    h.P().TypeText(BotId::Echo, 0, "Bob");
    EXPECT_EQ(w.text1->text, "MUD_LANTERNS") << "disabled box";
    h.P().ClickCheck(BotId::Echo, 1);
    h.P().TypeText(BotId::Echo, 0, "A_Very_Long_Player_Name");
    // 23 characters cut to 15, which is this box's limit.
    EXPECT_EQ(w.text1->text, "A_Very_Long_Pla");
    w.text1->digits_only = true;
    h.P().TypeText(BotId::Echo, 0, "1a2-3 ");
    EXPECT_EQ(w.text1->text, "123");
    // One line, as a one-line edit box holds.
    w.text1->digits_only = false;
    for (std::string_view pasted : {"Bob\r\nAmy", "Bob\nAmy", "Bob\rAmy"}) {
        h.P().TypeText(BotId::Echo, 0, pasted);
        EXPECT_EQ(w.text1->text, "Bob") << pasted;
    }
    // A leading line break leaves nothing to keep.
    h.P().TypeText(BotId::Echo, 0, "\r\nBob");
    EXPECT_EQ(w.text1->text, "");
    h.P().TypeText(BotId::Echo, 1, "x");  // no second box
    EXPECT_FALSE(w.text2.has_value());
}

// What a box takes of a key or a paste at its caret: as much as keeps the whole within the limit,
// counted in characters; a full box takes nothing, wherever the caret is.
TEST(TextBoxFitting, AKeyOrAPasteTakesWhatFitsTheLimit) {
    struct Case {
        int limit;
        std::string_view before, inserted, after, kept;
    };
    // With limit 5: "abc"+"xyz" keeps two; a full box keeps nothing; "ab"+"xyz" before "de" has
    // room for one. Multi-byte characters and emoji count one each, and a combining mark counts
    // zero. A line break ends the paste, and limit 0 imposes no cut.
    const Case cases[] = {
        {5, "abc", "xyz", "", "xy"},
        {5, "abcde", "x", "", ""},
        {5, "ab", "x", "cde", ""},
        {5, "ab", "xyz", "de", "x"},
        {5, "\u00E9\u00E9\u00E9", "\u00F1\u00F1\u00F1", "", "\u00F1\u00F1"},
        {5, "abcd", "\U0001F600\U0001F600", "", "\U0001F600"},
        {5, "abcde", "\u0301", "", "\u0301"},  // an accent on the last letter adds no character
        {5, "", "xy\r\nz", "", "xy"},
        {0, "abc", "as long as it likes", "", "as long as it likes"},
    };
    for (const Case& c : cases) {
        // Only the limit of the box is used here; before and after are passed separately.
        TextBox box{"", "", c.limit};
        EXPECT_EQ(SettingsWindow::Fitting(box, c.before, c.inserted, c.after), c.kept)
            << c.before << "|" << c.inserted << "|" << c.after;
    }
}

// Closing the running bot's window only hides it: the window stays loaded with STOP, and the bot
// still answers in the lobby. A close unloads a window only while the exiting flag is set.
TEST_F(RunControl, TheCloseBoxHidesAndTheBotGoesOn) {
    h.Open(BotId::Sex);
    h.Press(BotId::Sex);
    h.Open(BotId::Sex);
    h.P().CloseWindow(BotId::Sex);
    SettingsWindow& w = h.Window(BotId::Sex);
    EXPECT_FALSE(w.visible);
    EXPECT_TRUE(w.loaded);
    EXPECT_EQ(w.command1.caption, "STOP");
    h.TakePosts();
    h.SayAndPoll(RoomKind::CdRomLobby, "Bob", "Hello");
    EXPECT_EQ(h.TakePosts(), std::vector<std::string>{"SexBOT heard hello"});

    // Settings survive a close; windows unload only while exiting.
    h.P().CloseWindow(BotId::Echo);
    EXPECT_TRUE(h.Window(BotId::Echo).loaded);
    h.State().exiting = true;
    h.P().CloseWindow(BotId::Echo);
    EXPECT_FALSE(h.Window(BotId::Echo).loaded);
}

}  // namespace
}  // namespace parlo
