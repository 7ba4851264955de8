// Output pacing end to end: players in a simulated room, the program's posts with their times,
// and what the pacer tells the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/startup.h"
#include "program_harness.h"

namespace parlo {
namespace {

using testing::ProgramHarness;

constexpr RoomKind kRoom = RoomKind::CdRomLobby;  // every window's default option

struct Posted {
    std::int64_t at;
    std::string text;
};

struct Heard final : ProgramObserver {
    const sim::VirtualTimers* clock = nullptr;
    std::vector<Posted> posts;
    std::vector<Posted> lines;  // chat lines dispatched, "NAME> TEXT"
    std::vector<std::string> notes;
    std::vector<std::string> rules;

    void OnPost(RoomKind, std::string_view text, BotId) override {
        posts.push_back({clock->NowMs(), std::string(text)});
    }
    void OnChatLine(RoomKind, std::string_view speaker, std::string_view text) override {
        lines.push_back({clock->NowMs(), std::string(speaker) + "> " + std::string(text)});
    }
    void OnPacing(std::string_view note) override { notes.emplace_back(note); }
    void OnPacingRule(std::string_view note) override { rules.emplace_back(note); }

    std::vector<std::string> NotesStartingWith(std::string_view head) const {
        std::vector<std::string> out;
        for (const std::string& n : notes) {
            if (n.starts_with(head)) out.push_back(n);
        }
        return out;
    }
};

// A room with the program started long enough ago that the budget is full again.
struct PacedRoom {
    ProgramHarness h;
    Heard heard;

    explicit PacedRoom(bool pacing = true) {
        heard.clock = &h.world.timers;
        h.P().SetObserver(&heard);
        h.P().Choices().pacing = pacing;
        h.OpenRoom(kRoom);
        h.Start();
        h.RunFor(1000);
    }
    ~PacedRoom() { h.P().SetObserver(nullptr); }

