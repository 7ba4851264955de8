// The responder bots end to end: the tray menu opens a window, START/STOP on it, players'
// lines in a simulated room, and what the program posts back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bots/all_bots.h"
#include "program_harness.h"
#include "scripts.h"

namespace parlo {
namespace {

using testing::ProgramHarness;
using Posts = std::vector<std::string>;

// Every ResponderRoom opens this room, and Say and TimeAfterLastPost speak in it, so a bot started
// without choosing an option both reads and answers here.
constexpr RoomKind kRoom = RoomKind::CdRomLobby;  // every window's default option
// Index passed to SelectOption; the tests pair it with RoomKind::FreeLobby, and
// BotsReadAndAnswerTheRoomKindChosenInTheWindow shows that choosing it moves the bot's posts to
// that room.
constexpr int kFreeLobbyOption = 2;

// `count` emoji: four bytes each, one character each.
std::string Emoji(int count) {
    // The result is 4 * count bytes, so Emoji(235) is 940 bytes but 235 characters; byte-for-byte
    // comparisons of such strings check that limits count characters, not bytes.
    std::string out;
    for (int i = 0; i < count; ++i) out += "\U0001F600";
    return out;
}

// The banner frame, spelled out here so the tests do not lean on the code they test.
std::string B(const std::string& words) {
    // B("x") yields three bullets, a blank, x, a blank and three bullets; every On, Off and
    // Running banner in these tests is built through it.
    return "\u2022\u2022\u2022 " + words + " \u2022\u2022\u2022";
}

// One chat line as it landed in the room, and when.
struct Landed {
    // Simulated clock in milliseconds when the zone reported the line; TimeAfterLastPost and
    // QuestionTimes measure gaps by subtracting these.
    std::int64_t at;
    // Text as the zone reports it, with the speaker in front, such as "Bob> Hello~World" or "Me>
    // Hello World" for the program's own posts.
    std::string line;
};

// Builds one fresh simulated program in a room, with small fixed tables; a test that needs clean
// state per case builds one of these inside its loop.
struct ResponderRoom {
    ProgramHarness h;
    std::vector<Landed> transcript;

    ResponderRoom() {
        // Start, entering the room and one simulated second run before any hook is installed, so
        // joining traffic never reaches the transcript.
        h.Start();
        h.OpenRoom(kRoom);
        h.RunFor(1000);
        // The lambda captures this, so the zone calls back into this object; a ResponderRoom is
        // built in place and used where it stands, never copied or moved.
        h.world.zone.on_line = [this](RoomKind, const std::string& line) {
            transcript.push_back(Landed{h.world.timers.NowMs(), line});
        };
        // The first bot command loads every window; the tables then get small fixtures.
        h.Open(BotId::Greeting);
        // Closing it leaves every window loaded but hidden, so tests open the window they use
        // themselves.
        h.P().CloseWindow(BotId::Greeting);
        // Each table gets three rows, and the third row is marked NEVER;
        // TheLastRowOfATableIsNeverDrawn relies on that row never coming out of a draw.
        Tables& t = T();
        t.greetings = {"Hola!", "Long time no see!", "NEVER greeting"};
        t.joke_questions = {"Q: What did the fish say when he hit a concrete wall?",
                            "Q: Why did the chicken cross the road?", "Q: NEVER?"};
        t.joke_answers = {"A: Dam.", "A: To get to the other side.", "A: NEVER."};
        t.insult_articles = {"a boring", "an annoying", "a NEVER"};
        t.insult_quantities = {"bag of", "pile of", "NEVER of"};
        t.insult_adjectives = {"soggy", "stale", "NEVER"};
        t.insult_nouns = {"garbage.", "compost.", "NEVER."};
        t.yomomma = {"Yo mama's so fat, her picture takes two frames. ",
                     "Yo mama's so stupid, she failed a survey. ", "NEVER "};
        t.fortunes = {"Your luck is about to change.", "You will learn something new today.",
                      "NEVER fortune."};
        t.encounters = {"had breakfast in bed with", "went dancing with", "NEVER with"};
        t.partners = {"a blender", "a cow", "NEVER partner"};
        // Banners and lines from set-up are dropped so that every test starts with no posts and an
        // empty transcript.
        h.TakePosts();
        transcript.clear();
    }

    // A reference into the program, so assigning to it changes what the running bots draw from.
    Tables& T() { return h.P().ContentTables(); }
    SettingsWindow& W(BotId bot) { return h.Window(bot); }
    ProgramState& S() { return h.State(); }
    sim::SimShell& Shell() { return h.world.shell; }
    std::int64_t Now() const { return h.world.timers.NowMs(); }

