/*
 * Tests the poll loop that reads the newest chat line of each open room and hands each new line to
 * the running bot. The harness is given a factory that builds three RecordingBots in place of the
 * real bots: an Echo bot that sees the typed case, a Fight bot that gets lower-cased text, and a
 * ZmEcho bot that relays zone messages. Each bot records the lines, rooms and polls it receives.
 * Before each test the fixture starts the program and selects FreeLobby. Tests then advance the
 * simulated clock with RunFor and check the timer intervals, the bots' records and the per-room
 * records in State().
 */
#include <gtest/gtest.h>

#include "program_harness.h"
#include "scripts.h"

namespace parlo {
namespace {

using testing::ProgramHarness;

// A bot that records what the dispatch hands it.
class RecordingBot final : public Bot {
public:
    // typed_case is returned by SeesTypedCase, so the dispatch chooses between the original case
    // and lower-cased text for this bot.
    RecordingBot(Program& program, BotId id, bool typed_case)
        : Bot(program), id_(id), typed_case_(typed_case) {}
    BotId Id() const override { return id_; }
    std::string_view MenuCaption() const override { return "RecorderBOT"; }
    bool SeesTypedCase() const override { return typed_case_; }
    void OnCommand1() override {}
    // speaker and text are stored as the dispatch hands them, after normalisation, and rooms grows
    // in step so that rooms[i] belongs to lines[i].
    void OnChat(std::string& text, std::string& speaker, RoomKind room) override {
        lines.push_back(ChatLine{speaker, text});
        rooms.push_back(room);
    }
    // Only the bot built with ZmEcho counts as a relay bot, so only its OnPoll is expected to run
    // in the relay test.
    bool RelaysZoneMessages() const override { return id_ == BotId::ZmEcho; }
    void OnPoll() override { ++polls; }

    std::vector<ChatLine> lines;
    std::vector<RoomKind> rooms;
    int polls = 0;

private:
    BotId id_;
    bool typed_case_;
};

// The raw pointers are declared before h, so their nullptr initialisers run first and cannot
// overwrite what the factory stores, whenever h calls it.
struct PollTest : ::testing::Test {
    RecordingBot* typed = nullptr;
    RecordingBot* lower = nullptr;
    RecordingBot* relay = nullptr;
    ProgramHarness h{[this](Program& p) {
        BotList bots;
        auto a = std::make_unique<RecordingBot>(p, BotId::Echo, true);
        auto b = std::make_unique<RecordingBot>(p, BotId::Fight, false);
        auto c = std::make_unique<RecordingBot>(p, BotId::ZmEcho, false);
        // The pointers are taken before ownership moves into the BotList, and they stay valid only
        // as long as the program inside h keeps the bots.
        typed = a.get();
        lower = b.get();
        relay = c.get();
        bots.push_back(std::move(a));
        bots.push_back(std::move(b));
        bots.push_back(std::move(c));
        return bots;
    }};

