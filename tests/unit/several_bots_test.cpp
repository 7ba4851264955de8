// Several bots at once, end to end on the simulated desktop: which STARTs go through and which
// are refused, where each line goes, the bots' own clocks, the rooms' shared pacing, and the
// program under faults and floods.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "program_harness.h"
#include "ui/settings_file.h"

namespace parlo {
namespace {

using testing::ProgramHarness;
using Post = sim::SimZoneClient::Post;
using Posts = std::vector<std::string>;

constexpr RoomKind kCdLobby = RoomKind::CdRomLobby;
constexpr RoomKind kFreeLobby = RoomKind::FreeLobby;
constexpr RoomKind kCdGame = RoomKind::CdRomGameroom;
constexpr RoomKind kFreeGame = RoomKind::FreeGameroom;
constexpr int kAdd = 0;

int OptionOf(RoomKind room) {
    switch (room) {
        case RoomKind::CdRomLobby: return 0;
        case RoomKind::CdRomGameroom: return 1;
        case RoomKind::FreeLobby: return 2;
        case RoomKind::FreeGameroom: return 3;
    }
    return 0;
}

std::string B(const std::string& words) { return Banner(words); }

// A started program with the choice ticked and the four rooms open, recording beeps and
// message boxes in order.
struct Several {
    ProgramHarness h;
    std::vector<std::string> shell_events;

    Several() {
        h.world.shell.on_beep = [this] { shell_events.push_back("beep"); };
        h.world.shell.on_message = [this](const sim::SimShell::Message& m) {
            shell_events.push_back(m.title + " | " + m.text);
        };
        for (RoomKind room : {kCdLobby, kFreeLobby, kCdGame, kFreeGame}) h.OpenRoom(room);
        h.Start();
        h.P().Choices().several_bots = true;
        h.RunFor(1000);
        h.TakePosts();
    }