    // The next `count` draws pick `row` of tables of three rows.
    void Force(int row, int count = 1) {
        // Row 0 queues 0.25 and row 1 queues 0.75, the middles of the two halves of [0, 1)
        // covering the two rows a draw can reach. Count repeats the value for bots that draw
        // several times per line, such as InsultBOT with four tables.
        for (int i = 0; i < count; ++i) h.world.random.Queue((row + 0.5) / 2.0);
    }
    // Ticks the second box of the pair and types the text that belongs to it.
    void SecondMode(BotId bot, std::string_view text) {
        // The state is read first so that calling this on a window already in second mode does not
        // click the box a second time.
        if (!W(bot).IsTicked(1)) h.P().ClickCheck(bot, 1);
        // Typing goes through the box's own filters (character limit, digits only), unlike
        // assigning text1->text directly.
        h.P().TypeText(bot, 0, text);
    }
    // Opens the window from the tray menu and presses START; the program reads its banner back.
    Posts Start(BotId bot) { return h.PressFromMenu(bot); }
    // Same press as Start: while a bot runs its button reads STOP, so the one call switches it
    // off.
    Posts Stop(BotId bot) { return h.PressFromMenu(bot); }
    Posts Say(std::string_view name, std::string_view text) {
        // Returns what the program posted in kRoom in answer to this one line.
        return h.SayAndCollect(kRoom, name, text);
    }
    // Runs one tick at a time until the program has posted, and returns how long the handler
    // that posted went on after its last post (a pause shows as time passed).
    std::int64_t TimeAfterLastPost(std::string_view name, std::string_view text) {
        // The player's line is spoken before the transcript is cleared, so only what the program
        // posts afterwards is timed.
        h.Say(kRoom, name, text);
        transcript.clear();
        // Each step runs at most one timer due within the next second, and the loop ends once a
        // post exists or no timer remains.
        while (h.world.zone.Posts().empty() && h.world.timers.RunNext(Now() + 1000)) {
        }
        // Returns -1 when nothing landed. Otherwise, for example, an echo landing at t whose
        // handler finishes at t + 50 gives 50.
        if (transcript.empty()) return -1;
        return Now() - transcript.back().at;
    }
    // Timer4 carries the minute tick that START arms for the command-driven bots.
    bool Timer4On() const { return h.world.timers.IsEnabled(TimerId::Timer4); }
    // The tray menu item is ticked while its bot runs and unticked after STOP.
    bool Checked(BotId bot) { return h.P().Main().ItemFor(bot)->checked; }
};

// One room per test; tests that loop over cases build a further ResponderRoom per case and leave
// this one alone.
struct ResponderBots : ::testing::Test {
    ResponderRoom room;
};

// --- Settings windows -------------------------------------------------------------------

TEST_F(ResponderBots, WindowsCarryTheirCaptionsTextsAndDefaultsAtLoad) {
    // Expected settings of the two check boxes and the text box; max_length counts characters and
    // label is the text shown beside the box.
    struct Pair {
        std::string first, second, text;
        int max_length;
        bool digits_only;
        std::string label;
    };
    struct Case {
        BotId bot;
        std::string caption;
        std::vector<std::string> headings, description;
        // std::nullopt for bots whose window has no check boxes and no text box.
        std::optional<Pair> pair;
    } cases[] = {
        {BotId::Greeting,
         "GreetingBOT",
         {"What is GreetingBOT?", "Settings", "Target Window"},
         {" GreetingBOT will respond to any new players entering the",
          "  the Target Window. You must have option: 'Show entry and",
          " exit notifications' checked in Zone Chat Settings."},
         Pair{"Random Greeting", "Custom Greeting", "Hello!", 235, false, ""}},
        {BotId::Echo,
         "EchoBOT",
         {"What is EchoBOT?", "Settings", "Target Window"},
         {" EchoBOT will copy the text posted by everyone or a single",
          " person in the Target Window. Note: Its easy to trip autogag",
          " while echoing everyone in a busy lobby."},
         Pair{"Echo EVERYONE", "Echo SINGLE PERSON", "MUD_LANTERNS", 235, false, ""}},
        {BotId::Joke,
         "JokeBOT",
         {"What is JokeBOT?"},
         {" JokeBOT will send a joke to the Target Window when the",
          " trigger ( !joke ) is detected or at a predetermined time ", " interval."},
         Pair{"Respond to Trigger ( !joke )", "Use Predetermined Interval", "60", 4, true,
              " Seconds"}},
        {BotId::Insult,
         "InsultBOT",
         {"What is InsultBOT?"},
         {" InsultBOT will respond to the trigger ( !insult NAME ) or insult",
          " a predefined person everytime they speak."},
         Pair{"Respond to Trigger ( !insult NAME )", "Insult a single person everytime they speak.",
              "MUD_LANTERNS", 235, false, ""}},
        {BotId::Yomomma,
         "Yo_mommaBOT",
         {"What is Yo_mommaBOT?"},
         {" Yo_mommaBOT will respond to the trigger ( !momma NAME ) or insult",
          " a predefined person everytime they speak."},
         Pair{"Respond to Trigger ( !momma NAME )", "Insult a single person everytime they speak.",
              "MUD_LANTERNS", 235, false, ""}},
        {BotId::Sex,
         "SexBOT",
         {"What is sexBOT?"},
         {" sexBOT will respond to the trigger ( !sex ) and generate a",
          " positive or negative sexual experience for requestor."},
         std::nullopt},
        {BotId::Fortune, "FortuneBOT", {"What is FortuneBOT?"}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const SettingsWindow& w = room.W(c.bot);
        EXPECT_TRUE(w.loaded);
        EXPECT_EQ(w.caption, c.caption);
        EXPECT_EQ(w.command1.caption, "START");
        EXPECT_EQ(w.headings, c.headings);
        // FortuneBOT's description is checked by its content rather than line by line.
        if (c.bot == BotId::Fortune) {
            // Its two lines are ours; they name the command and what it answers.
            ASSERT_EQ(w.description.size(), 2u);
            const std::string all = w.description[0] + w.description[1];
            EXPECT_NE(all.find("!fortune"), std::string::npos);
            EXPECT_NE(all.find("fortune for the requestor"), std::string::npos);
        } else {
            EXPECT_EQ(w.description, c.description);
        }
        // Every window offers room options with the first one selected at load.
        EXPECT_TRUE(w.has_room_options);
        EXPECT_EQ(w.selected_option, 0);
        // A window without the pair must have no boxes at all.
        if (!c.pair) {
            EXPECT_TRUE(w.checks.empty());
            EXPECT_FALSE(w.text1.has_value());
            continue;
        }
        ASSERT_EQ(w.checks.size(), 2u);
        EXPECT_EQ(w.checks[0].caption, c.pair->first);
        EXPECT_EQ(w.checks[1].caption, c.pair->second);
        // At load the first mode is ticked, so the text box, which belongs to the second mode,
        // starts disabled.
        EXPECT_TRUE(w.checks[0].ticked);
        EXPECT_FALSE(w.checks[1].ticked);
        ASSERT_TRUE(w.text1.has_value());
        EXPECT_EQ(w.text1->text, c.pair->text);
        EXPECT_EQ(w.text1->max_length, c.pair->max_length);
        EXPECT_EQ(w.text1->digits_only, c.pair->digits_only);
        EXPECT_EQ(w.text1->label, c.pair->label);
        EXPECT_FALSE(w.text1->enabled);
    }
}

// The boxes' limits count characters: 235 emoji fit the greeting box, and an accent stays with
// its letter.
TEST_F(ResponderBots, TextBoxLimitsCountCharacters) {
    // Ticking the second box enables the text box so it takes typing.
    room.h.P().ClickCheck(BotId::Greeting, 1);
    // 240 emoji typed, 235 kept: the limit counts emoji, not their 940 bytes.
    room.h.P().TypeText(BotId::Greeting, 0, Emoji(240));
    EXPECT_EQ(room.W(BotId::Greeting).text1->text, Emoji(235));
    std::string accented;
    // Each "e" plus combining acute is 1 + 2 = 3 bytes and one character, so 235 characters come
    // to 705 bytes and no accent is split from its letter.
    for (int i = 0; i < 240; ++i) accented += "e\u0301";
    room.h.P().TypeText(BotId::Greeting, 0, accented);
    EXPECT_EQ(room.W(BotId::Greeting).text1->text, accented.substr(0, 235 * 3));
    // A skin tone, a flag and a family of emoji joined by ZWJs are one character each.
    for (const std::string one : {"\U0001F44D\U0001F3FD", "\U0001F1EF\U0001F1F5",
                                  "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"}) {
        std::string typed;
        for (int i = 0; i < 240; ++i) typed += one;
        room.h.P().TypeText(BotId::Greeting, 0, typed);
        // The expected text is 235 whole clusters, that is 235 times the cluster's byte length.
        EXPECT_EQ(room.W(BotId::Greeting).text1->text, typed.substr(0, 235 * one.size())) << one;
    }
}

// Keys other than digits are refused, as the edit's digits style does; a paste is kept as
// pasted (one line, four characters) and START's rule judges it.
TEST_F(ResponderBots, JokeIntervalBoxTakesFourDigitsAtMost) {
    // The interval box is only filled in second mode.
    room.h.P().ClickCheck(BotId::Joke, 1);
    // Typed keys: non-digits are dropped before the four-character limit, so "12a4b" keeps "124"
    // and "12345" keeps "1234".
    for (auto [typed, kept] : {std::pair{"12a4b", "124"}, {"12345", "1234"}, {"x", ""}}) {
        room.h.P().TypeText(BotId::Joke, 0, typed);
        EXPECT_EQ(room.W(BotId::Joke).text1->text, kept) << typed;
    }
    // Pastes are not filtered: "9a8b7c" is cut to four characters "9a8b", and "7\r\n8" keeps only
    // its first line "7".
    for (auto [pasted, kept] :
         {std::pair{"9a8b7c", "9a8b"}, {"12345", "1234"}, {"7\r\n8", "7"}, {"12.5", "12.5"}}) {
        room.h.P().PasteText(BotId::Joke, 0, pasted);
        EXPECT_EQ(room.W(BotId::Joke).text1->text, kept) << pasted;
    }
    // The banner shows the text as it stands in the box; the number used is worked out apart from
    // it.
    EXPECT_EQ(room.Start(BotId::Joke),
              Posts{B("Parlo v1.0 -- JokeBOT: On -- 12.5 Second Intervals")});
    // 12.5 becomes 12, halves going to the even neighbour as 2.5 to 2 and 3.5 to 4 do in
    // JokeIntervalTextsOutOfRangeBecomeSixty.
    EXPECT_EQ(JokeIntervalSeconds(*room.h.P().FindBot(BotId::Joke)), 12);
}

// Uses its own harness so the tables can be seen before any window has been opened.
TEST(ResponderTables, JokeAndInsultTablesAreFilledOnceWhenTheWindowsLoad) {
    ProgramHarness h;
    h.Start();
    const Tables& t = h.P().ContentTables();
    EXPECT_TRUE(t.joke_questions.empty());
    EXPECT_TRUE(t.insult_articles.empty());
    // Opening SexBOT's window fills the joke and insult tables, so the filling is not tied to
    // those bots' own windows.
    h.Open(BotId::Sex);
    const std::size_t jokes = t.joke_questions.size();
    const std::size_t articles = t.insult_articles.size();
    EXPECT_GT(jokes, 0u);
    EXPECT_GT(articles, 0u);
    // Row i of the answers belongs to row i of the questions, so the two tables must stay the same
    // length.
    EXPECT_EQ(t.joke_answers.size(), jokes);
    // Opening again, and starting and stopping the bots, fills nothing twice.
    h.Open(BotId::Joke);
    // Each Press toggles JokeBOT, so the two presses start and then stop it.
    h.Press(BotId::Joke);
    h.Open(BotId::Joke);
    h.Press(BotId::Joke);
    h.Open(BotId::Insult);
    EXPECT_EQ(t.joke_questions.size(), jokes);
    EXPECT_EQ(t.joke_answers.size(), jokes);
    EXPECT_EQ(t.insult_articles.size(), articles);
}

// --- START and STOP ---------------------------------------------------------------------

TEST_F(ResponderBots, StartAndStopPostTheBannersAndSwitchTheWindowAndTimer) {
    // One START/STOP round per mode of each bot, with the banners and window changes expected for
    // it.
    struct Case {
        std::string name;
        BotId bot;
        std::string second_mode_text;  // empty: first box stays ticked
        std::string on, off;
        bool minute_tick;  // Timer4 enabled by START, disabled by STOP
        bool pair_locked;  // both boxes disabled while running
    } cases[] = {
        {"greeting random", BotId::Greeting, "", B("Parlo v1.0 - GreetingBOT: On"),
         B("Parlo v1.0 - GreetingBOT: Off "), false, false},
        {"greeting custom", BotId::Greeting, "Hi", B("Parlo v1.0 - GreetingBOT: On"),
         B("Parlo v1.0 - GreetingBOT: Off "), false, false},
        {"echo everyone", BotId::Echo, "", B("Parlo v1.0 - EchoBOT: On"),
         B("Parlo v1.0 - EchoBOT: Off "), false, false},
        {"echo single", BotId::Echo, "Bob", B("Parlo v1.0 -- EchoBOT: On -- Target: Bob"),
         B("Parlo v1.0 - EchoBOT: Off "), false, false},
        {"joke trigger", BotId::Joke, "", B("Parlo v1.0 -- JokeBOT: On -- Command: !joke"),
         B("Parlo v1.0 - JokeBOT: Off "), true, true},
        {"joke interval", BotId::Joke, "90", B("Parlo v1.0 -- JokeBOT: On -- 90 Second Intervals"),
         B("Parlo v1.0 - JokeBOT: Off "), false, true},
        {"insult trigger", BotId::Insult, "",
         B("Parlo v1.0 -- InsultBOT: On -- Command: !insult NAME"),
         B("Parlo v1.0 - InsultBOT: Off "), true, true},
        {"insult single", BotId::Insult, "Bob", B("Parlo v1.0 -- InsultBOT: On -- Target: Bob"),
         B("Parlo v1.0 - InsultBOT: Off "), false, true},
        {"momma trigger", BotId::Yomomma, "",
         B("Parlo v1.0 -- Yo_mommaBOT: On -- Command: !momma NAME"),
         B("Parlo v1.0 - Yo_mommaBOT: Off "), true, true},
        {"momma single", BotId::Yomomma, "Bob", B("Parlo v1.0 -- Yo_mommaBOT: On -- Target: Bob"),
         B("Parlo v1.0 - Yo_mommaBOT: Off "), false, true},
        {"sex", BotId::Sex, "", B("Parlo v1.0 -- SexBOT: On -- Command: !sex"),
         B("Parlo v1.0 - SexBOT: Off "), true, false},
        {"fortune", BotId::Fortune, "", B("Parlo v1.0 -- FortuneBOT: On -- Command: !fortune"),
         B("Parlo v1.0 - FortuneBOT: Off "), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh program per case, since a bot left running would make the next START refused.
        ResponderRoom r;
        const SettingsWindow& w = r.W(c.bot);
        r.h.Open(c.bot);
        if (!c.second_mode_text.empty()) r.SecondMode(c.bot, c.second_mode_text);
        // Recorded before START so that, after STOP, the text box can be expected enabled exactly
        // when the second mode is chosen.
        const bool second = w.IsTicked(1);

        EXPECT_EQ(r.Start(c.bot), Posts{c.on});
        EXPECT_EQ(w.command1.caption, "STOP");
        EXPECT_EQ(r.h.RunningBot(), c.bot);
        EXPECT_TRUE(r.h.P().Runs().AnyRunning());
        EXPECT_TRUE(r.Checked(c.bot));
        // The room option cannot be changed while a bot runs.
        EXPECT_FALSE(w.option_enabled[0]);
        EXPECT_EQ(r.Timer4On(), c.minute_tick);
        // Only the joke and insult-style bots lock their mode boxes; GreetingBOT's stay live,
        // which GreetingWelcomesEnteringPlayersOnly uses.
        for (const CheckBox& box : w.checks) EXPECT_EQ(box.enabled, !c.pair_locked);
        if (w.text1) {
            EXPECT_FALSE(w.text1->enabled);
        }
        // The running bot's own menu item is the way back to its window.
        r.h.Open(c.bot);
        EXPECT_TRUE(w.visible);

        // Another bot's minute tick survives every bot's STOP: each disarms only its own.
        r.h.P().Minutes().Arm(BotId::Fight);
        r.h.Press(c.bot);
        // Pressing STOP hides the window at once; the Off banner only lands after time runs.
        EXPECT_FALSE(w.visible);
        r.h.RunFor(1000);
        EXPECT_EQ(r.h.TakePosts(), Posts{c.off});
        EXPECT_EQ(w.command1.caption, "START");
        EXPECT_EQ(r.h.RunningBot(), BotId::None);
        EXPECT_FALSE(r.h.P().Runs().AnyRunning());
        EXPECT_FALSE(r.Checked(c.bot));
        EXPECT_TRUE(w.option_enabled[0]);
        EXPECT_FALSE(r.h.P().Minutes().Armed(c.bot));
        EXPECT_TRUE(r.h.P().Minutes().Armed(BotId::Fight));
        for (const CheckBox& box : w.checks) EXPECT_TRUE(box.enabled);
        if (w.text1) {
            // The text box comes back enabled only in the second mode, as at load.
            EXPECT_EQ(w.text1->enabled, second);
        }
    }
}

TEST_F(ResponderBots, BotsReadAndAnswerTheRoomKindChosenInTheWindow) {
    // The program joins FreeLobby as well, while kRoom stays open, so the posts show which of the
    // two rooms the bot chose.
    room.h.OpenRoom(RoomKind::FreeLobby);
    room.h.Open(BotId::Sex);
    room.h.P().SelectOption(BotId::Sex, kFreeLobbyOption);
    room.h.Press(BotId::Sex);
    room.h.RunFor(1000);
    // Two draws of row 0, encounter then partner, give "had breakfast in bed with a blender".
    room.Force(0, 2);
    room.h.Say(RoomKind::FreeLobby, "Bob", "!sex");
    room.h.RunFor(1000);
    // The running bot's menu item reopens its window, and the press there is STOP.
    room.h.Open(BotId::Sex);
    room.h.Press(BotId::Sex);
    using Post = sim::SimZoneClient::Post;
    EXPECT_EQ(room.h.TakePostsWithRooms(),
              (std::vector<Post>{
                  {RoomKind::FreeLobby, B("Parlo v1.0 -- SexBOT: On -- Command: !sex")},
                  {RoomKind::FreeLobby, "*** Bob just had breakfast in bed with a blender ***"},
                  {RoomKind::FreeLobby, B("Parlo v1.0 - SexBOT: Off ")}}));
}

// Each case types a text outside the accepted length; note the titles differ, "Error:" for the
// greeting and "Error" for names.
TEST_F(ResponderBots, RefusedStartsChangeNothingAndKeepTheWindowOpen) {
    struct Case {
        BotId bot;
        std::string text;  // typed into the second mode's box
        std::string title, message;
    } cases[] = {
        {BotId::Greeting, "H", "Error:", "Custom Greeting is too short."},
        {BotId::Greeting, "\u00E9", "Error:", "Custom Greeting is too short."},  // two bytes
        {BotId::Greeting, "e\u0301", "Error:", "Custom Greeting is too short."},
        {BotId::Echo, "\u0418\u0432", "Error", "Name is too short."},
        {BotId::Echo, "\U0001F600\U0001F600", "Error", "Name is too short."},
        {BotId::Echo, Emoji(16), "Error", "Name is too long."},
        {BotId::Greeting, "\U0001F1EF\U0001F1F5",
         "Error:", "Custom Greeting is too short."},  // a flag
        {BotId::Echo, "\U0001F468\u200D\U0001F469\u200D\U0001F466\U0001F44D\U0001F3FD", "Error",
         "Name is too short."},  // a family and a skin-toned thumb
        {BotId::Greeting, "", "Error:", "Custom Greeting is too short."},
        {BotId::Echo, "Al", "Error", "Name is too short."},
        {BotId::Echo, "ABCDEFGHIJKLMNOP", "Error", "Name is too long."},
        {BotId::Insult, "Al", "Error", "Name is too short."},
        {BotId::Insult, "ABCDEFGHIJKLMNOP", "Error", "Name is too long."},
        {BotId::Yomomma, "", "Error", "Name is too short."},
        {BotId::Yomomma, "ABCDEFGHIJKLMNOP", "Error", "Name is too long."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(room.W(c.bot).caption) + " '" + c.text + "'");
        // A fresh program per case, joined to FreeLobby with its posts dropped, so only this
        // START's effects are checked.
        ResponderRoom r;
        r.h.OpenRoom(RoomKind::FreeLobby);
        r.h.RunFor(1000);
        r.h.TakePosts();
        r.h.Open(c.bot);
        r.SecondMode(c.bot, c.text);
        // Choosing FreeLobby before the press shows, through LastRoom, whether the refused START
        // had already set the room.
        r.h.P().SelectOption(c.bot, kFreeLobbyOption);
        r.h.Press(c.bot);
        r.h.RunFor(1000);
        const SettingsWindow& w = r.W(c.bot);
        // Exactly one message box, carrying the title and the text of the refusal.
        EXPECT_EQ(r.Shell().messages, (std::vector<sim::SimShell::Message>{{c.title, c.message}}));
        EXPECT_TRUE(r.h.TakePosts().empty());
        EXPECT_TRUE(w.visible);
        EXPECT_EQ(w.command1.caption, "START");
        EXPECT_EQ(r.h.RunningBot(), BotId::None);
        EXPECT_FALSE(r.h.P().Runs().AnyRunning());
        EXPECT_FALSE(r.Checked(c.bot));
        EXPECT_FALSE(r.Timer4On());
        EXPECT_TRUE(w.option_enabled[0]);
        // Nothing is locked after a refusal, and the text box stays enabled since the second mode
        // is still ticked.
        EXPECT_TRUE(w.checks[0].enabled && w.checks[1].enabled && w.text1->enabled);
        // Only the insult-style bots set the room before they look at the name.
        const bool room_moved = c.bot == BotId::Insult || c.bot == BotId::Yomomma;
        EXPECT_EQ(r.h.P().Runs().LastRoom(),
                  room_moved ? RoomKind::FreeLobby : RoomKind::CdRomLobby);
    }
}

// The smallest and largest accepted lengths: two characters for a greeting, three and fifteen for
// a name.
TEST_F(ResponderBots, NamesOfThreeAndFifteenCharactersAndTwoCharacterGreetingsStart) {
    struct Case {
        BotId bot;
        std::string text;
    } cases[] = {
        {BotId::Greeting, "Hi"},
        {BotId::Greeting, "\u0418\u0432"},
        {BotId::Echo, "Abe"},
        {BotId::Echo, "\u5C71\u7530\u592A"},
        {BotId::Echo, Emoji(15)},
        {BotId::Echo, "Jose\u0301"},
        {BotId::Insult, "\u0396\u03C9\u03AE"},
        {BotId::Echo, "ABCDEFGHIJKLMNO"},
        {BotId::Insult, "Abe"},
        {BotId::Insult, "ABCDEFGHIJKLMNO"},
        {BotId::Yomomma, "Abe"},
        {BotId::Yomomma, "ABCDEFGHIJKLMNO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ResponderRoom r;
        r.h.Open(c.bot);
        r.SecondMode(c.bot, c.text);
        // Exactly one post, the On banner, and no message box.
        EXPECT_EQ(r.Start(c.bot).size(), 1u);
        EXPECT_TRUE(r.Shell().messages.empty());
        EXPECT_EQ(r.h.RunningBot(), c.bot);
    }
}

TEST_F(ResponderBots, WhileAnotherBotRunsStartOnlyBeepsBeforeAnyCheck) {
    // SexBOT runs in kRoom; the insult window is then set up with a name that START alone would
    // refuse.
    room.Start(BotId::Sex);
    room.h.P().ClickCheck(BotId::Insult, 1);
    room.h.P().TypeText(BotId::Insult, 0, "Al");  // would be refused as too short
    room.h.P().SelectOption(BotId::Insult, kFreeLobbyOption);
    // Two presses of START while another bot runs.
    room.h.Press(BotId::Insult);
    room.h.Press(BotId::Insult);
    // Each press beeps, but the busy notice is shown once, and the name is never judged since no
    // length message appears.
    EXPECT_EQ(room.Shell().beeps, 2);
    ASSERT_EQ(room.Shell().messages.size(), 1u);  // the busy notice, once
    EXPECT_EQ(room.Shell().messages[0].text.substr(0, 39),
              "Cannot run multiple Parlo at same time.");
    EXPECT_EQ(room.h.RunningBot(), BotId::Sex);
    // SexBOT's room is not moved to FreeLobby, though InsultBOT's window chose it.
    EXPECT_EQ(room.h.P().Runs().RoomOf(BotId::Sex), kRoom);
    EXPECT_EQ(room.W(BotId::Insult).command1.caption, "START");
    room.h.RunFor(1000);
    // Neither banner nor refusal posts anything.
    EXPECT_TRUE(room.h.TakePosts().empty());
}

// --- GreetingBOT ------------------------------------------------------------------------

TEST_F(ResponderBots, GreetingWelcomesEnteringPlayersOnly) {
    room.Start(BotId::Greeting);
    // Row 1 gives "Long time no see!", posted as the player's name, a comma and the greeting.
    room.Force(1);
    room.h.world.zone.Enters(kRoom, "Bob");
    room.h.RunFor(1000);
    EXPECT_EQ(room.h.TakePosts(), Posts{"Bob, Long time no see!"});
    // Ordinary lines, and the greeting read back, are not join lines.
    EXPECT_TRUE(room.Say("Carl", "hello").empty());
    EXPECT_TRUE(room.Say("Carl", ">>>welcome<<<").empty());

    // The boxes stay live while it runs: the custom greeting takes over at the next join.
    room.h.Open(BotId::Greeting);
    // Changed while running; the next join takes the custom text without drawing a row.
    room.SecondMode(BotId::Greeting, "Welcome aboard!");
    room.h.world.zone.Enters(kRoom, "Dora");
    room.h.RunFor(1000);
    EXPECT_EQ(room.h.TakePosts(), Posts{"Dora, Welcome aboard!"});
    // No forced draw is left behind once both joins are answered.
    EXPECT_EQ(room.h.world.random.QueuedCount(), 0u);
}

TEST_F(ResponderBots, GreetingWelcomesPlayersOfEveryScriptByTheirName) {
    room.Start(BotId::Greeting);
    // One forced row per name, so each greeting is the name in its own script followed by row 1.
    for (const auto& sample : testing::ScriptSamples()) {
        room.Force(1);
        room.h.world.zone.Enters(kRoom, sample.name);
        room.h.RunFor(1000);
        EXPECT_EQ(room.h.TakePosts(), Posts{sample.name + ", Long time no see!"}) << sample.script;
    }
}

TEST_F(ResponderBots, GreetingFromAnEmptyTableIsSkipped) {
    // With no greeting rows the join is skipped and the bot keeps running.
    room.T().greetings.clear();
    room.Start(BotId::Greeting);
    room.h.world.zone.Enters(kRoom, "Bob");
    room.h.RunFor(1000);
    EXPECT_TRUE(room.h.TakePosts().empty());
    EXPECT_EQ(room.h.RunningBot(), BotId::Greeting);
}

// --- EchoBOT ----------------------------------------------------------------------------

// The classic echo of its own echo; with pacing on, Parlo's own lines reach no bot.
TEST_F(ResponderBots, EchoEveryoneEchoesItsOwnEchoOnceButNeverItsOnBanner) {
    // With pacing off the program's own posts reach the bots as room lines.
    room.h.P().Choices().pacing = false;
    // The On banner is posted before EchoBOT starts reading, so it is not echoed.
    EXPECT_EQ(room.Start(BotId::Echo), Posts{B("Parlo v1.0 - EchoBOT: On")});
    room.transcript.clear();
    // The tilde becomes a blank in the post, and the echo is echoed once more but no further.
    EXPECT_EQ(room.Say("Bob", "Hello~World"), (Posts{"Hello World", "Hello World"}));
    std::vector<std::string> lines;
    for (const Landed& l : room.transcript) lines.push_back(l.line);
    // The transcript shows the player's line followed by the two posts as the program's own.
    EXPECT_EQ(lines, (Posts{"Bob> Hello~World", "Me> Hello World", "Me> Hello World"}));
}

TEST_F(ResponderBots, EchoSinglePersonMatchesTheNameInAnyCase) {
    room.h.Open(BotId::Echo);
    // The target name is matched without regard to case, but only as the whole name.
    room.SecondMode(BotId::Echo, "bob");
    room.Start(BotId::Echo);
    struct Case {
        std::string speaker, text;
        Posts echoed;
    } cases[] = {
        {"Bob", "Hi There", {"Hi There"}},
        {"BOB", "again", {"again"}},
        {"Bobby", "not me", {}},
        {"Carl", "nor me", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(room.Say(c.speaker, c.text), c.echoed) << c.speaker;
}

// A name without a letter of code page 1252 is still that one name.
TEST_F(ResponderBots, EchoSinglePersonMatchesANameOfAnyScript) {
    room.h.Open(BotId::Echo);
    // A Cyrillic target, matched in any case; another four-letter name and a longer one are not
    // this name.
    room.SecondMode(BotId::Echo, "\u0418\u0432\u0430\u043D");
    room.Start(BotId::Echo);
    struct Case {
        std::string speaker, text;
        Posts echoed;
    } cases[] = {
        {"\u0418\u0412\u0410\u041D",
         "\u041F\u0440\u0438\u0432\u0435\u0442",
         {"\u041F\u0440\u0438\u0432\u0435\u0442"}},
        {"\u0438\u0432\u0430\u043D", "\u6771\u4EAC \U0001F600", {"\u6771\u4EAC \U0001F600"}},
        {"\u041E\u043B\u0435\u0433", "four letters too", {}},
        {"\u0396\u03C9\u03AE\u03C2", "another script", {}},
        {"\u0418\u0432\u0430\u043D\u0430", "longer", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(room.Say(c.speaker, c.text), c.echoed) << c.speaker;
}

TEST_F(ResponderBots, EchoSinglePersonBannerIsEchoedOnlyForTheUsersOwnName) {
    room.h.P().Choices().pacing = false;  // the classic echo of our own line
    // The user's own name, differing from the target only in case.
    room.h.world.zone.SetUserName("MeMyself");
    room.h.Open(BotId::Echo);
    room.SecondMode(BotId::Echo, "memyself");
    const std::string on = B("Parlo v1.0 -- EchoBOT: On -- Target: memyself");
    // The On banner names the target and lands as the user's line, so it is echoed once.
    EXPECT_EQ(room.Start(BotId::Echo), (Posts{on, on}));
}

TEST_F(ResponderBots, PausesFollowEchoesJokeQuestionsAndSexAnswers) {
    // The classic pauses, with starts and stops closer together than pacing lets banners out.
    room.h.P().Choices().pacing = false;
    room.Start(BotId::Echo);
    // The echo handler goes on 50 ms after its post.
    EXPECT_EQ(room.TimeAfterLastPost("Bob", "hi"), 50);
    room.Stop(BotId::Echo);

    room.Start(BotId::Sex);
    // SexBOT's answer is likewise followed by 50 ms.
    EXPECT_EQ(room.TimeAfterLastPost("Bob", "!sex"), 50);
    room.Stop(BotId::Sex);

    room.Start(BotId::Joke);
    room.h.Say(kRoom, "Bob", "!joke");
    room.transcript.clear();
    room.h.RunFor(200);
    ASSERT_GE(room.transcript.size(), 2u);
    // The answer lands 50 ms after the question.
    EXPECT_EQ(room.transcript[1].at - room.transcript[0].at, 50);
}

// --- JokeBOT ----------------------------------------------------------------------------

TEST_F(ResponderBots, JokeAnswersTheWholeLineInAnyCaseWithTheMatchingAnswer) {
    // The command must be the whole line, matched in any case.
    room.Start(BotId::Joke);
    struct Case {
        std::string text;
        int row;  // -1: not answered
    } cases[] = {
        {"!joke", 1},         {"!JOKE", 0}, {"!Joke", 1},
        {"!joke please", -1}, {"joke", -1}, {" !joke", -1},
    };
    const Tables& t = room.T();
    for (const Case& c : cases) {
        Posts expected;
        if (c.row >= 0) {
            // Each answered line draws one row, used for both the question and its answer.
            room.Force(c.row);
            const auto row = static_cast<std::size_t>(c.row);
            expected = {t.joke_questions[row], t.joke_answers[row]};
        }
        EXPECT_EQ(room.Say("Bob", c.text), expected) << c.text;
        // Each forced draw is consumed, so every answered line drew exactly once.
        EXPECT_EQ(room.h.world.random.QueuedCount(), 0u) << c.text;
    }
}

// Texts put into the box as pasted; a value outside 1 to 999 is replaced by 60 in the box and in
// the banner, and no message box is shown.
TEST_F(ResponderBots, JokeIntervalTextsOutOfRangeBecomeSixty) {
    struct Case {
        std::string text;  // put into the box as a paste would
        std::string kept;
        std::int16_t interval;
    } cases[] = {
        {"5", "5", 5},       {"1", "1", 1},        {"999", "999", 999}, {"0", "60", 60},
        {"1000", "60", 60},  {"", "60", 60},       {"abc", "60", 60},   {"0.9", "60", 60},
        {"1.5", "1.5", 2},   {"2.5", "2.5", 2},    {"3.5", "3.5", 4},   {"998.7", "998.7", 999},
        {"999.2", "60", 60}, {" 42 ", " 42 ", 42}, {"-5", "60", 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        ResponderRoom r;
        r.h.Open(BotId::Joke);
        r.h.P().ClickCheck(BotId::Joke, 1);
        // Assigned directly, past the typing filter, as a paste would leave it.
        r.W(BotId::Joke).text1->text = c.text;
        EXPECT_EQ(r.Start(BotId::Joke),
                  Posts{B("Parlo v1.0 -- JokeBOT: On -- " + c.kept + " Second Intervals")});
        EXPECT_EQ(r.W(BotId::Joke).text1->text, c.kept);
        // "0.9" and "999.2" fall outside the range while "1.5" and "998.7" round into it, so the
        // range is judged on the text's value before rounding.
        EXPECT_EQ(JokeIntervalSeconds(*r.h.P().FindBot(BotId::Joke)), c.interval);
        EXPECT_TRUE(r.Shell().messages.empty());
    }
}

// Starts JokeBOT in interval mode; returns when the first joke is due.
std::int64_t StartIntervalJokes(ResponderRoom& r, std::string_view seconds) {
    // Requires that no bot runs, since the press would otherwise be refused.
    r.h.Open(BotId::Joke);
    r.SecondMode(BotId::Joke, seconds);
    r.h.Press(BotId::Joke);
    r.h.TakePosts();
    r.transcript.clear();
    // Timer2 drives the interval count; its next due time anchors the times expected below.
    return r.h.world.timers.NextDue(TimerId::Timer2);
}

std::vector<std::int64_t> QuestionTimes(const ResponderRoom& r) {
    std::vector<std::int64_t> at;
    for (const Landed& l : r.transcript) {
        // The program's own questions, since every question row begins "Q: ".
        if (l.line.starts_with("Me> Q: ")) at.push_back(l.at);
    }
    return at;
}

TEST_F(ResponderBots, IntervalJokesComeEveryNPlusOneSecondsAndIgnoreTheCommand) {
    // Interval 5: the first joke lands at the fifth tick and the next ones six seconds apart.
    const std::int64_t first_tick = StartIntervalJokes(room, "5");
    room.h.RunFor(3500);
    // In interval mode the command is not answered.
    EXPECT_TRUE(room.Say("Bob", "!joke").empty());
    // Runs up to the third question: first_tick + 5000 and two more gaps of 6000 each.
    room.h.RunFor(first_tick + 5000 + 12000 - room.Now());
    EXPECT_EQ(QuestionTimes(room), (std::vector<std::int64_t>{first_tick + 5000, first_tick + 11000,
                                                              first_tick + 17000}));
    // Each question is followed by the answer from its own row.
    for (std::size_t i = 0; i + 1 < room.transcript.size(); ++i) {
        const std::string& line = room.transcript[i].line;
        if (!line.starts_with("Me> Q: ")) continue;
        const Tables& t = room.T();
        const auto row =
            std::find(t.joke_questions.begin(), t.joke_questions.end(), line.substr(4)) -
            t.joke_questions.begin();
        EXPECT_EQ(room.transcript[i + 1].line,
                  "Me> " + t.joke_answers[static_cast<std::size_t>(row)]);
    }
    // Interval mode leaves the minute tick off, as the START cases show.
    EXPECT_FALSE(room.Timer4On());
}

TEST_F(ResponderBots, AnUnusableIntervalTellsAJokeEverySixtyOneSeconds) {
    // "0" becomes 60, so the first joke comes at 60 seconds and the next 61 seconds later.
    const std::int64_t first_tick = StartIntervalJokes(room, "0");
    room.h.RunFor(first_tick + 60000 + 61000 - room.Now());
    EXPECT_EQ(QuestionTimes(room),
              (std::vector<std::int64_t>{first_tick + 60000, first_tick + 121000}));
}

TEST_F(ResponderBots, IntervalCountRunsWhileStoppedAndStartDoesNotResetIt) {
    const std::int64_t first_tick = StartIntervalJokes(room, "5");
    room.h.RunFor(first_tick + 5000 - room.Now());
    ASSERT_EQ(QuestionTimes(room).size(), 1u);  // the count is back at 0
    room.h.RunFor(2000);                        // 2
    room.Stop(BotId::Joke);                     // runs to 3
    room.h.RunFor(1000);                        // 4, no joke told while stopped
    room.transcript.clear();
    // The count was left at 4, so the restarted bot tells its first joke one second later rather
    // than five.
    const std::int64_t restart = StartIntervalJokes(room, "5");
    room.h.RunFor(10000);
    EXPECT_EQ(QuestionTimes(room), (std::vector<std::int64_t>{restart + 1000, restart + 7000}));

    // After STOP the count passes the interval again and again, and nothing is told.
    room.Stop(BotId::Joke);
    room.transcript.clear();
    room.h.RunFor(20000);
    EXPECT_TRUE(QuestionTimes(room).empty());
}

// --- InsultBOT and Yo_mommaBOT ----------------------------------------------------------

struct NamedBot {
    // Bot under test and its trigger word.
    BotId bot;
    std::string command;
    int draws;                                              // rows drawn for every dispatched line
    // Builds the expected post from the victim string exactly as cut from the line, blank
    // included.
    std::function<std::string(const std::string&)> answer;  // for rows 0 of every table
};

// Row 0 of every table: InsultBOT joins its four tables' words after the victim, Yo_mommaBOT uses
// its one table.
std::vector<NamedBot> NamedBots() {
    return {
        {BotId::Insult, "!insult", 4,
         [](const std::string& v) { return v + ": You are a boring bag of soggy garbage."; }},
        {BotId::Yomomma, "!momma", 1,
         [](const std::string& v) {
             return v + ": Yo mama's so fat, her picture takes two frames. ";
         }},
    };
}

std::string Upper(std::string s) {
    // Per byte through unsigned char, so only ASCII letters change; the commands here are ASCII.
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// The victim is all text after the command, blank included, and must be three to fifteen
// characters, so " Al" passes while " A" does not.
TEST_F(ResponderBots, TriggerNamesAVictimOfThreeToFifteenCharactersInTheTypedCase) {
    for (const NamedBot& n : NamedBots()) {
        SCOPED_TRACE(n.command);
        ResponderRoom r;
        r.Start(n.bot);
        const std::string c = n.command;
        struct Case {
            std::string text;
            std::optional<std::string> victim;
        } cases[] = {
            {c + " Al", " Al"},
            {c + " A", std::nullopt},
            {c + " NOPQRSTUVWXYZa", " NOPQRSTUVWXYZa"},  // 15 with its blank
            {c + " NOPQRSTUVWXYZab", std::nullopt},      // 16
            {c + " Bob", " Bob"},
            {c + "Bob", "Bob"},
            {c + "s Bob", "s Bob"},
            {Upper(c) + " Bob", std::nullopt},
            {"!Momma Bob", std::nullopt},
            {"hello " + c + " Bob", std::nullopt},
            {c + " b~o", " b o"},
        };
        for (const Case& k : cases) {
            // The same rows are queued whether or not the line is expected to be answered.
            r.Force(0, n.draws);
            const Posts expected = k.victim ? Posts{n.answer(*k.victim)} : Posts{};
            EXPECT_EQ(r.Say("Carl", k.text), expected) << k.text;
            // The rows are drawn for every line, answered or not.
            EXPECT_EQ(r.h.world.random.QueuedCount(), 0u) << k.text;
        }
    }
}

// The target is matched by whole name in any case, and the reply uses the speaker's own spelling.
TEST_F(ResponderBots, SinglePersonModeAnswersEveryLineOfThatPlayerWhateverItSays) {
    for (const NamedBot& n : NamedBots()) {
        SCOPED_TRACE(n.command);
        ResponderRoom r;
        r.h.Open(n.bot);
        r.SecondMode(n.bot, "Bob");
        r.Start(n.bot);
        struct Case {
            std::string speaker, text;
            bool answered;
        } cases[] = {
            {"bob", "hi", true},
            {"BOB", "hi", true},
            {"Bobby", "hi", false},
            {"Carl", n.command + " Bob", false},
            {"Bob", n.command + " Carl", true},
        };
        for (const Case& k : cases) {
            r.Force(0, n.draws);
            const Posts expected = k.answered ? Posts{n.answer(k.speaker)} : Posts{};
            EXPECT_EQ(r.Say(k.speaker, k.text), expected) << k.speaker << ": " << k.text;
            EXPECT_EQ(r.h.world.random.QueuedCount(), 0u);
        }
    }
}

TEST_F(ResponderBots, DrawsOfUnansweredLinesMoveTheRowsOfTheNextAnswer) {
    room.Start(BotId::Insult);
    // Four rows for the line that is ignored, four for the command.
    room.Force(1, 4);
    room.Force(0, 4);
    room.h.Say(kRoom, "Carl", "just chatting");
    room.h.RunFor(200);
    room.h.Say(kRoom, "Carl", "!insult Bob");
    room.h.RunFor(200);
    // Row 0 in every table shows the first four draws went to the ignored line.
    EXPECT_EQ(room.h.TakePosts(), Posts{" Bob: You are a boring bag of soggy garbage."});
}

// --- FortuneBOT and SexBOT --------------------------------------------------------------

TEST_F(ResponderBots, FortuneAndSexAnswerTheWholeCommandByTheSpeakersName) {
    // The whole line is the command in any case, and the answer is prefixed with the speaker's
    // name as it was written.
    struct Case {
        BotId bot;
        std::string speaker, text;
        Posts answer;
    } cases[] = {
        {BotId::Fortune, "Bob", "!fortune", {"Bob: Your luck is about to change."}},
        {BotId::Fortune, "bOB", "!FORTUNE", {"bOB: Your luck is about to change."}},
        {BotId::Fortune, "Bob", "!fortune please", {}},
        {BotId::Fortune, "Bob", "fortune", {}},
        {BotId::Sex, "Bob", "!sex", {"*** Bob just had breakfast in bed with a blender ***"}},
        {BotId::Sex, "BoB", "!Sex", {"*** BoB just had breakfast in bed with a blender ***"}},
        {BotId::Sex, "Bob", "!sex Bob", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh program per case so one case's draws cannot spill into the next.
        ResponderRoom r;
        r.Start(c.bot);
        // Two draws of row 0, enough for SexBOT's encounter and partner.
        r.Force(0, 2);
        EXPECT_EQ(r.Say(c.speaker, c.text), c.answer);
    }
}

TEST_F(ResponderBots, SexDrawsEncounterAndPartnerIndependently) {
    room.Start(BotId::Sex);
    // The first draw picks the encounter and the second the partner.
    room.Force(1);
    room.Force(0);
    EXPECT_EQ(room.Say("Bob", "!sex"), Posts{"*** Bob just went dancing with a blender ***"});
}

// --- Draws ------------------------------------------------------------------------------

// Every draw forced to the top of [0, 1): the row before the last comes out, never the last.
TEST_F(ResponderBots, TheLastRowOfATableIsNeverDrawn) {
    struct Case {
        BotId bot;
        std::string text;  // empty: Bob enters the room
        Posts answer;
    } cases[] = {
        {BotId::Greeting, "", {"Bob, Long time no see!"}},
        {BotId::Joke,
         "!joke",
         {"Q: Why did the chicken cross the road?", "A: To get to the other side."}},
        {BotId::Insult, "!insult Al", {" Al: You are an annoying pile of stale compost."}},
        {BotId::Insult,
         "!insult \u0418\u0432\u0430\u043D",
         {" \u0418\u0432\u0430\u043D: You are an annoying pile of stale compost."}},
        {BotId::Insult, "!insult \U0001F600", {}},  // a blank and one character: too short
        {BotId::Yomomma, "!momma Al", {" Al: Yo mama's so stupid, she failed a survey. "}},
        {BotId::Fortune, "!fortune", {"Bob: You will learn something new today."}},
        {BotId::Sex, "!sex", {"*** Bob just went dancing with a cow ***"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(room.W(c.bot).caption);
        ResponderRoom r;
        r.Start(c.bot);
        // Four top-end draws cover InsultBOT's four tables; bots drawing fewer leave the rest
        // queued in their own fresh room.
        for (int i = 0; i < 4; ++i) r.h.world.random.Queue(0.999999);
        if (c.text.empty()) {
            r.h.world.zone.Enters(kRoom, "Bob");
        } else {
            r.h.Say(kRoom, "Bob", c.text);
        }
        // Long enough for each answer, the joke's two lines included.
        r.h.RunFor(100);
        EXPECT_EQ(r.h.TakePosts(), c.answer);
    }
}

// With no repeats chosen, the same value draws the other reachable row the second time, and
// then a new round begins; what a line drew but did not post stays in the round.
TEST_F(ResponderBots, NoRepeatsGivesEachRowOnceARound) {
    struct Case {
        BotId bot;
        std::string text;  // empty: Bob enters the room
        Posts first, second;
    } cases[] = {
        {BotId::Greeting, "", {"Bob, Long time no see!"}, {"Bob, Hola!"}},
        {BotId::Joke,
         "!joke",
         {"Q: Why did the chicken cross the road?", "A: To get to the other side."},
         {"Q: What did the fish say when he hit a concrete wall?", "A: Dam."}},
        {BotId::Insult,
         "!insult Al",
         {" Al: You are an annoying pile of stale compost."},
         {" Al: You are a boring bag of soggy garbage."}},
        {BotId::Yomomma,
         "!momma Al",
         {" Al: Yo mama's so stupid, she failed a survey. "},
         {" Al: Yo mama's so fat, her picture takes two frames. "}},
        {BotId::Fortune,
         "!fortune",
         {"Bob: You will learn something new today."},
         {"Bob: Your luck is about to change."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(room.W(c.bot).caption);
        ResponderRoom r;
        // Set before START so every draw of the run follows it.
        r.h.P().Choices().no_repeats = true;
        r.Start(c.bot);
        auto ask = [&r, &c](std::string_view text) {
            // Four top-end values each time, as in the test above.
            for (int i = 0; i < 4; ++i) r.h.world.random.Queue(0.999999);
            if (text.empty()) {
                // For the greeting, an entry stands in for a command.
                r.h.world.zone.Enters(kRoom, "Bob");
            } else {
                r.h.Say(kRoom, "Bob", text);
            }
            // Generous time so pacing lets every answer out before the posts are taken.
            r.h.RunFor(20000);
            return r.h.TakePosts();
        };
        // These two draw rows even for lines they ignore, so a plain line is spoken first and the
        // asks after it are checked against the rows that leaves.
        if (c.bot == BotId::Insult || c.bot == BotId::Yomomma) {
            EXPECT_EQ(ask("just chatting"), Posts{});
        }
        // For the greeting: row 1 first, then row 0, which is the only one left, then row 1 again
        // as a new round begins.
        EXPECT_EQ(ask(c.text), c.first);
        EXPECT_EQ(ask(c.text), c.second);
        EXPECT_EQ(ask(c.text), c.first);
    }
}

TEST_F(ResponderBots, EmptyTablesAnswerNothingAndBreakNothing) {
    struct Case {
        BotId bot;
        std::string text;
    } cases[] = {{BotId::Joke, "!joke"},
                 {BotId::Insult, "!insult Bob"},
                 {BotId::Yomomma, "!momma Bob"},
                 {BotId::Fortune, "!fortune"},
                 {BotId::Sex, "!sex"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ResponderRoom r;
        // Every table emptied at once, including the ones the bot draws from.
        r.T() = Tables{};
        r.Start(c.bot);
        // No answer, and the bot keeps running.
        EXPECT_TRUE(r.Say("Bob", c.text).empty());
        EXPECT_EQ(r.h.RunningBot(), c.bot);
    }
}

// --- Announcements ----------------------------------------------------------------------

TEST_F(ResponderBots, RunningAnnouncementComesOnTheFifthMinuteTick) {
    struct Case {
        std::string name;
        BotId bot;
        std::string second_mode_text;
        std::string announcement;  // empty: none, though the minute tick runs
    } cases[] = {
        {"sex", BotId::Sex, "", B("Parlo v1.0 -- SexBOT: Running -- Command: !sex")},
        {"fortune", BotId::Fortune, "",
         B("Parlo v1.0 -- FortuneBOT: Running -- Command: !fortune")},
        {"joke", BotId::Joke, "", B("Parlo v1.0 -- JokeBOT: Running -- Command: !joke")},
        {"insult", BotId::Insult, "",
         B("Parlo v1.0 -- InsultBOT: Running -- Command: !insult NAME")},
        {"momma", BotId::Yomomma, "",
         B("Parlo v1.0 -- Yo_mommaBOT: Running -- Command: !momma NAME")},
        {"insult single", BotId::Insult, "Bob", ""},
        {"momma single", BotId::Yomomma, "Bob", ""},
        {"greeting", BotId::Greeting, "", ""},
        {"echo", BotId::Echo, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResponderRoom r;
        r.h.Open(c.bot);
        if (!c.second_mode_text.empty()) r.SecondMode(c.bot, c.second_mode_text);
        // A minute tick left running by an earlier game bot has a rhythm of its own.
        r.h.P().Minutes().Arm(BotId::Fight);
        r.h.RunFor(20000);
        // Read before START, since the started bot's first tick comes one minute after it.
        const std::int64_t first = r.Now() + 60000;
        r.Start(c.bot);
        // START begins the bot's own count at zero.
        ASSERT_EQ(r.h.P().Minutes().Count(c.bot), 0);
        // Runs through the fourth tick of the started bot.
        r.h.RunFor(first + 3 * 60000 - r.Now());
        EXPECT_TRUE(r.h.TakePosts().empty()) << "ticks 1 to 4";
        // The next minute brings the fifth tick.
        r.h.RunFor(60000);
        const Posts fifth = r.h.TakePosts();
        EXPECT_EQ(fifth, c.announcement.empty() ? Posts{} : Posts{c.announcement});
        r.h.RunFor(5 * 60000);
        // Five minutes later the tenth tick repeats exactly what the fifth one posted, nothing
        // included.
        EXPECT_EQ(r.h.TakePosts(), fifth) << "tick 10";
    }
}

}  // namespace
}  // namespace parlo
