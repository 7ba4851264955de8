#include <gtest/gtest.h>

#include "bots/blackjack_hand.h"
#include "game_table.h"

namespace parlo {
namespace {

using Posts = std::vector<std::string>;
using testing::GameTable;

const std::string kOn =
    "\u2022\u2022\u2022 Parlo v1.0 -- BlackJackBOT: On -- Command: !deal, !top5 \u2022\u2022\u2022";
const std::string kOff = "\u2022\u2022\u2022 Parlo v1.0 - BlackJackBOT: Off  \u2022\u2022\u2022";
const std::string kInvitation = "*** Join BlackJack Now: !me ***";
const std::string kFull = "*** BlackJack game is full. Shuffling cards. ***";
const std::string kRunning =
    "*** Parlo v1.0 -- BlackJackBOT: Running -- Commands: !deal, !top5 ***";
const std::string kFaces[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

std::string Joined(const std::string& name) {
    return "*** " + name + " has joined the BlackJack Table ***";
}
std::string Prompt(const std::string& name, const std::string& hand) {
    return "*** " + name + ": " + hand + ", Its your turn- !hit or !stand. ***";
}
std::string Skipped(const std::string& name) {
    return "*** " + name + "'s turn has been skipped. ***";
}

TEST(HandValue, CountsAcesAsElevenOnlyWhileTheHandStaysAt21) {
    struct Case {
        std::string hand;
        int value;
    } cases[] = {
        {"A,A,9", 21}, {"A,A,9,K", 21}, {"A,6", 17},    {"10,6,A", 17}, {"K,Q,5", 25}, {"A", 11},
        {"A,K", 21},   {"A,A", 12},     {"A,10,A", 12}, {"J,Q", 20},    {"2,3", 5},    {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(HandValue(c.hand), c.value) << c.hand;

    // Only the first 101 cards count.
    std::string hand = "2";
    for (int i = 1; i < 110; ++i) hand += ",2";
    EXPECT_EQ(HandValue(hand), 202);
    std::string tens = "10";
    for (int i = 1; i < 101; ++i) tens += ",10";
    EXPECT_EQ(HandValue(tens + ",A"), 1010);
}

TEST(DrawCard, MapsThirteenEqualStepsToTheFaces) {
    testing::ProgramHarness h;
    for (int c = 0; c < 13; ++c) {
        h.world.random.Queue(c / 13.0);
        EXPECT_EQ(DrawCard(h.P()), kFaces[c]);
        h.world.random.Queue((c + 0.999) / 13.0);
        EXPECT_EQ(DrawCard(h.P()), kFaces[c]);
    }
}

struct BlackJackTest : ::testing::Test {
    GameTable t;

    void SetUp() override {
        t.StartBot(BotId::BlackJack);
        t.Posts();
    }
    // The next draws give these faces.
    void Cards(std::initializer_list<std::string_view> faces) {
        for (std::string_view face : faces) {
            int c = 0;
            while (kFaces[c] != face) ++c;
            t.h.world.random.Queue((c + 0.5) / 13.0);
        }
    }
    // Opens a table and seats the players; with fewer than four the joining window deals.
    void Seat(std::initializer_list<std::string> players) {
        t.Chat("Dealer", "!deal");
        for (const std::string& p : players) t.Chat(p, "!me");
        if (players.size() < 4) t.NextTick(TimerId::Timer6);
        t.h.RunFor(200);
        t.Posts();
    }
    Posts Turn() {
        t.NextTick(TimerId::Timer7);
        t.h.RunFor(200);
        return t.Posts();
    }
};

TEST(BlackJackBot, StartClearsTheBoardAndStopResetsTheTable) {
    GameTable fresh;
    fresh.h.OpenRoom(RoomKind::FreeLobby);
    fresh.h.Open(BotId::BlackJack);
    fresh.h.P().SelectOption(BotId::BlackJack, 2);
    fresh.h.P().Games().Board().AddPoint("Old");
    fresh.h.Press(BotId::BlackJack);
    EXPECT_EQ(fresh.h.TakePostsWithRooms(),
              (std::vector<sim::SimZoneClient::Post>{{RoomKind::FreeLobby, kOn}}));
    EXPECT_TRUE(fresh.h.P().Games().Board().Empty());
    EXPECT_EQ(fresh.h.RunningBot(), BotId::BlackJack);
    EXPECT_EQ(fresh.h.Window(BotId::BlackJack).command1.caption, "STOP");
    EXPECT_TRUE(fresh.h.P().Main().ItemFor(BotId::BlackJack)->checked);
    EXPECT_FALSE(fresh.On(TimerId::Timer4));

    fresh.h.Press(BotId::BlackJack);
    EXPECT_EQ(fresh.h.TakePostsWithRooms(),
              (std::vector<sim::SimZoneClient::Post>{{RoomKind::FreeLobby, kOff}}));
    EXPECT_EQ(fresh.h.RunningBot(), BotId::None);
    EXPECT_FALSE(fresh.h.P().Main().ItemFor(BotId::BlackJack)->checked);
}

TEST_F(BlackJackTest, JoiningSeatsEachNameOnceAndTheWindowDealsThreeAfter30s) {
    t.Chat("Ann", "!me");  // no table open
    EXPECT_EQ(t.Posts(), Posts{});
    t.Chat("Ann", "!DEAL");
    EXPECT_EQ(t.Posts(), Posts{kInvitation});
    t.Chat("Bob", "!deal");
    EXPECT_EQ(t.Posts(), Posts{});

    t.Chat("Ann", "!me");
    const std::int64_t first = t.PostedAt(Joined("Ann"));
    EXPECT_TRUE(t.On(TimerId::Timer6));
    t.h.RunFor(10000);
    t.Chat("Ann", "!me");  // a repeat: no seat, no line, the window keeps running
    t.Chat("ann", "!me");  // joining compares names exactly
    t.Chat("Cal", "!ME");
    EXPECT_EQ(t.Posts(), (Posts{Joined("Ann"), Joined("ann"), Joined("Cal")}));

    Cards({"K", "5", "9", "A", "Q", "2", "2"});
    t.NextTick(TimerId::Timer6);
    t.h.RunFor(200);
    EXPECT_EQ(
        t.Posts(),
        (Posts{kFull,
               "*** The cards have been dealt ::: DEALER: ?,K [?] ::: Ann: 5,9 [14] ::: ann: A,Q "
               "[21] ::: Cal: 2,2 [4] ***"}));
    EXPECT_EQ(t.PostedAt(kFull), first + 30000);
    EXPECT_FALSE(t.On(TimerId::Timer6));
    EXPECT_TRUE(t.On(TimerId::Timer7));
    t.Chat("Dee", "!me");  // too late
    t.Chat("Dee", "!deal");
    EXPECT_EQ(t.Posts(), Posts{});
}

TEST_F(BlackJackTest, TheFourthPlayerStartsTheGameAtOnce) {
    // The classic timing: four seats, the full table and the deal come faster than pacing allows.
    t.h.P().Choices().pacing = false;
    t.Chat("Ann", "!deal");
    for (const char* name : {"Ann", "Bob", "Cal"}) t.Chat(name, "!me");
    t.Posts();
    Cards({"7", "A", "A", "K", "Q", "2", "3", "9", "9"});
    t.Chat("Dee", "!me");
    const Posts posts = t.Posts();
    ASSERT_EQ(
        posts,
        (Posts{
            Joined("Dee"), kFull,
            "*** The cards have been dealt ::: DEALER: ?,7 [?] ::: Ann: A,A [12] ::: Bob: K,Q [20] "
            "::: Cal: 2,3 [5] ::: Dee: 9,9 [18] ***"}));
    EXPECT_EQ(t.PostedAt(posts[2]) - t.PostedAt(kFull), 1000);
    EXPECT_FALSE(t.On(TimerId::Timer6));
    EXPECT_EQ(t.h.world.timers.NextDue(TimerId::Timer7), t.PostedAt(posts[2]) + 15000);
}

TEST_F(BlackJackTest, TwoPlayersDealtWhenTheWindowCloses) {
    Cards({"K", "5", "9", "A", "Q"});
    Seat({"Ann", "Bob"});
    EXPECT_EQ(t.stamped[t.stamped.size() - 1].second,
              "*** The cards have been dealt ::: DEALER: ?,K [?] ::: Ann: 5,9 [14] ::: Bob: A,Q "
              "[21] ***");
}

// Hits, a stand, a skipped turn, the reveal with the new card in front, a dealer who stands,
// a push, and a skipped player who wins on his two cards.
TEST_F(BlackJackTest, TurnsRevealAndSettle) {
    Cards({"K", "5", "9", "A", "Q"});
    Seat({"Ann", "Bob"});

    EXPECT_EQ(Turn(), Posts{Prompt("Ann", "5,9 [14]")});
    t.Chat("Bob", "!stand");  // not his turn
    Cards({"6"});
    t.Chat("ANN", "!HIT");  // the turn holder in any case
    t.Chat("Ann", "!hit");  // one action per tick
    EXPECT_EQ(t.Posts(), Posts{"*** Ann: You now have: 5,9,6 [20] ***"});

    EXPECT_EQ(Turn(), Posts{Prompt("Ann", "5,9,6 [20]")});  // a hit at 21 or less: again
    t.Chat("Ann", "!stand");
    EXPECT_EQ(t.Posts(), Posts{"*** Ann has chosen to stand. ***"});

    EXPECT_EQ(Turn(), Posts{Prompt("Bob", "A,Q [21]")});
    // Bob lets his turn run out; seats 3 and 4 are empty, so the dealer reveals at once.
    Cards({"10"});
    const Posts skip = Turn();
    EXPECT_EQ(skip, (Posts{Skipped("Bob"), "*** The DEALER has: 10,K [20] ***"}));
    EXPECT_EQ(t.PostedAt(skip[1]) - t.PostedAt(skip[0]), 1000);
    t.Chat("Bob", "!hit");  // too late
    EXPECT_EQ(t.Posts(), Posts{});

    EXPECT_EQ(Turn(), Posts{"*** The DEALER stands. ***"});
    EXPECT_EQ(Turn(), Posts{"*** Winners: - Bob -  ***"});
    EXPECT_FALSE(t.On(TimerId::Timer7));
    EXPECT_EQ(t.h.world.random.QueuedCount(), 0u);
    t.h.RunFor(20000);
    t.Chat("Ann", "!top5");
    EXPECT_EQ(t.Posts(), Posts{"*** Top5: Bob - 1 wins ***"});
    t.Chat("Ann", "!deal");  // the table is open again
    EXPECT_EQ(t.Posts(), Posts{kInvitation});
}

TEST_F(BlackJackTest, APlayerBustsTheDealerBustsAndTwoWin) {
    Cards({"6", "10", "9", "K", "5", "A", "7"});
    Seat({"Ann", "Bob", "Cal"});

    EXPECT_EQ(Turn(), Posts{Prompt("Ann", "10,9 [19]")});
    t.Chat("Cal", "!stand");
    t.Chat("Ann", "!stand");
    EXPECT_EQ(t.Posts(), Posts{"*** Ann has chosen to stand. ***"});

    EXPECT_EQ(Turn(), Posts{Prompt("Bob", "K,5 [15]")});
    Cards({"K"});
    t.Chat("Bob", "!hit");
    EXPECT_EQ(t.Posts(), Posts{"*** Bob: You now have: K,5,K [25] - YOU HAVE BUSTED! ***"});

    EXPECT_EQ(Turn(), Posts{Prompt("Cal", "A,7 [18]")});  // a bust is no skip
    Cards({"10"});
    EXPECT_EQ(Turn(), (Posts{Skipped("Cal"), "*** The DEALER has: 10,6 [16] ***"}));
    Cards({"9"});
    EXPECT_EQ(
        Turn(),
        Posts{"*** The DEALER hits. The DEALER now has: 10,6,9 [25] - THE DEALER BUSTS! ***"});
    EXPECT_EQ(Turn(), Posts{"*** Winners: - Ann - Cal -  ***"});
    ASSERT_EQ(t.h.P().Games().Board().Rows().size(), 2u);
    EXPECT_EQ(t.h.P().Games().Board().Rows()[0].name, "Ann");
    EXPECT_EQ(t.h.P().Games().Board().Rows()[1].name, "Cal");
}

TEST_F(BlackJackTest, TheDealerHitsUntil17AndAnEqualHandIsNoWin) {
    Cards({"5", "10", "7"});
    Seat({"Ann"});
    const std::int64_t dealt = t.Now();
    EXPECT_EQ(Turn(), Posts{Prompt("Ann", "10,7 [17]")});
    t.Chat("Ann", "!stand");
    Cards({"K"});
    EXPECT_EQ(Turn(),
              (Posts{"*** Ann has chosen to stand. ***", "*** The DEALER has: K,5 [15] ***"}));
    Cards({"2"});
    EXPECT_EQ(Turn(), Posts{"*** The DEALER hits. The DEALER now has: K,5,2 [17] ***"});
    EXPECT_EQ(Turn(), Posts{"*** The DEALER stands. ***"});
    EXPECT_EQ(Turn(), Posts{"*** Winners: -  NONE - ***"});
    // Prompt, reveal, hit, stand, result: a tick of 15 s each (plus the pause after Ann's turn).
    EXPECT_NEAR(static_cast<double>(t.PostedAt("*** Winners: -  NONE - ***") - dealt), 5 * 15000,
                1000);
    EXPECT_TRUE(t.h.P().Games().Board().Empty());
}

TEST_F(BlackJackTest, StopEmptiesTheTable) {
    // Without pacing, nothing of the stopped game can still wait to go out.
    t.h.P().Choices().pacing = false;
    t.Chat("Ann", "!deal");
    t.Chat("Ann", "!me");
    t.Posts();
    t.Press(BotId::BlackJack);
    EXPECT_EQ(t.Posts(), Posts{kOff});
    EXPECT_FALSE(t.On(TimerId::Timer6));
    EXPECT_TRUE(t.On(TimerId::Timer4));  // left as the game set it

    t.h.Open(BotId::BlackJack);
    t.Press(BotId::BlackJack);
    t.Chat("Ann", "!me");  // the table is idle again
    t.Chat("Ann", "!deal");
    t.Chat("Ann", "!me");  // and Ann's seat is free
    EXPECT_EQ(t.Posts(), (Posts{kOn, kInvitation, Joined("Ann")}));

    // In the middle of a hand as well.
    Cards({"5", "10", "7"});
    t.NextTick(TimerId::Timer6);
    Turn();
    t.Press(BotId::BlackJack);
    EXPECT_FALSE(t.On(TimerId::Timer7));
    t.h.Open(BotId::BlackJack);
    t.Press(BotId::BlackJack);
    t.h.RunFor(30000);
    t.Chat("Bob", "!deal");
    EXPECT_EQ(t.Posts(), (Posts{kOff, kOn, kInvitation}));
}

// A hand stopped half-way leaves its turn behind; the next table must not play on it.
TEST_F(BlackJackTest, AHandStoppedHalfWayDoesNotLeakIntoTheNextTable) {
    Cards({"5", "10", "7"});
    Seat({"Ann"});
    Turn();  // Ann's turn; she has not acted when the bot is stopped
    t.Press(BotId::BlackJack);
    t.h.Open(BotId::BlackJack);
    t.Press(BotId::BlackJack);
    t.Posts();

    t.Chat("Ann", "!deal");
    t.Chat("Ann", "!me");
    t.Chat("Ann", "!hit");  // joining: no hand is played yet
    EXPECT_EQ(t.Posts(), (Posts{kInvitation, Joined("Ann")}));

    Cards({"K", "9", "8"});
    t.NextTick(TimerId::Timer6);
    t.h.RunFor(200);
    t.Posts();
    // The first turn tick prompts Ann at once, not a tick late.
    EXPECT_EQ(Turn(), Posts{"*** Ann: 9,8 [17], Its your turn- !hit or !stand. ***"});
}

TEST_F(BlackJackTest, TheMinuteTickAnnouncesAndInvitesWhileNobodySits) {
    EXPECT_TRUE(t.On(TimerId::Timer4));  // armed by the On banner, read back
    t.h.RunFor(4 * 60000);
    EXPECT_EQ(t.Posts(), Posts{});
    t.h.RunFor(60000);
    EXPECT_EQ(t.Posts(), Posts{kRunning});

    t.Chat("Ann", "!deal");
    t.Posts();
    t.h.RunFor(5 * 60000);
    EXPECT_EQ(t.Posts(), Posts{kInvitation});

    // Somebody sits down 20 s before the next announcing tick: it posts nothing.
    t.h.RunFor(t.h.world.timers.NextDue(TimerId::Timer4) + 4 * 60000 - 20000 - t.Now());
    t.Chat("Ann", "!me");
    t.Posts();
    t.NextTick(TimerId::Timer4);
    EXPECT_EQ(t.Posts(), Posts{});
    EXPECT_EQ(t.h.P().Minutes().Count(BotId::BlackJack), 0);
}

TEST_F(BlackJackTest, TopFiveAnswersInEveryStateAndSharesTheCooldown) {
    t.Chat("Ann", "!top5");
    EXPECT_EQ(t.Posts(), Posts{"*** No Scores Recorded ***"});
    t.Chat("Ann", "!deal");
    t.Chat("Bob", "!top5");  // cooling down: ignored
    t.h.RunFor(15000);
    t.Chat("Cal", "!top5");
    EXPECT_EQ(t.Posts(), (Posts{kInvitation, "*** No Scores Recorded ***"}));
}

}  // namespace
}  // namespace parlo