    void StartBot(BotId bot) {
        h.PressFromMenu(bot);
        h.RunFor(20000);
        h.TakePosts();
        heard.posts.clear();
        heard.lines.clear();
        heard.notes.clear();
    }
    // Jokes that differ, drawn in order.
    void DistinctJokes(int count) {
        Tables& t = h.P().ContentTables();
        t.joke_questions.clear();
        t.joke_answers.clear();
        for (int i = 0; i <= count; ++i) {
            t.joke_questions.push_back("Q" + std::to_string(i) + ": why?");
            t.joke_answers.push_back("A" + std::to_string(i) + ": because.");
        }
        for (int i = 0; i < count; ++i) h.world.random.Queue((i + 0.5) / count);
    }
    std::int64_t Now() const { return h.world.timers.NowMs(); }
};

// Twelve players ask for a joke 200 ms apart. Three jokes go at once (the third overdraws the
// budget of five lines), five wait, whole, and come one unit every 4 s (2 s a line); the four
// that do not fit are refused, each line told. Every player's line is read.
TEST(OutputPacingTest, JokesForTwelvePlayersComeWholeAtTheBudgetsPace) {
    PacedRoom room;
    room.h.Open(BotId::Joke);  // loads the tables, which the jokes then replace
    room.DistinctJokes(12);
    room.StartBot(BotId::Joke);
    ASSERT_EQ(room.h.RunningBot(), BotId::Joke);

    for (int i = 0; i < 12; ++i) {
        room.h.Say(kRoom, "P" + std::to_string(i), "!joke");
        room.h.RunFor(200);
    }
    room.h.RunFor(30000);

    // Each question is followed directly by its own answer, 50 ms later.
    const std::vector<Posted>& posts = room.heard.posts;
    ASSERT_EQ(posts.size(), 16u);
    std::vector<std::int64_t> unit_starts;
    for (std::size_t i = 0; i < posts.size(); i += 2) {
        const std::string n = posts[i].text.substr(1, posts[i].text.find(':') - 1);
        EXPECT_EQ(posts[i].text, "Q" + n + ": why?");
        EXPECT_EQ(posts[i + 1].text, "A" + n + ": because.");
        EXPECT_EQ(posts[i + 1].at - posts[i].at, 50);
        unit_starts.push_back(posts[i].at);
    }
    EXPECT_EQ(posts[0].text, "Q0: why?");
    EXPECT_EQ(posts[14].text, "Q7: why?");
    // The first three at once, 200 ms apart; after them one unit every 4 s, from the moment the
    // first joke's budget allowed it.
    EXPECT_EQ(unit_starts[1] - unit_starts[0], 200);
    EXPECT_EQ(unit_starts[2] - unit_starts[1], 200);
    for (std::size_t k = 3; k < unit_starts.size(); ++k) {
        EXPECT_EQ(unit_starts[k] - unit_starts[0], 4000 * static_cast<std::int64_t>(k - 2)) << k;
    }

    // Every player's line was read and handed on: no held post hid one.
    std::set<std::string> asked;
    for (const Posted& line : room.heard.lines) {
        if (line.text.ends_with("> !joke")) asked.insert(line.text);
    }
    EXPECT_EQ(asked.size(), 12u);

    std::vector<std::string> refused;
    for (int i = 8; i < 12; ++i) {
        const std::string n = std::to_string(i);
        refused.push_back("refused CdRomLobby (10 lines wait): Q" + n + ": why?");
        refused.push_back("refused CdRomLobby (10 lines wait): A" + n + ": because.");
    }
    EXPECT_EQ(room.heard.NotesStartingWith("refused"), refused);
    EXPECT_EQ(room.heard.NotesStartingWith("held"),
              std::vector<std::string>{"held CdRomLobby: Q3: why?"});
    EXPECT_EQ(
        room.heard.NotesStartingWith("CdRomLobby caught up"),
        std::vector<std::string>{"CdRomLobby caught up: 10 held, longest wait 18.6 s, 0 dropped, 8 refused"});
}

// Thirty players enter 200 ms apart: no 10 s holds more greetings than the budget allows, none
// comes more than 10 s after its entry, each entry gets one greeting or one note that it was
// dropped, and a player who enters a minute later is greeted at once.
TEST(OutputPacingTest, GreetingsForACrowdKeepTheBudgetAndAreNeverLate) {
    PacedRoom room;
    room.StartBot(BotId::Greeting);

    std::vector<std::int64_t> entered;
    for (int i = 0; i < 30; ++i) {
        // Just before a poll, which reads it at once.
        room.h.RunFor(99);
        room.h.world.zone.Enters(kRoom, "P" + std::to_string(i));
        entered.push_back(room.Now());
        room.h.RunFor(101);
    }
    room.h.RunFor(60000);
    room.h.world.zone.Enters(kRoom, "Late");
    const std::int64_t late_entry = room.Now();
    room.h.RunFor(1000);

    const std::vector<Posted>& posts = room.heard.posts;
    for (const Posted& p : posts) {
        const auto in_window = std::count_if(posts.begin(), posts.end(), [&](const Posted& q) {
            return q.at >= p.at && q.at < p.at + 10000;
        });
        EXPECT_LE(in_window, 5 + 10000 / 2000) << p.at;
    }
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        const std::string head = "P" + std::to_string(i) + ", ";
        const auto greeted = std::count_if(
            posts.begin(), posts.end(), [&](const Posted& p) { return p.text.starts_with(head); });
        const auto dropped = std::count_if(room.heard.notes.begin(), room.heard.notes.end(),
                                           [&](const std::string& n) {
                                               return n.starts_with("dropped CdRomLobby (") &&
                                                      n.find("): " + head) != std::string::npos;
                                           });
        EXPECT_EQ(greeted + dropped, 1);
        for (const Posted& p : posts) {
            if (p.text.starts_with(head)) {
                EXPECT_LE(p.at - entered[static_cast<std::size_t>(i)], 10000);
            }
        }
    }
    ASSERT_FALSE(posts.empty());
    EXPECT_TRUE(posts.back().text.starts_with("Late, "));
    EXPECT_LE(posts.back().at - late_entry, 100);
}

// A flood of 10,000 lines, one read at every poll: never more than 10 lines wait in the room,
// whether the bot's lines may be dropped (echoes) or not (jokes), and no held line goes twice.
TEST(OutputPacingTest, AFloodOfTenThousandLinesHoldsAtMostTenPerRoom) {
    for (BotId bot : {BotId::Echo, BotId::Joke}) {
        SCOPED_TRACE(static_cast<int>(bot));
        PacedRoom room;
        room.StartBot(bot);
        std::size_t most = 0;
        for (int i = 0; i < 10000; ++i) {
            room.h.Say(kRoom, "P" + std::to_string(i % 300),
                       bot == BotId::Joke ? std::string("!joke") : "line " + std::to_string(i));
            room.h.RunFor(100);
            for (RoomKind kind : kAllRoomKinds) {
                most = std::max(most, room.h.P().Pacer().WaitingLines(kind));
            }
        }
        // While players flood, our own lines are never the newest at a read, so each echo is
        // a player's line, once. (Afterwards EchoBOT echoes its own lines, as it always has.)
        if (bot == BotId::Echo) {
            std::set<std::string> seen;
            for (const Posted& p : room.heard.posts) {
                EXPECT_TRUE(seen.insert(p.text).second) << p.text;
            }
        }
        room.h.RunFor(60000);
        EXPECT_EQ(most, 10u);
        EXPECT_FALSE(room.h.P().Pacer().AnyWaiting());
        // The budget holds: five lines, then one every 2 s, with an overdrawn unit at most.
        const std::vector<Posted>& posts = room.heard.posts;
        ASSERT_GT(posts.size(), 400u);
        const std::int64_t span = posts.back().at - posts.front().at;
        EXPECT_LE(static_cast<std::int64_t>(posts.size()), 5 + 1 + span / 2000);
    }
}

// STOP drops the stopped bot's waiting lines before its Off banner; Exit drops everything and
// posts the Unloaded banners at once, after which nothing is posted.
TEST(OutputPacingTest, StopAndExitDropWhatWaits) {
    PacedRoom room;
    room.StartBot(BotId::Echo);
    for (int i = 0; i < 12; ++i)
        room.h.SayAndPoll(kRoom, "P" + std::to_string(i), "hi " + std::to_string(i));
    ASSERT_GT(room.h.P().Pacer().WaitingLines(kRoom), 0u);
    const std::size_t posted = room.heard.posts.size();
    room.h.Open(BotId::Echo);
    room.h.Press(BotId::Echo);
    EXPECT_FALSE(room.h.P().Pacer().AnyWaiting() &&
                 room.h.P().Pacer().WaitingLines(kRoom) > 1);  // at most the Off banner
    EXPECT_FALSE(room.heard.NotesStartingWith("dropped CdRomLobby (bot stopped): hi ").empty());
    room.h.RunFor(30000);
    for (std::size_t i = posted; i < room.heard.posts.size(); ++i) {
        EXPECT_FALSE(room.heard.posts[i].text.starts_with("hi ")) << room.heard.posts[i].text;
    }
    EXPECT_EQ(room.heard.posts.back().text, Banner("Parlo v1.0 - EchoBOT: Off "));

    // Held again, then Exit.
    room.StartBot(BotId::Echo);
    for (int i = 0; i < 12; ++i)
        room.h.SayAndPoll(kRoom, "P" + std::to_string(i), "yo " + std::to_string(i));
    ASSERT_GT(room.h.P().Pacer().WaitingLines(kRoom), 0u);
    const std::int64_t exit_at = room.Now();
    room.h.P().Exit();
    room.h.RunFor(60000);
    ASSERT_FALSE(room.heard.posts.empty());
    EXPECT_EQ(room.heard.posts.back().text, UnloadedBanner());
    EXPECT_EQ(room.heard.posts.back().at, exit_at);
    EXPECT_FALSE(room.heard.NotesStartingWith("dropped CdRomLobby (Exit): yo ").empty());
    EXPECT_FALSE(room.h.P().Pacer().AnyWaiting());
}

// CustomBOT B with 150 triggers: Bob's "!list" goes at the rule's pace, in order, nothing else
// between its lines. Ann's, while those lines still wait, is refused and starts no wait of 15 s,
// so Cy's a few seconds later is answered.
TEST(OutputPacingTest, AListingLongerThanTheBurstGoesAtTheRulesPaceAndIsAnswered) {
    PacedRoom room;
    std::string triggers;
    std::string answers;
    for (int i = 0; i < 150; ++i) {
        triggers += "trigger number " + std::to_string(i) + "\r\n";
        answers += "answer " + std::to_string(i) + "\r\n";
    }
    room.h.world.files.files["LISTB.log"] = triggers;
    room.h.world.files.files["LISTC.log"] = answers;
    room.StartBot(BotId::CustomB);
    ASSERT_EQ(room.h.RunningBot(), BotId::CustomB);

    room.h.Say(kRoom, "Bob", "!list");
    room.h.RunFor(16000);
    room.h.Say(kRoom, "Ann", "!list");
    room.h.RunFor(9000);
    room.h.Say(kRoom, "Cy", "!list");
    room.h.RunFor(60000);

    // A listing of some 15 lines: its last goes out after Ann asked, before Cy asks.
    const std::vector<Posted>& posts = room.heard.posts;
    const std::size_t listing = posts.size() / 2;
    ASSERT_GE(listing, 14u);
    ASSERT_LE(listing, 17u);
    for (std::size_t i = 0; i < posts.size(); ++i) {
        EXPECT_EQ(posts[i].text, posts[i % listing].text) << i;
        EXPECT_TRUE(posts[i].text.starts_with("*** Custom Commands: trigger number ")) << i;
        const auto in_window = std::count_if(posts.begin(), posts.end(), [&](const Posted& q) {
            return q.at >= posts[i].at && q.at < posts[i].at + 10000;
        });
        EXPECT_LE(in_window, 5 + 10000 / 2000) << posts[i].at;
    }
    EXPECT_EQ(posts.size(), 2 * listing);
    EXPECT_EQ(posts[4].at, posts[0].at);
    EXPECT_EQ(posts[5].at - posts[0].at, 2000);
    const std::vector<std::string> refused = room.heard.NotesStartingWith("refused");
    ASSERT_EQ(refused.size(), listing);
    EXPECT_TRUE(refused.front().starts_with("refused CdRomLobby (the same line waits): "));
}

// EchoBOT echoing everyone, 40 players talking 200 ms apart: each line is echoed once at most,
// within the 10 s an unprompted line may wait, and never again when it comes back; a player
// who says what Parlo just posted is echoed all the same.
TEST(OutputPacingTest, EchoesOfAFloodComeOnceAndInTime) {
    PacedRoom room;
    room.StartBot(BotId::Echo);
    std::vector<std::int64_t> said;
    for (int i = 0; i < 120; ++i) {
        room.h.Say(kRoom, "P" + std::to_string(i % 40), "flood line " + std::to_string(i));
        said.push_back(room.Now());
        room.h.RunFor(200);
    }
    room.h.RunFor(30000);

    std::set<std::string> echoed;
    for (const Posted& p : room.heard.posts) {
        EXPECT_TRUE(echoed.insert(p.text).second) << p.text;
        const auto line = static_cast<std::size_t>(std::stoi(p.text.substr(11)));
        EXPECT_LT(p.at - said[line], 10000) << p.text;
    }
    EXPECT_GT(echoed.size(), 20u);
    EXPECT_TRUE(room.heard.NotesStartingWith("dropped CdRomLobby (a reply to Me waits)").empty());

    room.heard.posts.clear();
    room.h.SayAndPoll(kRoom, "Bob", "same words");
    room.h.RunFor(500);
    room.h.SayAndPoll(kRoom, "Ann", "same words");
    room.h.RunFor(2000);
    ASSERT_EQ(room.heard.posts.size(), 2u);
    EXPECT_EQ(room.heard.posts[1].text, "same words");
}

// With pacing off every post goes at once, as the classic program posts, and the pacer is
// silent; the rule in force is told at start either way.
TEST(OutputPacingTest, PacingOffPostsEverythingAtOnce) {
    PacedRoom room(/*pacing=*/false);
    EXPECT_EQ(room.heard.rules, std::vector<std::string>{"off"});
    room.h.Open(BotId::Joke);
    room.DistinctJokes(12);
    room.StartBot(BotId::Joke);
    for (int i = 0; i < 12; ++i) {
        room.h.Say(kRoom, "P" + std::to_string(i), "!joke");
        room.h.RunFor(200);
    }
    room.h.RunFor(30000);
    ASSERT_EQ(room.heard.posts.size(), 24u);
    std::size_t joke = 0;
    for (const Posted& line : room.heard.lines) {
        if (!line.text.ends_with("> !joke")) continue;
        EXPECT_EQ(room.heard.posts[2 * joke].at, line.at);
        ++joke;
    }
    EXPECT_EQ(joke, 12u);
    EXPECT_TRUE(room.heard.notes.empty());

    PacedRoom on;
    EXPECT_EQ(on.heard.rules, std::vector<std::string>{"on: 5 lines at once, then one every 2 s"});
}

}  // namespace
}  // namespace parlo
