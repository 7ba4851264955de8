/*
 * Tests ScrambleBOT in a simulated quiz room. ScrambleText and WordCategory are checked directly.
 * The fixture then drives START, player lines and timer ticks, and compares the lines posted. The
 * room reads every posted line back, so the On banner, a CORRECT line or a TIMES UP line opens the
 * next puzzle. ForceRow chooses the row that puzzle draws, so it must come before the line that
 * causes the draw. RunToAfterStart moves the clock to just before and just after the one-minute
 * repeat and the two-minute reveal.
 */
#include <gtest/gtest.h>

#include "bots/quiz_games.h"
#include "quiz_room.h"

namespace parlo {
namespace {

using Posts = std::vector<std::string>;
using testing::QuizRoom;

// The exact banner a START posts. Posts compare whole strings, so any change in the bullets or the
// spacing fails every test that expects it.
const std::string kOn = "\u2022\u2022\u2022 Parlo v1.0 - ScrambleBOT: On - Commands: !top5 \u2022\u2022\u2022";
// The Off banner has two blanks before its closing bullets, and the comparisons need that exact
// text.
const std::string kOff = "\u2022\u2022\u2022 Parlo v1.0 - ScrambleBOT: Off  \u2022\u2022\u2022";

// Each case fixes the scrambled form of a word. Scrambling the same word twice gives the same
// text, so the order is set by the word and not drawn at random.
TEST(ScrambleText, TurnsEachPartAroundAndGivesTheWordItsTrailingBlank) {
    struct Case {
        std::string word, scrambled, stored;
    } cases[] = {
        {"Zorro", "oZrro ", "Zorro "},
        {"Star Trek", "rSat kTer ", "Star Trek "},
        {"A-Team", "mAaeT- ", "A-Team "},
        {"ab", "ba ", "ab "},
        {"X", "X ", "X "},
        {"I Spy", "I ySp ", "I Spy "},
        {"Bo  Jo", "oB  oJ ", "Bo  Jo "},  // the empty part between two blanks keeps its blank
        {"Zorro ", "oZrro ", "Zorro "},    // already ends with a blank: no second one
        {"10,000 Maniacs", "0100,0 sMcaina ", "10,000 Maniacs "},
        {"MASH", "HMSA ", "MASH "},
        // Characters, not bytes, change places; an accent moves with its letter.
        {"\u0396\u03C9\u03AE", "\u03AE\u0396\u03C9 ", "\u0396\u03C9\u03AE "},
        {"\u041C\u043E\u0441\u043A\u0432\u0430", "\u0430\u041C\u0432\u043A\u0441\u043E ", "\u041C\u043E\u0441\u043A\u0432\u0430 "},
        {"\u6771\u4EAC", "\u4EAC\u6771 ", "\u6771\u4EAC "},
        {"\U0001F600ab \U0001F389", "b\U0001F600a \U0001F389 ", "\U0001F600ab \U0001F389 "},
        {"Jose\u0301 Cuervo", "e\u0301Jso oCvreu ", "Jose\u0301 Cuervo "},
    };
    // The word is copied because ScrambleText changes its argument and adds the trailing blank, as
    // c.stored shows. The second call checks that a word which already ends in a blank gets no
    // second one.
    for (Case& c : cases) {
        std::string word = c.word;
        EXPECT_EQ(ScrambleText(word), c.scrambled) << c.word;
        EXPECT_EQ(word, c.stored) << c.word;
        // The same word always looks the same.
        EXPECT_EQ(ScrambleText(word), c.scrambled) << c.word;
        EXPECT_EQ(word, c.stored) << c.word;
    }
}

// The indices are the first and last row of each section, so an off-by-one at any boundary, such
// as 387 against 388, gives a wrong category.
TEST(WordCategory, FollowsTheSectionStarts) {
    struct Case {
        std::size_t index;
        std::string_view category;
    } cases[] = {
        {0, "TV SHOW"},      {387, "TV SHOW"},    {388, "MOVIE"},   {557, "MOVIE"},
        {558, "BOOK TITLE"}, {657, "BOOK TITLE"}, {658, "BAND"},    {912, "BAND"},
        {913, "VIDEO GAME"}, {992, "VIDEO GAME"}, {993, "CARTOON"}, {1049, "CARTOON"},
        {1050, "MAMMAL"},    {1121, "MAMMAL"},
    };
    for (const Case& c : cases) EXPECT_EQ(WordCategory(c.index), c.category) << c.index;
}

// ScrambleBOT on a small word table; row 0 is "Zorro" unless a test says otherwise.
struct ScrambleTest : ::testing::Test {
    QuizRoom room;
    // A three-row table. Tests force only rows 0 and 1, so "Never Drawn" never appears.
    Table words = {"Zorro", "Star Trek", "Never Drawn"};