    void SetUp() override {
        h.Start();
        h.SetRoom(RoomKind::FreeLobby);
    }
    // Opens a room and lets the poll find it (it polls once a second while no client runs).
    void Open(RoomKind kind) {
        h.OpenRoom(kind);
        h.RunFor(1000);
        h.TakePosts();
    }
};

// The poll timer runs at 1000 ms while no room window exists and switches to 100 ms once one is
// found. It returns to 1000 ms within 200 ms after the room closes.
TEST_F(PollTest, PollsEverySecondUntilTheClientAppearsThenEvery100ms) {
    h.RunFor(1000);
    EXPECT_EQ(h.world.timers.Interval(TimerId::Timer1), 1000);
    h.OpenRoom(RoomKind::FreeLobby);
    h.RunFor(1000);
    EXPECT_EQ(h.world.timers.Interval(TimerId::Timer1), 100);
    h.world.zone.CloseRoom(RoomKind::FreeLobby);
    h.RunFor(200);
    EXPECT_EQ(h.world.timers.Interval(TimerId::Timer1), 1000);
}

// A gameroom with no lobby open is enough to switch the timer to 100 ms.
TEST_F(PollTest, AGameroomAloneCountsAsPresentThroughTheClientWindow) {
    h.OpenRoom(RoomKind::FreeGameroom);
    h.RunFor(1000);
    EXPECT_EQ(h.world.timers.Interval(TimerId::Timer1), 100);
}

// A line read while no bot runs still updates last_line[1], the FreeLobby record, so repeating it
// afterwards is not new. A change in either the speaker or the text makes a line new.
TEST_F(PollTest, DispatchesEachNewLineOnceAndTracksTheChatWithNoBot) {
    Open(RoomKind::FreeLobby);
    h.SayAndPoll(RoomKind::FreeLobby, "Bob", "hi");
    EXPECT_EQ(h.State().last_line[1], (ChatLine{"Bob", "hi"}));

    h.SetRunningBot(BotId::Fight);
    h.SayAndPoll(RoomKind::FreeLobby, "Bob", "hi");  // same speaker, same text
    h.SayAndPoll(RoomKind::FreeLobby, "Amy", "hi");  // new speaker
    h.SayAndPoll(RoomKind::FreeLobby, "Amy", "yo");  // new text
    h.RunFor(1000);
    EXPECT_EQ(lower->lines, (std::vector<ChatLine>{{"Amy", "hi"}, {"Amy", "yo"}}));
    EXPECT_EQ(lower->rooms, (std::vector<RoomKind>{RoomKind::FreeLobby, RoomKind::FreeLobby}));
}

// Normalisation happens for both bots: "? " is dropped from the name and "~" becomes a space. The
// Echo bot keeps the capitals, so "B? ob"/"Hi~THERE" arrives as "B ob"/"Hi THERE". The Fight bot
// gets "!TOP5~now" as "!top5 now".
TEST_F(PollTest, NormalisesAndLowerCasesAtItsPlaceInTheOrder) {
    Open(RoomKind::FreeLobby);
    h.SetRunningBot(BotId::Echo);
    h.SayAndPoll(RoomKind::FreeLobby, "B? ob", "Hi~THERE");
    h.SetRunningBot(BotId::Fight);
    h.SayAndPoll(RoomKind::FreeLobby, "Amy", "!TOP5~now");
    EXPECT_EQ(typed->lines, (std::vector<ChatLine>{{"B ob", "Hi THERE"}}));
    EXPECT_EQ(lower->lines, (std::vector<ChatLine>{{"Amy", "!top5 now"}}));
}

// Every script arrives whole; two speakers whose names share no letter of code page 1252 are
// still two speakers, and the lower-casing knows every script's capitals.
TEST_F(PollTest, TextsInEveryScriptArriveWholeAndLowerCasedForTheLaterBranches) {
    Open(RoomKind::FreeLobby);
    for (const auto& sample : testing::ScriptSamples()) {
        SCOPED_TRACE(sample.script);
        typed->lines.clear();
        lower->lines.clear();
        h.SetRunningBot(BotId::Echo);
        h.SayAndPoll(RoomKind::FreeLobby, sample.name, sample.text);
        h.SetRunningBot(BotId::Fight);
        // Appending "~!" makes the line differ from the one just given to Echo, so Fight sees it
        // as new. It then arrives lower-cased with the "~" turned into a space.
        h.SayAndPoll(RoomKind::FreeLobby, sample.name, sample.text + "~!");
        EXPECT_EQ(typed->lines, (std::vector<ChatLine>{{sample.name, sample.text}}));
        EXPECT_EQ(lower->lines, (std::vector<ChatLine>{{sample.name, sample.lower_text + " !"}}));
    }
    lower->lines.clear();
    // The two lines share a text and differ only in the speaker, so both must be dispatched, each
    // with the text lower-cased.
    h.SayAndPoll(RoomKind::FreeLobby, "\u0396\u03C9\u03AE", "\u0393\u03B5\u03B9\u03B1");
    h.SayAndPoll(RoomKind::FreeLobby, "\u039D\u03AF\u03BA\u03BF\u03C2", "\u0393\u03B5\u03B9\u03B1");
    EXPECT_EQ(lower->lines, (std::vector<ChatLine>{{"\u0396\u03C9\u03AE", "\u03B3\u03B5\u03B9\u03B1"},
                                                   {"\u039D\u03AF\u03BA\u03BF\u03C2", "\u03B3\u03B5\u03B9\u03B1"}}));
}

// A line the dispatch normalises (capitals, "~", "? " in the name) is handed on once, also
// when the next newest line cannot be read (an entry notice); the record keeps the line as read.
TEST_F(PollTest, ANormalisedLineIsDispatchedOnceWhenTheNextLineCannotBeRead) {
    struct Case {
        ChatLine said;
        ChatLine dispatched;
    };
    const Case cases[] = {
        {{"Bob", "HELLO"}, {"Bob", "hello"}},
        {{"Bob", "a~b"}, {"Bob", "a b"}},
        {{"B? ob", "hi"}, {"B ob", "hi"}},
    };
    Open(RoomKind::FreeLobby);
    h.SetRunningBot(BotId::Fight);
    for (const Case& c : cases) {
        lower->lines.clear();
        h.SayAndPoll(RoomKind::FreeLobby, c.said.speaker, c.said.text);
        // The entry notice becomes the newest line but cannot be read. The 500 ms of polls after
        // it must not hand the normalised line on a second time.
        h.world.zone.ShowLine(RoomKind::FreeLobby, "Cal enters.");
        h.RunFor(500);
        EXPECT_EQ(lower->lines, std::vector<ChatLine>{c.dispatched}) << c.said.text;
        // current_line and last_line hold the line as it was said, not as it was dispatched. Later
        // reads are compared with the raw text.
        EXPECT_EQ(h.State().current_line[1], c.said);
        EXPECT_EQ(h.State().last_line[1], c.said);
    }
    // The same line said again is still not new; another line is.
    lower->lines.clear();
    // This line matches the record left by the last case, so it is not new. The "HELLO" line
    // differs and is dispatched lower-cased.
    h.SayAndPoll(RoomKind::FreeLobby, "B? ob", "hi");
    h.SayAndPoll(RoomKind::FreeLobby, "Bob", "HELLO");
    EXPECT_EQ(lower->lines, (std::vector<ChatLine>{{"Bob", "hello"}}));
}

TEST_F(PollTest, RecordsOfOtherRoomKindsKeepTheirValues) {
    Open(RoomKind::FreeLobby);
    Open(RoomKind::CdRomLobby);
    h.SayAndPoll(RoomKind::FreeLobby, "Bob", "lobby line");
    h.SetRoom(RoomKind::CdRomLobby);
    h.SayAndPoll(RoomKind::CdRomLobby, "Amy", "other");
    // The records are indexed by room kind: 1 holds FreeLobby, 0 holds CdRomLobby, and 2 stays
    // empty because no line was read for it.
    EXPECT_EQ(h.State().last_line[1], (ChatLine{"Bob", "lobby line"}));
    EXPECT_EQ(h.State().last_line[0], (ChatLine{"Amy", "other"}));
    EXPECT_EQ(h.State().last_line[2], ChatLine{});
}

TEST_F(PollTest, TheRelayStepRunsOnlyForARelayBotWhileTheClientIsPresent) {
    h.SetRunningBot(BotId::ZmEcho);
    // With no client window, three seconds pass with no relay poll.
    h.RunFor(3000);
    EXPECT_EQ(relay->polls, 0);
    Open(RoomKind::FreeLobby);
    const int first = relay->polls;
    h.RunFor(1000);
    // Once a room is open the timer runs every 100 ms, so one second gives 1000 / 100 = 10 relay
    // polls.
    EXPECT_EQ(relay->polls - first, 10);
    const int before = relay->polls;
    h.SetRunningBot(BotId::Fight);
    h.RunFor(1000);
    EXPECT_EQ(relay->polls, before);
}

// TryStartCooldown returns true only when no cooldown is running. After 15 s the command_cooldown
// flag clears and Timer5 is disabled. Changing the running bot leaves a running cooldown in place.
TEST_F(PollTest, TheCooldownDropsListingCommandsFor15Seconds) {
    Program& p = h.P();
    EXPECT_TRUE(p.TryStartCooldown());
    h.RunFor(10'000);
    EXPECT_FALSE(p.TryStartCooldown());
    h.RunFor(5'000);
    EXPECT_FALSE(h.State().command_cooldown);
    EXPECT_FALSE(h.world.timers.IsEnabled(TimerId::Timer5));
    EXPECT_TRUE(p.TryStartCooldown());
    // Stopping or changing the bot does not end it.
    h.SetRunningBot(BotId::None);
    EXPECT_FALSE(p.TryStartCooldown());
}

// With keystroke delivery the whole display text is read, and the bracketed parts of the line
// arrive unchanged.
TEST_F(PollTest, KeystrokeDeliveryReadsTheWholeText) {
    h.State().keystroke_delivery = true;
    Open(RoomKind::FreeLobby);
    h.SetRunningBot(BotId::Fight);
    h.SayAndPoll(RoomKind::FreeLobby, "Bob", "see (1) and (2)");
    EXPECT_EQ(lower->lines, (std::vector<ChatLine>{{"Bob", "see (1) and (2)"}}));
}

}  // namespace
}  // namespace parlo