    void Choose(BotId bot, RoomKind room) {
        h.Open(bot);
        if (h.Window(bot).has_room_options) h.P().SelectOption(bot, OptionOf(room));
    }
    // The reader follows a room window once it was in front at a poll, as the user does when
    // he starts a bot for the room he is in.
    void Follow(RoomKind room) {
        h.world.desktop.SetForeground(h.world.zone.FindRoom(room)->top);
        h.RunFor(100);
    }
    // START from the window, in `room`, and a second for the banners.
    void StartIn(BotId bot, RoomKind room) {
        Choose(bot, room);
        h.Press(bot);
        Follow(room);
        h.RunFor(900);
    }
    void StopBot(BotId bot) {
        h.Open(bot);
        h.Press(bot);
        h.RunFor(1000);
    }
    // CustomBOT A answering `trigger` with `answer`; CustomBOT B holding `trigger` as one pair.
    void SetCustom(BotId bot, const std::string& trigger, const std::string& answer,
                   bool with_name = true) {
        h.Open(bot);
        h.P().TypeText(bot, 0, trigger);
        h.P().TypeText(bot, 1, answer);
        h.P().PressButton(bot, kAdd);
        if (!with_name) h.P().ClickCheck(bot, 0);
        h.P().CloseWindow(bot);
    }
    bool Runs(BotId bot) { return h.P().Runs().IsRunning(bot); }
    bool Checked(BotId bot) { return h.P().Main().ItemFor(bot)->checked; }
    Posts PostsIn(RoomKind room) {
        Posts out;
        for (Post& post : h.TakePostsWithRooms()) {
            if (post.kind == room) out.push_back(std::move(post.text));
        }
        return out;
    }
    std::map<RoomKind, Posts> PostsByRoom() {
        std::map<RoomKind, Posts> out;
        for (Post& post : h.TakePostsWithRooms()) out[post.kind].push_back(std::move(post.text));
        return out;
    }
};

struct SeveralBots : ::testing::Test, Several {};

// Which second START goes through beside a running bot, and the exact refusal of the others.
TEST_F(SeveralBots, StartRules) {
    struct Case {
        const char* what;
        std::function<void(Several&)> settings;
        BotId first;
        RoomKind first_room;
        BotId second;
        RoomKind second_room;
        std::string refusal;  // empty: both run
    };
    const auto none = [](Several&) {};
    const auto custom_a_joke = [](Several& t) { t.SetCustom(BotId::CustomA, "!joke", "ha"); };
    const auto joke_interval = [](Several& t) {
        t.SetCustom(BotId::CustomA, "!joke", "ha");
        t.h.Open(BotId::Joke);
        t.h.P().ClickCheck(BotId::Joke, 1);
    };
    const auto both_hello = [](Several& t) {
        t.SetCustom(BotId::CustomA, "!hello", "hi");
        t.SetCustom(BotId::CustomB, "!HELLO", "hey");
    };
    const auto custom_b_top5 = [](Several& t) {
        t.SetCustom(BotId::CustomB, "!top5", "mine");
    };
    const Case cases[] = {
        {"two games in different rooms", none, BotId::Fight, kCdLobby, BotId::Trivia, kFreeGame,
         "One game runs at a time: FightBOT is running."},
        {"two games in one room", none, BotId::Scramble, kCdGame, BotId::BlackJack, kCdGame,
         "One game runs at a time: ScrambleBOT is running."},
        {"the two ZoneMessage bots", none, BotId::ZmRedirect, kCdLobby, BotId::ZmEcho, kFreeLobby,
         "One bot answers the ZoneMessages at a time: ZM_RedirectBOT is running."},
        {"a trigger JokeBOT answers, same room", custom_a_joke, BotId::Joke, kCdLobby,
         BotId::CustomA, kCdLobby, "JokeBOT already answers !joke in that room."},
        {"JokeBOT beside a trigger of its own", custom_a_joke, BotId::CustomA, kFreeLobby,
         BotId::Joke, kFreeLobby, "CustomBOT A already answers !joke in that room."},
        {"a trigger JokeBOT answers, other room", custom_a_joke, BotId::Joke, kCdLobby,
         BotId::CustomA, kFreeLobby, ""},
        {"JokeBOT on its interval answers no !joke", joke_interval, BotId::Joke, kCdLobby,
         BotId::CustomA, kCdLobby, ""},
        {"a trigger both custom bots hold", both_hello, BotId::CustomA, kFreeGame,
         BotId::CustomB, kFreeGame, "CustomBOT A already answers !hello in that room."},
        {"a custom trigger a game answers", custom_b_top5, BotId::Fight, kCdGame, BotId::CustomB,
         kCdGame, "FightBOT already answers !top5 in that room."},
        {"a greeter beside a game", none, BotId::Greeting, kFreeLobby, BotId::Trivia, kFreeLobby,
         ""},
        {"two triggers of their own", [](Several& t) { t.SetCustom(BotId::CustomA, "!hello", "hi"); },
         BotId::Joke, kCdLobby, BotId::CustomA, kCdLobby, ""},
        {"a relay beside a responder", none, BotId::ZmEcho, kCdLobby, BotId::Fortune, kCdLobby,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Several t;
        c.settings(t);
        t.StartIn(c.first, c.first_room);
        ASSERT_TRUE(t.Runs(c.first));
        t.h.TakePosts();
        t.Choose(c.second, c.second_room);
        t.h.Press(c.second);
        t.h.RunFor(1000);
        EXPECT_TRUE(t.Runs(c.first));
        EXPECT_TRUE(t.Checked(c.first));
        if (c.refusal.empty()) {
            EXPECT_TRUE(t.shell_events.empty()) << t.shell_events.front();
            EXPECT_TRUE(t.Runs(c.second));
            EXPECT_TRUE(t.Checked(c.second));
            EXPECT_EQ(t.h.Window(c.second).command1.caption, "STOP");
            if (t.h.Window(c.second).has_room_options) {
                EXPECT_EQ(t.h.P().Runs().RoomOf(c.second), c.second_room);
            }
            EXPECT_EQ(t.h.P().Runs().RoomOf(c.first), c.first_room);
        } else {
            // No beep, no busy notice: the box names the bot that runs, and nothing changed.
            EXPECT_EQ(t.shell_events, std::vector<std::string>{"Error: | " + c.refusal});
            EXPECT_FALSE(t.Runs(c.second));
            EXPECT_FALSE(t.Checked(c.second));
            EXPECT_EQ(t.h.Window(c.second).command1.caption, "START");
            EXPECT_TRUE(t.h.Window(c.second).visible) << "left open for correction";
            EXPECT_TRUE(t.h.TakePosts().empty());
        }
        EXPECT_FALSE(t.h.P().Runs().BusyNoticeShown());
    }
}

// A player's line reaches the bots of its room in menu order and none of another room; Parlo's
// own lines reach none, with pacing on or off; entry notices reach GreetingBOT alone.
TEST_F(SeveralBots, EachLineReachesTheBotsOfItsRoomInMenuOrder) {
    StartIn(BotId::Fortune, kFreeLobby);
    StartIn(BotId::Echo, kFreeLobby);  // before FortuneBOT in the menu
    StartIn(BotId::Joke, kFreeGame);
    h.RunFor(20000);
    h.TakePosts();

    h.world.random.Queue(0);
    h.Say(kFreeLobby, "Ann", "!fortune");
    h.RunFor(3000);
    const Posts lobby = PostsIn(kFreeLobby);
    ASSERT_EQ(lobby.size(), 2u);
    EXPECT_EQ(lobby[0], "!fortune");
    EXPECT_EQ(lobby[1].rfind("Ann: ", 0), 0u) << lobby[1];

    // JokeBOT runs in another room: the lobby's !joke is only echoed.
    h.Say(kFreeLobby, "Bob", "!joke");
    h.RunFor(3000);
    EXPECT_EQ(PostsByRoom(), (std::map<RoomKind, Posts>{{kFreeLobby, {"!joke"}}}));
    h.Say(kFreeGame, "Bob", "!joke");
    h.RunFor(3000);
    const std::map<RoomKind, Posts> game = PostsByRoom();
    ASSERT_EQ(game.size(), 1u);
    ASSERT_EQ(game.count(kFreeGame), 1u);
    EXPECT_EQ(game.at(kFreeGame).size(), 2u) << "the joke's question and answer, no echo";
}

TEST_F(SeveralBots, ParlosOwnLinesReachNoBotWithPacingOnOrOff) {
    for (const bool pacing : {true, false}) {
        SCOPED_TRACE(pacing ? "pacing on" : "pacing off");
        Several t;
        t.h.P().Choices().pacing = pacing;
        t.StartIn(BotId::Echo, kCdLobby);
        t.StartIn(BotId::Joke, kCdLobby);
        // A ZoneMessage relayed without its sender's name: Parlo itself posts "!joke", which
        // neither JokeBOT nor EchoBOT may take as a player's line.
        t.Choose(BotId::ZmRedirect, kCdLobby);
        t.h.P().ClickCheck(BotId::ZmRedirect, 1);
        t.h.Press(BotId::ZmRedirect);
        t.Follow(kCdLobby);
        t.h.RunFor(20000);
        t.h.TakePosts();

        t.h.world.zone.OpenZoneMessage("Bob", "!joke");
        t.h.RunFor(30000);
        EXPECT_EQ(t.h.TakePosts(), Posts{"!joke"});
        EXPECT_EQ(t.h.world.zone.OpenZoneMessages(), 0u);
    }
}

TEST_F(SeveralBots, EntryNoticesReachGreetingBotAlone) {
    StartIn(BotId::Greeting, kCdLobby);
    StartIn(BotId::Echo, kCdLobby);
    h.RunFor(20000);
    h.TakePosts();

    h.world.zone.Enters(kCdLobby, "Newcomer");
    h.RunFor(3000);
    const Posts greeted = h.TakePosts();
    ASSERT_EQ(greeted.size(), 1u);
    EXPECT_EQ(greeted[0].rfind("Newcomer, ", 0), 0u) << greeted[0];
    h.Say(kCdLobby, "Newcomer", "hi all");
    h.RunFor(3000);
    EXPECT_EQ(h.TakePosts(), Posts{"hi all"});
}

// Each bot's minute runs on its own: another's STOP or right answer never moves it.
TEST_F(SeveralBots, AnotherBotsStopLeavesTriviasClock) {
    const std::int64_t started = h.world.timers.NowMs();
    h.world.random.Queue(0);  // "What is the capital of Japan?"
    StartIn(BotId::Trivia, kFreeGame);
    EXPECT_EQ(PostsIn(kFreeGame),
              (Posts{B("Parlo v1.0 - TriviaBOT: On - Commands: !top5"),
                     "*** What is the capital of Japan? ***"}));
    StartIn(BotId::Fortune, kCdLobby);
    h.RunFor(20000);
    StopBot(BotId::Fortune);
    EXPECT_EQ(PostsIn(kCdLobby), (Posts{B("Parlo v1.0 -- FortuneBOT: On -- Command: !fortune"),
                                        B("Parlo v1.0 - FortuneBOT: Off ")}));

    h.RunFor(started + 59000 - h.world.timers.NowMs());
    EXPECT_TRUE(h.TakePosts().empty());
    h.RunFor(2000);
    EXPECT_EQ(PostsIn(kFreeGame), Posts{"*** What is the capital of Japan? ***"});
    h.world.random.Queue(0.0012);
    h.RunFor(57000);
    EXPECT_TRUE(h.TakePosts().empty());
    h.RunFor(3000);
    EXPECT_EQ(PostsIn(kFreeGame), (Posts{"*** TIMES UP!!!: ANSWER = Tokyo ***",
                                         "*** What is the capital of France? ***"}));
}

TEST_F(SeveralBots, ARightAnswerMovesNoOtherBotsReminder) {
    const std::int64_t started = h.world.timers.NowMs();
    StartIn(BotId::Joke, kCdLobby);
    StartIn(BotId::Fortune, kFreeLobby);
    h.world.random.Queue(0);
    StartIn(BotId::Trivia, kFreeGame);
    h.TakePosts();
    // Right answers at 30 s and 150 s restart TriviaBOT's own minute.
    h.RunFor(30000);
    h.world.random.Queue(0.0012);
    h.Say(kFreeGame, "Ann", "tokyo");
    h.RunFor(120000);
    h.world.random.Queue(0.0019);
    h.Say(kFreeGame, "Bob", "paris");
    h.RunFor(started + 300000 - 2000 - h.world.timers.NowMs());
    for (const Post& post : h.TakePostsWithRooms()) {
        EXPECT_EQ(post.kind, kFreeGame) << post.text;
    }
    h.RunFor(4000);
    const std::map<RoomKind, Posts> posts = PostsByRoom();
    EXPECT_EQ(posts.at(kCdLobby), Posts{B("Parlo v1.0 -- JokeBOT: Running -- Command: !joke")});
    EXPECT_EQ(posts.at(kFreeLobby),
              Posts{B("Parlo v1.0 -- FortuneBOT: Running -- Command: !fortune")});
}

TEST_F(SeveralBots, FightBlowsGoOnWhileAnotherBotRunsElsewhere) {
    StartIn(BotId::Fight, kCdGame);
    StartIn(BotId::Echo, kFreeLobby);
    h.TakePosts();
    h.SayAndCollect(kCdGame, "Ann", "!fight");
    h.SayAndCollect(kCdGame, "Ann", "!me");
    h.Say(kCdGame, "Bob", "!me");
    h.RunFor(2000);
    h.TakePosts();
    int blows = 0;
    int echoes = 0;
    for (int i = 0; i < 6; ++i) {
        h.Say(kFreeLobby, "Cy", "chat " + std::to_string(i));
        h.RunFor(13000);
        for (const Post& post : h.TakePostsWithRooms()) {
            if (post.kind == kCdGame && post.text.find("Damage!") != std::string::npos) ++blows;
            if (post.kind == kFreeLobby) {
                ++echoes;
                EXPECT_EQ(post.text, "chat " + std::to_string(i));
            }
            EXPECT_TRUE(post.kind == kCdGame || post.kind == kFreeLobby) << post.text;
        }
    }
    EXPECT_EQ(echoes, 6);
    EXPECT_GE(blows, 2) << "the fight goes on in its own room";
}

// One budget per room, shared by the room's bots; STOP drops only the stopped bot's lines.
TEST_F(SeveralBots, PacingSharesOneBudgetPerRoomAndStopDropsOnlyItsOwnLines) {
    StartIn(BotId::Echo, kCdLobby);
    StartIn(BotId::Fortune, kCdLobby);
    StartIn(BotId::Sex, kFreeLobby);
    h.RunFor(20000);  // the budgets are full again
    h.TakePosts();

    // Five lines at once in the lobby: two echoes, two fortunes, one echo.
    h.SayAndPoll(kCdLobby, "Ann", "!fortune");
    h.SayAndPoll(kCdLobby, "Bob", "!fortune");
    h.SayAndPoll(kCdLobby, "Cy", "hello");
    EXPECT_EQ(PostsIn(kCdLobby).size(), 5u);
    // The budget is spent for both bots of the room: Dee's echo and fortune wait.
    h.SayAndPoll(kCdLobby, "Dee", "!fortune");
    EXPECT_EQ(h.P().Pacer().WaitingLines(kCdLobby), 2u);
    h.SayAndPoll(kCdLobby, "Eve", "bye");
    EXPECT_EQ(h.P().Pacer().WaitingLines(kCdLobby), 3u);
    // Another room's budget is its own.
    h.SayAndPoll(kFreeLobby, "Fay", "!sex");
    EXPECT_EQ(PostsIn(kFreeLobby).size(), 1u);

    // STOP of FortuneBOT: its waiting fortune goes, the echoes still come, each once.
    h.Open(BotId::Fortune);
    h.Press(BotId::Fortune);
    h.RunFor(100);
    h.RunFor(20000);
    const Posts later = PostsIn(kCdLobby);
    // The Off banner is kept and goes first; the echoes may wait up to 10 s.
    EXPECT_EQ(later, (Posts{B("Parlo v1.0 - FortuneBOT: Off "), "!fortune", "bye"}));
    EXPECT_EQ(h.P().Pacer().WaitingLines(kCdLobby), 0u);
}

TEST_F(SeveralBots, UntickingIsRefusedWhileTwoRunAndAllowedWithOne) {
    StartIn(BotId::Echo, kCdLobby);
    StartIn(BotId::Fortune, kFreeLobby);
    const auto untick = [this] {
        h.P().OpenOptions();
        h.P().ClickOptionsCheck(OptionsWindow::kSeveralBotsBox);
        h.P().PressOptionsOk();
    };
    untick();
    EXPECT_EQ(shell_events,
              std::vector<std::string>{
                  "Error: | Several bots are running. Stop all but one of them before you "
                  "untick \"Let several bots run at once\"."});
    EXPECT_TRUE(h.P().Choices().several_bots);
    EXPECT_TRUE(h.P().OptionsWindowModel().visible);
    h.P().CloseOptions();

    StopBot(BotId::Fortune);
    shell_events.clear();
    untick();
    EXPECT_TRUE(shell_events.empty());
    EXPECT_FALSE(h.P().Choices().several_bots);
    EXPECT_TRUE(Runs(BotId::Echo));
    // One at a time again: another START beeps.
    Choose(BotId::Fortune, kFreeLobby);
    EXPECT_EQ(shell_events.front(), "beep");
    EXPECT_FALSE(Runs(BotId::Fortune));
}

// Every START of the menu pressed in a row in one room: each bot that may run runs, each of the
// others is refused once by name, and everything that runs answers and stops as it should.
TEST_F(SeveralBots, EveryStartPressedInARow) {
    SetCustom(BotId::CustomA, "!trigger", "response");
    SetCustom(BotId::CustomB, "!trigger", "response");
    std::vector<BotId> all;
    for (const auto& bot : h.P().Bots()) all.push_back(bot->Id());
    ASSERT_EQ(all.size(), 15u);
    for (BotId bot : all) {
        Choose(bot, kCdLobby);
        h.Press(bot);
    }
    Follow(kCdLobby);
    h.RunFor(60000);
    EXPECT_EQ(shell_events,
              (std::vector<std::string>{
                  "Error: | One game runs at a time: FightBOT is running.",
                  "Error: | One game runs at a time: FightBOT is running.",
                  "Error: | One game runs at a time: FightBOT is running.",
                  "Error: | One bot answers the ZoneMessages at a time: ZM_EchoBOT is running.",
                  "Error: | CustomBOT A already answers !trigger in that room."}));
    const std::vector<BotId> refused = {BotId::Scramble, BotId::Trivia, BotId::BlackJack,
                                        BotId::ZmRedirect, BotId::CustomB};
    for (BotId bot : all) {
        const bool refused_bot = std::count(refused.begin(), refused.end(), bot) > 0;
        EXPECT_EQ(Runs(bot), !refused_bot) << static_cast<int>(bot);
        EXPECT_EQ(Checked(bot), !refused_bot) << static_cast<int>(bot);
    }
    EXPECT_EQ(h.P().Runs().RunningCount(), 10u);
    // Ten banners (ZM_EchoBOT has none), each once.
    const Posts banners = h.TakePosts();
    EXPECT_EQ(banners.size(), 9u);
    for (const std::string& banner : banners) {
        EXPECT_EQ(std::count(banners.begin(), banners.end(), banner), 1) << banner;
    }
    h.Say(kCdLobby, "Ann", "!trigger");
    h.RunFor(20000);
    // EchoBOT comes before CustomBOT A in the menu; no other bot answers the trigger.
    EXPECT_EQ(h.TakePosts(), (Posts{"!trigger", "*** Ann: response ***"}));
}

// A START and STOP while another bot's unit is held: that unit goes out whole, once.
TEST_F(SeveralBots, StartAndStopWhileAnotherBotsUnitIsHeld) {
    StartIn(BotId::Joke, kCdLobby);
    h.RunFor(20000);
    h.TakePosts();
    // A unit starts while the budget holds a line: three jokes go, the fourth waits.
    for (const char* player : {"Ann", "Bob", "Cy", "Dee"}) h.SayAndPoll(kCdLobby, player, "!joke");
    EXPECT_EQ(h.TakePosts().size(), 6u);
    ASSERT_EQ(h.P().Pacer().WaitingLines(kCdLobby), 2u);

    Choose(BotId::Fortune, kCdLobby);
    h.Press(BotId::Fortune);
    h.Open(BotId::Fortune);
    h.Press(BotId::Fortune);
    EXPECT_FALSE(Runs(BotId::Fortune));
    EXPECT_TRUE(shell_events.empty());
    h.RunFor(30000);
    const Posts later = h.TakePosts();
    ASSERT_FALSE(later.empty());
    // The held joke goes first, whole, then the Off banner (the On banner was dropped with
    // FortuneBOT's other waiting lines).
    ASSERT_EQ(later.size(), 3u) << ::testing::PrintToString(later);
    EXPECT_EQ(later[0].rfind("Q: ", 0), 0u);
    EXPECT_EQ(later[1].rfind("A: ", 0), 0u);
    EXPECT_EQ(later[2], B("Parlo v1.0 - FortuneBOT: Off "));
    EXPECT_TRUE(Runs(BotId::Joke));
}

// A room window closing under one of three running bots: the other two go on, and the room's
// bot answers again once the room is back.
TEST_F(SeveralBots, ARoomClosingUnderOneOfThreeBots) {
    StartIn(BotId::Echo, kCdLobby);
    StartIn(BotId::Fortune, kFreeLobby);
    StartIn(BotId::Sex, kCdGame);
    h.RunFor(20000);
    h.TakePosts();
    ASSERT_TRUE(h.world.zone.CloseRoom(kFreeLobby));
    h.RunFor(5000);
    h.Say(kCdLobby, "Ann", "still here");
    h.RunFor(1000);
    h.Say(kCdGame, "Bob", "!sex");
    h.RunFor(3000);
    const std::map<RoomKind, Posts> posts = PostsByRoom();
    EXPECT_EQ(posts.at(kCdLobby), Posts{"still here"});
    EXPECT_EQ(posts.at(kCdGame).size(), 1u);
    EXPECT_EQ(posts.count(kFreeLobby), 0u);
    EXPECT_TRUE(Runs(BotId::Fortune));

    h.OpenRoom(kFreeLobby);
    Follow(kFreeLobby);
    h.RunFor(2000);
    h.TakePosts();
    h.Say(kFreeLobby, "Cy", "!fortune");
    h.RunFor(3000);
    EXPECT_EQ(PostsIn(kFreeLobby).size(), 1u);
}

// The choice switched off by hand in Parlo.ini: the next run lets one bot run at a time.
TEST(SeveralBotsFile, TheChoiceOffInAHandEditedFileHoldsAtTheNextStart) {
    ProgramHarness first;
    first.OpenRoom(kCdLobby);
    first.Start();
    first.P().OpenOptions();
    first.P().ClickOptionsCheck(OptionsWindow::kSeveralBotsBox);
    first.P().PressOptionsOk();
    ASSERT_TRUE(first.P().Choices().several_bots);
    first.PressFromMenu(BotId::Echo);
    first.PressFromMenu(BotId::Fortune);
    ASSERT_EQ(first.P().Runs().RunningCount(), 2u);
    first.P().Exit();

    std::string ini = first.world.files.files.at(std::string(kSettingsFileName));
    const std::size_t at = ini.find("SeveralBots=1");
    ASSERT_NE(at, std::string::npos);
    ini.replace(at, 13, "SeveralBots=0");

    ProgramHarness second;
    second.world.files.files = first.world.files.files;
    second.world.files.files[std::string(kSettingsFileName)] = ini;
    second.OpenRoom(kCdLobby);
    second.Start();
    EXPECT_FALSE(second.P().Choices().several_bots);
    EXPECT_FALSE(second.P().Runs().AnyRunning());
    second.PressFromMenu(BotId::Echo);
    second.Press(BotId::Fortune);
    EXPECT_EQ(second.world.shell.beeps, 1);
    ASSERT_EQ(second.world.shell.messages.size(), 1u);
    EXPECT_EQ(second.world.shell.messages[0].text.rfind("Cannot run multiple Parlo", 0), 0u);
    EXPECT_EQ(second.P().Runs().RunningCount(), 1u);
    EXPECT_FALSE(second.P().Runs().IsRunning(BotId::Fortune));
}

// A flood into two rooms at once, thousands of lines: no line posted twice, what waits stays
// bounded, and what goes out keeps to the pacing rule.
TEST_F(SeveralBots, AFloodIntoTwoRoomsAtOnce) {
    StartIn(BotId::Echo, kCdLobby);
    StartIn(BotId::Fortune, kCdLobby);
    StartIn(BotId::Greeting, kFreeLobby);
    StartIn(BotId::Joke, kFreeLobby);
    h.TakePosts();
    constexpr int kLines = 6000;
    std::map<std::string, int> seen;
    std::size_t most_waiting = 0;
    std::map<RoomKind, std::int64_t> per_room;
    const std::int64_t began = h.world.timers.NowMs();
    for (int i = 0; i < kLines; ++i) {
        const std::string n = std::to_string(i);
        h.Say(kCdLobby, "P" + std::to_string(i % 7), i % 3 == 0 ? "!fortune" : "line " + n);
        if (i % 4 == 0) {
            h.world.zone.Enters(kFreeLobby, "N" + n);
        } else {
            h.Say(kFreeLobby, "Q" + std::to_string(i % 5), i % 2 ? "!joke" : "word " + n);
        }
        h.RunFor(100);
        for (Post& post : h.TakePostsWithRooms()) {
            ++per_room[post.kind];
            if (post.text.rfind("line ", 0) == 0 || post.text.rfind("word ", 0) == 0) {
                ++seen[post.text];
            }
        }
        for (RoomKind room : {kCdLobby, kFreeLobby}) {
            most_waiting = std::max(most_waiting, h.P().Pacer().WaitingLines(room));
        }
    }
    for (const auto& [text, count] : seen) EXPECT_EQ(count, 1) << text;
    EXPECT_FALSE(seen.empty());
    EXPECT_LE(most_waiting, OutputPacer::kMaxWaitingLines + 2);
    // Ten minutes at 5 lines at once and one every 2 s, in two rooms.
    // 5 lines at once, then one every 2 s, and a unit's overdraw, in each room. The bots' own
    // pauses hold the one thread, so the flood took longer than its polls.
    const std::int64_t lines_due = 5 + (h.world.timers.NowMs() - began) / 2000 + 2;
    for (RoomKind room : {kCdLobby, kFreeLobby}) {
        EXPECT_GT(per_room[room], 0);
        EXPECT_LE(per_room[room], lines_due);
    }
    EXPECT_TRUE(Runs(BotId::Echo) && Runs(BotId::Fortune) && Runs(BotId::Greeting) &&
                Runs(BotId::Joke));
}

}  // namespace
}  // namespace parlo