    // Calling Posts() takes whatever loading the window posted and drops it, so each test starts
    // with an empty list.
    void SetUp() override {
        room.LoadWindows(BotId::Scramble);
        room.Posts();
    }
    // Starts the bot; the On banner, read back, opens the puzzle on `row`.
    void StartOn(std::size_t row) {
        // The table and the row must be set before the press, because the On banner, read back
        // during Settle, draws the first word.
        room.T().words = words;
        room.ForceRow(row, words.size());
        room.Press(BotId::Scramble);
        room.Settle();
    }
    // The default hint is right for rows 0 through 387, which covers every row the three-row table
    // uses.
    static std::string Puzzle(const std::string& scrambled, const std::string& hint = "TV SHOW") {
        return "*** Unscramble: " + scrambled + " - Hint: " + hint + " ***";
    }
    // Timer4 drives the repeat and the reveal, so its state shows whether the minute tick is
    // running.
    bool TickOn() { return room.h.world.timers.IsEnabled(TimerId::Timer4); }
};

TEST_F(ScrambleTest, StartPostsTheBannerPausesClearsTheBoardAndStopReverses) {
    room.h.P().Games().Board().AddPoint("OldGame");
    room.T().words = words;
    room.ForceRow(0, words.size());
    // The press pauses the program. Simulated time must move at least 500 ms across it.
    const std::int64_t before = room.Now();
    room.h.Press(BotId::Scramble);
    EXPECT_GE(room.Now() - before, 500);
    EXPECT_EQ(room.Posts(), Posts{kOn});
    EXPECT_TRUE(room.h.P().Games().Board().Empty());
    EXPECT_EQ(room.h.RunningBot(), BotId::Scramble);
    EXPECT_TRUE(room.h.Window(BotId::Scramble).ShowsStop());
    EXPECT_FALSE(room.h.Window(BotId::Scramble).visible);
    EXPECT_TRUE(TickOn());

    // Settle lets the room read the banner back, which opens the first puzzle.
    room.Settle();
    EXPECT_EQ(room.Posts(), Posts{Puzzle("oZrro ")});

    // START hid the window, so it is opened again before the same button is pressed as STOP.
    room.h.Open(BotId::Scramble);
    const std::int64_t stop_at = room.Now();
    room.h.Press(BotId::Scramble);
    EXPECT_GE(room.Now() - stop_at, 500);
    EXPECT_EQ(room.Posts(), Posts{kOff});
    EXPECT_EQ(room.h.RunningBot(), BotId::None);
    EXPECT_FALSE(room.h.Window(BotId::Scramble).ShowsStop());
    EXPECT_FALSE(room.h.Window(BotId::Scramble).visible);
    EXPECT_FALSE(TickOn());
    // STOP leaves the board of the last game in memory.
    EXPECT_TRUE(room.h.P().Games().Board().Empty());
}

// Ann's point added after TriviaBOT starts must survive, which shows a refused START leaves the
// board alone.
TEST_F(ScrambleTest, StartIsRefusedWhileAnotherBotRuns) {
    room.h.Press(BotId::Trivia);
    room.Posts();
    room.h.P().Games().Board().AddPoint("Ann");
    room.h.Press(BotId::Scramble);
    EXPECT_EQ(room.h.world.shell.beeps, 1);
    EXPECT_TRUE(room.Posts().empty());
    EXPECT_EQ(room.h.RunningBot(), BotId::Trivia);
    EXPECT_FALSE(room.h.Window(BotId::Scramble).ShowsStop());
    EXPECT_FALSE(room.h.P().Games().Board().Empty());
}

TEST_F(ScrambleTest, AnyCaseOfTheWordIsRightOtherSpellingsAreNot) {
    struct Case {
        const char* said;
        bool right;
    } cases[] = {
        {"Zorro", true},    {"zorro", true},    {"ZORRO", true},   {"zoro", false},
        {"Zorro x", false}, {"zorro  ", false}, {" zorro", false}, {"zorro.", false},
    };
    // Each case gets a fresh room, so a right answer in one case cannot move the row or the board
    // of the next.
    for (const Case& c : cases) {
        QuizRoom fresh;
        fresh.LoadWindows(BotId::Scramble);
        fresh.T().words = words;
        fresh.ForceRow(0, words.size());
        fresh.Press(BotId::Scramble);
        fresh.Settle();
        EXPECT_EQ(fresh.Posts(), (Posts{kOn, Puzzle("oZrro ")}));
        // Row 1 is forced before the answer, so the CORRECT line read back opens "Star Trek".
        fresh.ForceRow(1, words.size());
        fresh.Say("Bob", c.said);
        if (c.right) {
            // The CORRECT line, read back, opens the next puzzle at once.
            EXPECT_EQ(fresh.Posts(),
                      (Posts{"*** CORRECT!!! 1 Point for Bob ***", Puzzle("rSat kTer ")}))
                << c.said;
            ASSERT_EQ(fresh.h.P().Games().Board().Rows().size(), 1u);
            EXPECT_EQ(fresh.h.P().Games().Board().Rows()[0].points, 1);
        } else {
            // Only a case-insensitive match of the whole word counts. An extra blank, a missing
            // letter or punctuation is ignored, and nothing is posted.
            EXPECT_TRUE(fresh.Posts().empty()) << c.said;
            EXPECT_TRUE(fresh.h.P().Games().Board().Empty()) << c.said;
        }
    }
}

TEST_F(ScrambleTest, AWordOfAnotherScriptIsRightInAnyCase) {
    words = {"\u041C\u043E\u0441\u043A\u0432\u0430", "Star Trek", "Never Drawn"};
    StartOn(0);
    EXPECT_EQ(room.Posts(), (Posts{kOn, Puzzle("\u0430\u041C\u0432\u043A\u0441\u043E ")}));
    room.ForceRow(1, words.size());
    // The first answer has one letter too many and is ignored. The second is the word in capitals
    // of the same script and counts, so case folding reaches beyond ASCII.
    room.Say("\u0418\u0432\u0430\u043D", "\u043C\u043E\u0441\u043A\u0432\u0430\u0430");
    EXPECT_TRUE(room.Posts().empty());
    room.Say("\u0418\u0432\u0430\u043D", "\u041C\u041E\u0421\u041A\u0412\u0410");
    EXPECT_EQ(room.Posts(), (Posts{"*** CORRECT!!! 1 Point for \u0418\u0432\u0430\u043D ***", Puzzle("rSat kTer ")}));
}

TEST_F(ScrambleTest, CorrectTurnsTheTickOffAndTheNextLineTurnsItOnAfresh) {
    StartOn(0);
    room.Posts();
    // The answer comes 30 s into the first minute, which shows a right answer stops the tick
    // partway through.
    room.RunToAfterStart(30000);
    room.h.Say(QuizRoom::kRoom, "Bob", "zorro");
    room.h.RunFor(100);
    EXPECT_EQ(room.Posts(), Posts{"*** CORRECT!!! 1 Point for Bob ***"});
    EXPECT_FALSE(TickOn());
    // A right answer clears question_repeated, so the next puzzle starts a full repeat-then-reveal
    // cycle.
    EXPECT_FALSE(room.h.State().question_repeated);

    // The CORRECT line read back opens the next puzzle and starts a fresh minute.
    room.ForceRow(1, words.size());
    room.h.RunFor(100);
    EXPECT_EQ(room.Posts(), Posts{Puzzle("rSat kTer ")});
    EXPECT_TRUE(TickOn());
    const std::int64_t opened = room.Now();
    // Nothing comes 59 s after the puzzle opened, and the repeat has come by 61 s. The minute
    // therefore counts from the opening, not from START.
    room.h.RunFor(59000);
    EXPECT_TRUE(room.Posts().empty());
    room.h.RunFor(2000);
    EXPECT_EQ(room.Posts(), Posts{Puzzle("rSat kTer ")});
    EXPECT_LT(room.Now() - opened, 62000);

    // The words need their one blank.
    room.Say("Cy", "startrek");
    EXPECT_TRUE(room.Posts().empty());
    room.ForceRow(0, words.size());
    // Capitals are accepted as long as the blank between the words is there.
    room.Say("Cy", "STAR TREK");
    EXPECT_EQ(room.Posts(), (Posts{"*** CORRECT!!! 1 Point for Cy ***", Puzzle("oZrro ")}));
}

TEST_F(ScrambleTest, RepeatsAfterAMinuteRevealsAfterTwoThenGoesOnInTheSameRhythm) {
    StartOn(0);
    EXPECT_EQ(room.Posts(), (Posts{kOn, Puzzle("oZrro ")}));

    // Times here count from START. At 59.9 s nothing has come, and at 60.5 s the repeat is posted.
    room.RunToAfterStart(59900);
    EXPECT_TRUE(room.Posts().empty());
    room.RunToAfterStart(60500);
    EXPECT_EQ(room.Posts(), Posts{Puzzle("oZrro ")});
    EXPECT_TRUE(room.h.State().question_repeated);

    // The reveal shows the stored word with its trailing blank; read back, it opens the next
    // puzzle, which the running tick repeats a minute later and reveals after two.
    room.ForceRow(1, words.size());
    room.RunToAfterStart(119900);
    EXPECT_TRUE(room.Posts().empty());
    room.RunToAfterStart(120500);
    // The answer shows two blanks. One is the trailing blank stored with the word, and the other
    // comes before the closing stars.
    EXPECT_EQ(room.Posts(), (Posts{"*** TIMES UP!!!: ANSWER = Zorro  ***", Puzzle("rSat kTer ")}));
    EXPECT_FALSE(room.h.State().question_repeated);
    EXPECT_TRUE(TickOn());
    // The tick keeps running without a restart, so the new puzzle repeats at 180.5 s and is
    // revealed at 240.5 s.
    room.RunToAfterStart(180500);
    EXPECT_EQ(room.Posts(), Posts{Puzzle("rSat kTer ")});
    room.ForceRow(0, words.size());
    room.RunToAfterStart(240500);
    EXPECT_EQ(room.Posts(), (Posts{"*** TIMES UP!!!: ANSWER = Star Trek  ***", Puzzle("oZrro ")}));
    // A reveal gives nobody a point.
    EXPECT_TRUE(room.h.P().Games().Board().Empty());
}

TEST_F(ScrambleTest, AWordThatEndsWithABlankGetsNoSecondOne) {
    // The word already ends in a blank, yet the puzzle and the reveal look the same as for
    // "Zorro".
    words[0] = "Zorro ";
    StartOn(0);
    EXPECT_EQ(room.Posts(), (Posts{kOn, Puzzle("oZrro ")}));
    room.RunToAfterStart(60500);
    room.ForceRow(1, words.size());
    room.RunToAfterStart(120500);
    EXPECT_EQ(room.Posts(), (Posts{Puzzle("oZrro "), "*** TIMES UP!!!: ANSWER = Zorro  ***",
                                   Puzzle("rSat kTer ")}));
}

TEST_F(ScrambleTest, TheHintFollowsTheRowIndex) {
    // With 1122 rows, indices 387 (the last TV SHOW row) and 1050 (the first MAMMAL row) both
    // exist.
    words.assign(1122, "Filler");
    words[387] = "Zorro";
    words[1050] = "Walrus";
    StartOn(387);
    EXPECT_EQ(room.Posts(), (Posts{kOn, Puzzle("oZrro ", "TV SHOW")}));
    room.ForceRow(1050, words.size());
    room.Say("Ann", "zorro");
    EXPECT_EQ(room.Posts(),
              (Posts{"*** CORRECT!!! 1 Point for Ann ***", Puzzle("sWurla ", "MAMMAL")}));
}

TEST_F(ScrambleTest, Top5IsAnsweredFirstAndThenOpensAPuzzle) {
    room.T().words = words;
    // Start in a room kind with no window: the banner is not read back, no puzzle opens.
    room.h.P().SelectOption(BotId::Scramble, 3);
    room.h.Press(BotId::Scramble);
    // The point is added after the press, because START clears the board.
    room.h.P().Games().Board().AddPoint("Ann");
    room.h.SetRoom(QuizRoom::kRoom);  // now watch the open lobby
    room.Posts();

    room.ForceRow(0, words.size());
    room.h.Say(QuizRoom::kRoom, "Bob", "!TOP5");
    room.h.RunFor(100);
    // The Top5 reply is posted before the puzzle, and the same !TOP5 line then opens a puzzle.
    EXPECT_EQ(room.Posts(), (Posts{"*** Top5: Ann - 1points ***", Puzzle("oZrro ")}));
}

TEST_F(ScrambleTest, ADroppedTop5OpensNoPuzzle) {
    room.T().words = words;
    room.h.P().SelectOption(BotId::Scramble, 3);
    room.h.Press(BotId::Scramble);
    room.h.SetRoom(QuizRoom::kRoom);
    room.Posts();
    // TryStartCooldown succeeding means the cooldown now runs, so the !top5 that follows is
    // dropped without a reply and without opening a puzzle.
    ASSERT_TRUE(room.h.P().TryStartCooldown());  // another listing command was just answered

    room.h.Say(QuizRoom::kRoom, "Bob", "!top5");
    room.h.RunFor(100);
    EXPECT_TRUE(room.Posts().empty());
    // The next line is not a listing command: it opens the puzzle.
    room.ForceRow(0, words.size());
    // Extra words make the line something other than !top5, so the cooldown does not touch it and
    // it opens the puzzle.
    room.h.Say(QuizRoom::kRoom, "Bob", "!top5 please");
    room.h.RunFor(100);
    EXPECT_EQ(room.Posts(), Posts{Puzzle("oZrro ")});
}

TEST_F(ScrambleTest, ATickBeforeAnyWordWasDrawnDoesNothing) {
    room.T().words = words;
    room.h.P().SelectOption(BotId::Scramble, 3);  // no window of that kind: nothing is read
    room.Press(BotId::Scramble);
    room.h.SetRoom(QuizRoom::kRoom);  // the ticks post here, if at all
    room.Posts();
    // 121 s passes both the repeat and the reveal times. With no word drawn, neither posts and
    // question_repeated stays false.
    room.RunToAfterStart(121000);
    EXPECT_TRUE(room.Posts().empty());
    EXPECT_FALSE(room.h.State().question_repeated);
}

TEST_F(ScrambleTest, APuzzleLeftOpenAtStopIsStillOpenAfterTheNextStart) {
    StartOn(0);
    // At 60.5 s the puzzle is repeated once, which sets question_repeated.
    room.RunToAfterStart(60500);  // repeated once
    room.h.Open(BotId::Scramble);
    room.h.Press(BotId::Scramble);  // STOP
    room.Posts();
    room.h.P().Games().Board().AddPoint("Old");
    // START clears the board again. The banner read back does not match Zorro, so the old puzzle
    // stays open.
    room.Press(BotId::Scramble);  // START: the banner read back is a wrong answer
    room.Settle();
    EXPECT_EQ(room.Posts(), Posts{kOn});
    EXPECT_TRUE(room.h.P().Games().Board().Empty());
    // Still repeated: the first tick reveals it.
    room.ForceRow(1, words.size());
    // question_repeated survived STOP and START, so the new run's first tick, at 60.5 s, reveals
    // instead of repeating.
    room.RunToAfterStart(60500);
    EXPECT_EQ(room.Posts(), (Posts{"*** TIMES UP!!!: ANSWER = Zorro  ***", Puzzle("rSat kTer ")}));
}

// The first !top5 is answered. Bob's, about 10 s later, is dropped. Ann's, about 16 s after the
// first, is answered again, which puts the cooldown between 10 and 16 s.
TEST_F(ScrambleTest, TheCooldownDropsASecondTop5WithinFifteenSeconds) {
    StartOn(0);
    room.Posts();
    room.h.Say(QuizRoom::kRoom, "Ann", "!top5");
    room.h.RunFor(100);
    EXPECT_EQ(room.Posts(), Posts{"*** No Scores Recorded ***"});
    room.h.RunFor(9900);
    room.h.Say(QuizRoom::kRoom, "Bob", "!top5");
    room.h.RunFor(100);
    EXPECT_TRUE(room.Posts().empty());
    room.h.RunFor(5900);
    room.h.Say(QuizRoom::kRoom, "Ann", "!top5");
    room.h.RunFor(100);
    EXPECT_EQ(room.Posts(), Posts{"*** No Scores Recorded ***"});
}

}  // namespace
}  // namespace parlo
