/*
 * Tests for the fight bot, driven through a simulated game table: the On and Off banners, sign-up
 * with !fight and two !me from different speakers, one blow per Timer3 tick, the Timer4 minute
 * tick, and scoring on the games board. The fixture installs its attack phrase and damage tables
 * before starting the bot. Draw queues the three random values the next blow consumes, and Blow
 * fires Timer3 and collects what was posted. A blow's damage is the row's base damage times the
 * body part's multiplier, as the expected lines show.
 */
#include <gtest/gtest.h>

#include "game_table.h"

namespace parlo {
namespace {

using Posts = std::vector<std::string>;
using testing::GameTable;

const std::string kOn =
    "\u2022\u2022\u2022 Parlo v1.0 -- FightBOT: On -- Commands: !fight, !top5 \u2022\u2022\u2022";
const std::string kOff = "\u2022\u2022\u2022 Parlo v1.0 - FightBOT: Off  \u2022\u2022\u2022";
const std::string kWelcome = "*** Welcome to FightClub - 2 Fighters Needed: !me ***";
const std::string kRunning = "*** Parlo v1.0 -- FightBOT: Running -- Commands: !fight, !top5 ***";

// Body parts by draw, with their damage multipliers.
const std::pair<std::string, int> kParts[14] = {
    {"arm", 1},  {"leg", 1},  {"torso", 2}, {"butt", 2}, {"genitals", 3}, {"head", 3}, {"eye", 3},
    {"face", 3}, {"knee", 2}, {"foot", 1},  {"hand", 1}, {"nose", 2},     {"neck", 2}, {"ear", 1},
};

struct FightTest : ::testing::Test {
    GameTable t;
    // The last row is never drawn.
    Table phrases = {"kicks ", "pokes ", "hugs ", "drops a bomb on "};
    // Base damages by row. A blow on the head (multiplier 3) with "kicks" posts 5 × 3 = 15.
    Table damages = {"5", "1", "0", "1000"};

    // The tables must be in place before StartBot. The final Posts() drains the On banner, so each
    // test starts with no pending posts.
    void SetUp() override {
        t.h.P().ContentTables().attack_phrases = phrases;
        t.h.P().ContentTables().attack_damages = damages;
        t.StartBot(BotId::Fight);
        t.Posts();
    }

    // Afterwards the sign-up and title-match lines are drained, and the first blow is due 13000
    // after the title match.
    void SignUp(std::string_view first, std::string_view second) {
        t.Chat(first, "!fight");
        t.Chat(first, "!me");
        t.Chat(second, "!me");
        t.Posts();
    }
    // Forces the draws of the next blow: attack row, body part, striker.
    void Draw(std::size_t row, int part, bool first_strikes) {
        // Each value is centred in its band so that rounding cannot shift the pick. With four
        // phrases only three rows are drawable, so row 2 queues 2.5/3, and part 5 queues 5.5/14.
        t.h.world.random.Queue((static_cast<double>(row) + 0.5) /
                               static_cast<double>(phrases.size() - 1));
        t.h.world.random.Queue((part + 0.5) / 14);
        // The striker is chosen at 6/11: a value just below it makes the first fighter strike, and
        // 6/11 itself makes the second.
        t.h.world.random.Queue(first_strikes ? 5.9 / 11 : 6.0 / 11);
    }
    Posts Blow() {
        t.NextTick(TimerId::Timer3);
        return t.Posts();
    }
};

TEST(FightBot, StartAndStopPostTheBannersAndKeepTheTickAsItIs) {
    GameTable fresh;
    fresh.h.OpenRoom(RoomKind::FreeGameroom);
    fresh.h.Open(BotId::Fight);
    fresh.h.P().SelectOption(BotId::Fight, 3);
    fresh.h.P().Games().Board().AddPoint("Old");
    fresh.h.Press(BotId::Fight);
    EXPECT_EQ(fresh.h.TakePostsWithRooms(),
              (std::vector<sim::SimZoneClient::Post>{{RoomKind::FreeGameroom, kOn}}));
    EXPECT_TRUE(fresh.h.P().Games().Board().Empty());
    EXPECT_EQ(fresh.h.RunningBot(), BotId::Fight);
    EXPECT_EQ(fresh.h.Window(BotId::Fight).command1.caption, "STOP");
    EXPECT_FALSE(fresh.h.Window(BotId::Fight).visible);
    EXPECT_TRUE(fresh.h.P().Main().ItemFor(BotId::Fight)->checked);
    EXPECT_FALSE(fresh.On(TimerId::Timer4));  // START leaves the minute tick to the game

    // Arming both the game tick and the minute tick before STOP shows that STOP leaves each of
    // them as it was.
    fresh.h.State().game_tick_armed = true;
    fresh.h.P().Minutes().Arm(BotId::Fight);
    fresh.h.Open(BotId::Fight);
    fresh.h.Press(BotId::Fight);
    EXPECT_EQ(fresh.h.TakePostsWithRooms(),
              (std::vector<sim::SimZoneClient::Post>{{RoomKind::FreeGameroom, kOff}}));
    EXPECT_EQ(fresh.h.RunningBot(), BotId::None);
    EXPECT_EQ(fresh.h.Window(BotId::Fight).command1.caption, "START");
    EXPECT_FALSE(fresh.h.P().Main().ItemFor(BotId::Fight)->checked);
    EXPECT_TRUE(fresh.On(TimerId::Timer4));
    EXPECT_TRUE(fresh.h.P().Minutes().Armed(BotId::Fight));
    EXPECT_TRUE(fresh.h.State().game_tick_armed);
}

TEST_F(FightTest, RefusesToStartWhileAnotherBotRuns) {
    t.Press(BotId::Fight);  // STOP
    t.h.Open(BotId::BlackJack);
    t.Press(BotId::BlackJack);
    t.Posts();
    const int beeps = t.h.world.shell.beeps;
    t.h.P().Games().Board().AddPoint("Kept");
    t.h.Open(BotId::Fight);  // refused from the menu as well
    t.h.Press(BotId::Fight);
    // There are two refusals, opening the window and pressing START, and each beeps once.
    EXPECT_EQ(t.h.world.shell.beeps, beeps + 2);
    EXPECT_EQ(t.Posts(), Posts{});
    EXPECT_EQ(t.h.RunningBot(), BotId::BlackJack);
    EXPECT_EQ(t.h.Window(BotId::Fight).command1.caption, "START");
    EXPECT_FALSE(t.h.P().Games().Board().Empty());
}

TEST_F(FightTest, SignUpTakesTwoDifferentSpeakers) {
    t.Chat("Ann", "!me");  // no sign-up open
    EXPECT_EQ(t.Posts(), Posts{});
    // Commands match in any case, but fighter names are compared exactly.
    t.Chat("Ann", "!FIGHT");
    EXPECT_EQ(t.Posts(), Posts{kWelcome});
    t.Chat("Bob", "!fight");
    EXPECT_EQ(t.Posts(), Posts{});
    t.Chat("Ann", "!Me");
    EXPECT_EQ(t.Posts(), Posts{"*** Fighter1: Ann ***"});
    t.Chat("Ann", "!me");  // the first fighter cannot fight herself
    t.Chat("Bob", "!fight");
    EXPECT_EQ(t.Posts(), Posts{});
    EXPECT_TRUE(t.On(TimerId::Timer4));

    t.Chat("ann", "!me");  // a name that differs in case is somebody else
    EXPECT_EQ(t.Posts(), (Posts{"*** Fighter2: ann ***", "*** TITLE MATCH: Ann vs. ann ***"}));
    // The title match follows the second fighter by 1000, and the first blow comes 13000 after it.
    EXPECT_EQ(t.PostedAt("*** TITLE MATCH: Ann vs. ann ***") - t.PostedAt("*** Fighter2: ann ***"),
              1000);
    EXPECT_FALSE(t.On(TimerId::Timer4));
    EXPECT_FALSE(t.h.P().Minutes().Armed(BotId::Fight));
    EXPECT_FALSE(t.h.State().game_tick_armed);
    EXPECT_TRUE(t.On(TimerId::Timer3));
    EXPECT_EQ(t.h.world.timers.NextDue(TimerId::Timer3),
              t.PostedAt("*** TITLE MATCH: Ann vs. ann ***") + 13000);

    t.Chat("Cal", "!fight");
    t.Chat("Cal", "!me");
    EXPECT_EQ(t.Posts(), Posts{});
}

TEST_F(FightTest, AFightToTheDeathScoresTheWinner) {
    SignUp("Ann", "Bob");
    const std::int64_t title = t.PostedAt("*** TITLE MATCH: Ann vs. Bob ***");

    // Ann strikes first. Kicks is 5, times 3 for the head, gives 15 off Bob's 100.
    Draw(0, 5, true);  // kicks, head x3
    EXPECT_EQ(Blow(), Posts{"*** Ann(100HP) kicks Bob(100HP)'s head. 15 Damage! ***"});
    EXPECT_EQ(t.PostedAt("*** Ann(100HP) kicks Bob(100HP)'s head. 15 Damage! ***"), title + 13000);
    Draw(0, 2, false);  // kicks, torso x2
    EXPECT_EQ(Blow(), Posts{"*** Bob(85HP) kicks Ann(100HP)'s torso. 10 Damage! ***"});
    // Row 2 has damage 0, so Ann stays at 90 for the rest of the fight.
    Draw(2, 4, false);  // a blow of no damage changes nothing
    EXPECT_EQ(Blow(), Posts{"*** Bob(85HP) hugs Ann(90HP)'s genitals. 0 Damage! ***"});
    // Blows of 15 bring Bob from 85 to 10; each line shows the HP before the blow.
    for (int hp = 85; hp > 15; hp -= 15) {
        Draw(0, 7, true);
        EXPECT_EQ(Blow(), Posts{"*** Ann(90HP) kicks Bob(" + std::to_string(hp) +
                                "HP)'s face. 15 Damage! ***"});
    }
    // This sixth blow of 15 lands on Bob at 10 HP. The death line follows 100 later and stops
    // Timer3.
    Draw(0, 6, true);
    const Posts end = Blow();
    ASSERT_EQ(end, (Posts{"*** Ann(90HP) kicks Bob(10HP)'s eye. 15 Damage! ***",
                          "*** Ann(90HP) wins! Bob died. OWNED!!! ***"}));
    EXPECT_EQ(t.PostedAt(end[1]) - t.PostedAt(end[0]), 100);
    EXPECT_FALSE(t.On(TimerId::Timer3));
    // Every queued draw was used, so each blow took exactly three.
    EXPECT_EQ(t.h.world.random.QueuedCount(), 0u);

    // Back to idle: the death line, read back, switches the minute tick on again.
    t.h.RunFor(200);
    EXPECT_TRUE(t.On(TimerId::Timer4));
    t.Chat("Bob", "!TOP5");
    EXPECT_EQ(t.Posts(), Posts{"*** Top5: Ann - 1 wins ***"});
    t.Chat("Cal", "!fight");
    EXPECT_EQ(t.Posts(), Posts{kWelcome});
}

TEST_F(FightTest, EveryBodyPartHasItsMultiplierAndTheLastAttackIsNeverDrawn) {
    SignUp("Ann", "Bob");
    int hp = 100;
    // The multipliers of all fourteen parts sum to 27, so Bob ends this loop at 73 HP.
    for (int part = 0; part < 14; ++part) {
        Draw(1, part, true);  // pokes, base damage 1
        const auto& [name, multiplier] = kParts[part];
        EXPECT_EQ(Blow(), Posts{"*** Ann(100HP) pokes Bob(" + std::to_string(hp) + "HP)'s " + name +
                                ". " + std::to_string(multiplier) + " Damage! ***"});
        hp -= multiplier;
    }
    // The highest draw still lands on the row before the last.
    t.h.world.random.Queue(0.9999);
    t.h.world.random.Queue(0.0);
    t.h.world.random.Queue(0.9999);
    EXPECT_EQ(Blow(),
              Posts{"*** Bob(" + std::to_string(hp) + "HP) hugs Ann(100HP)'s arm. 0 Damage! ***"});
}

TEST_F(FightTest, OneBigBlowEndsAFreshFight) {
    // These tables replace the ones set in SetUp before anyone signs up. The second row, as the
    // last one, is never drawn.
    phrases = {"bites ", "never "};
    damages = {"40", "0"};
    t.h.P().ContentTables().attack_phrases = phrases;
    t.h.P().ContentTables().attack_damages = damages;
    SignUp("Ann", "Bob");
    Draw(0, 0, false);  // 40 on an arm leaves 60
    EXPECT_EQ(Blow(), Posts{"*** Bob(100HP) bites Ann(100HP)'s arm. 40 Damage! ***"});
    Draw(0, 13, true);
    EXPECT_EQ(Blow(), Posts{"*** Ann(60HP) bites Bob(100HP)'s ear. 40 Damage! ***"});
    // 40 × 3 = 120 is far more than Bob's 60, and one blow ends the fight with a single row on the
    // board.
    Draw(0, 5, true);  // 120 on a fighter at 60
    EXPECT_EQ(Blow(), (Posts{"*** Ann(60HP) bites Bob(60HP)'s head. 120 Damage! ***",
                             "*** Ann(60HP) wins! Bob died. OWNED!!! ***"}));
    EXPECT_EQ(t.h.P().Games().Board().Rows().size(), 1u);
}

TEST_F(FightTest, TheMinuteTickCallsForFightersAndIsOffDuringAFight) {
    // The On banner, read back, switched the tick on; the fifth tick announces the bot.
    EXPECT_TRUE(t.On(TimerId::Timer4));
    // The minute tick posts the Running banner only on its fifth firing, so four minutes post
    // nothing.
    t.h.RunFor(4 * 60000);
    EXPECT_EQ(t.Posts(), Posts{});
    t.h.RunFor(60000);
    EXPECT_EQ(t.Posts(), Posts{kRunning});

    t.Chat("Ann", "!fight");
    t.Posts();
    t.h.RunFor(5 * 60000);
    // While a sign-up is open, the fifth tick repeats the welcome call, whether one fighter has
    // joined or none.
    EXPECT_EQ(t.Posts(), Posts{kWelcome});
    t.Chat("Ann", "!me");
    t.Posts();
    t.h.RunFor(5 * 60000);
    EXPECT_EQ(t.Posts(), Posts{kWelcome});

    t.Chat("Bob", "!me");
    EXPECT_FALSE(t.On(TimerId::Timer4));
    t.Posts();
    t.h.P()
        .FindBot(BotId::Fight)
        ->OnMinuteTick(true);  // were it still ticking, a fight posts nothing
    EXPECT_EQ(t.Posts(), Posts{});
}

// STOP leaves Timer3 armed, but the stopped bot draws nothing. The queued values of Draw(0, 5,
// false) therefore wait for the blow after START, and Ann's HP is still 100 after the head blow of
// 15.
TEST_F(FightTest, AFightAndASignUpSurviveStopAndStart) {
    SignUp("Ann", "Bob");
    Draw(0, 5, true);
    Blow();

    t.Press(BotId::Fight);  // STOP
    EXPECT_EQ(t.Posts(), Posts{kOff});
    EXPECT_TRUE(t.On(TimerId::Timer3));
    t.h.RunFor(3 * 13000);  // blows wait while the bot is stopped, and draw nothing
    EXPECT_EQ(t.Posts(), Posts{});

    t.h.P().Games().Board().AddPoint("Old");
    t.h.Open(BotId::Fight);
    t.Press(BotId::Fight);  // START
    EXPECT_EQ(t.Posts(), Posts{kOn});
    // START clears the board even in the middle of a fight.
    EXPECT_TRUE(t.h.P().Games().Board().Empty());
    Draw(0, 5, false);
    EXPECT_EQ(Blow(), Posts{"*** Bob(85HP) kicks Ann(100HP)'s head. 15 Damage! ***"});
}

TEST_F(FightTest, ASignUpSurvivesStopAndStart) {
    t.Chat("Ann", "!fight");
    t.Chat("Ann", "!me");
    t.Posts();
    t.Press(BotId::Fight);
    t.Chat("Bob", "!me");  // nobody listens while stopped
    t.h.Open(BotId::Fight);
    t.Press(BotId::Fight);
    EXPECT_EQ(t.Posts(), (Posts{kOff, kOn}));
    // Ann is already the first fighter, so her second !me is ignored. Bob's !me, lost while the
    // bot was stopped, now makes him Fighter2.
    t.Chat("Ann", "!me");
    t.Chat("Bob", "!me");
    EXPECT_EQ(t.Posts(), (Posts{"*** Fighter2: Bob ***", "*** TITLE MATCH: Ann vs. Bob ***"}));
}

}  // namespace
}  // namespace parlo
