#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "bots/quiz_games.h"
#include "quiz_room.h"

namespace parlo {
namespace {

using Posts = std::vector<std::string>;
using testing::QuizRoom;

const std::string kOn =
    "\u2022\u2022\u2022 Parlo v1.0 - TriviaBOT: On - Commands: !top5 \u2022\u2022\u2022";
const std::string kOff = "\u2022\u2022\u2022 Parlo v1.0 - TriviaBOT: Off  \u2022\u2022\u2022";
const std::string kScrambleOn =
    "\u2022\u2022\u2022 Parlo v1.0 - ScrambleBOT: On - Commands: !top5 \u2022\u2022\u2022";
const std::string kJapan = "*** What is the capital of Japan? ***";
const std::string kMoon = "*** In what year did people first walk on the Moon? ***";

TEST(QuizAnswer, OnlyTheExactAnswerInAnyCaseCounts) {
    // The chat text arrives lower-cased.
    struct Case {
        std::string_view text, answer;
        bool right;
    } cases[] = {
        {"tokyo", "Tokyo", true},
        {"tokyo.", "Tokyo", false},
        {"tokyo city", "Tokyo", false},
        {"in tokyo", "Tokyo", false},
        {"tokyo ", "Tokyo", false},
        {"tokio", "Tokyo", false},
        {"1969", "1969", true},
        {"nineteen sixty-nine", "1969", false},
        {"the beatles", "The Beatles", true},
        {"thebeatles", "The Beatles", false},
        {"the  beatles", "The Beatles", false},
        // A stored answer that ends with a blank is right with or without it.
        {"piglet", "Piglet ", true},
        {"piglet ", "Piglet ", true},
        {"", "Tokyo", false},
        // Every script's capitals; the text that arrives is lower-cased the same way.
        {"\u0430\u0444\u0438\u043D\u044B", "\u0410\u0444\u0438\u043D\u044B", true},
        {"\u03B1\u03B8\u03AE\u03BD\u03B1", "\u0391\u0398\u0389\u039D\u0391", true},
        {"\u03B1\u03B8\u03B7\u03BD\u03B1", "\u0391\u03B8\u03AE\u03BD\u03B1",
         false},  // the accent counts
        {"e\u0301te\u0301", "E\u0301te\u0301", true},
        {"\u6771\u4EAC", "\u6771\u4EAC", true},
        {"tokyo", "\u6771\u4EAC", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsRightAnswer(c.text, c.answer), c.right) << c.text << " / " << c.answer;
    }
}

TEST(QuizHint, HidesEveryLetterButTheFirstOfEachWord) {
    struct Case {
        std::string_view answer;
        std::optional<std::string> hint;
    } cases[] = {
        {"Tom Mix", "*** Hint: T__ M__ ***"},
        {"Tokyo", "*** Hint: T____ ***"},
        {"10,000 Maniacs", "*** Hint: 10,000 M______ ***"},
        {"A-Team", "*** Hint: A-____ ***"},
        {"Star Trek ", "*** Hint: S___ T___  ***"},  // a scramble word keeps its blank
        {"\"Weird Al\" Yankovic", "*** Hint: \"W____ A_\" Y_______ ***"},
        {"\u00C9mile Zola", "*** Hint: \u00C9____ Z___ ***"},
        {"E\u0301mile", "*** Hint: E\u0301____ ***"},  // a letter and its accent are one
        {"\u6771\u4EAC\u90FD", "*** Hint: \u6771__ ***"},
        {"Abe", "*** Hint: A__ ***"},
        {"Ox", std::nullopt},
        {"I", std::nullopt},
        {"1969", std::nullopt},
        {"A 1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HintLine(c.answer), c.hint) << c.answer;
    }
}

// TriviaBOT on a small question table (set after the first press brought in the second block).
struct TriviaTest : ::testing::Test {
    QuizRoom room;
    Table questions = {"What is the capital of Japan?",
                       "In what year did people first walk on the Moon?", "Never drawn?"};
    Table answers = {"Tokyo", "1969", "Nobody"};

    void SetUp() override {
        room.LoadWindows(BotId::Trivia);
        room.Posts();
    }
    void UseFixture() {
        room.T().trivia_questions = questions;
        room.T().trivia_answers = answers;
    }
    // Starts the bot; the On banner, read back, opens the question on `row`.
    void StartOn(std::size_t row) {
        room.Press(BotId::Trivia);
        UseFixture();
        room.ForceRow(row, questions.size());
        room.Settle();
    }
    bool TickOn() { return room.h.world.timers.IsEnabled(TimerId::Timer4); }
};

TEST_F(TriviaTest, StartAndStopPostTheirBannersAroundTheHalfSecondPauses) {
    room.h.P().Games().Board().AddPoint("OldGame");
    const std::int64_t before = room.Now();
    StartOn(0);
    EXPECT_EQ(room.Posts(), (Posts{kOn, kJapan}));
    EXPECT_TRUE(room.h.P().Games().Board().Empty());
    EXPECT_EQ(room.h.RunningBot(), BotId::Trivia);
    EXPECT_TRUE(TickOn());
    EXPECT_FALSE(room.h.Window(BotId::Trivia).visible);
    EXPECT_GE(room.started_at - before, 500);

    room.h.Open(BotId::Trivia);
    const std::int64_t stop_at = room.Now();
    room.h.Press(BotId::Trivia);
    EXPECT_GE(room.Now() - stop_at, 500);
    EXPECT_EQ(room.Posts(), Posts{kOff});
    EXPECT_FALSE(TickOn());
    EXPECT_FALSE(room.h.Window(BotId::Trivia).visible);
    EXPECT_FALSE(room.h.Window(BotId::Trivia).ShowsStop());
}

TEST_F(TriviaTest, ExactAnswersScoreAndTheCorrectLineOpensTheNextQuestion) {
    StartOn(0);
    room.Posts();
    room.Say("Bob", "Tokyo.");
    room.Say("Bob", "It is Tokyo");
    EXPECT_TRUE(room.Posts().empty());

    room.ForceRow(1, questions.size());
    room.h.Say(QuizRoom::kRoom, "Cy", "TOKYO");
    room.h.RunFor(100);
    EXPECT_EQ(room.Posts(), Posts{"*** CORRECT!!! 1 Point for Cy ***"});
    EXPECT_FALSE(TickOn());
    room.h.RunFor(100);
    EXPECT_EQ(room.Posts(), Posts{kMoon});
    EXPECT_TRUE(TickOn());

    room.Say("Ann", "nineteen sixty-nine");
    EXPECT_TRUE(room.Posts().empty());
    room.ForceRow(0, questions.size());
    room.Say("cy", "1969");
    EXPECT_EQ(room.Posts(), (Posts{"*** CORRECT!!! 1 Point for cy ***", kJapan}));
    ASSERT_EQ(room.h.P().Games().Board().Rows().size(), 1u);
    EXPECT_EQ(room.h.P().Games().Board().Rows()[0].name, "Cy");
    EXPECT_EQ(room.h.P().Games().Board().Rows()[0].points, 2);
}

TEST_F(TriviaTest, AnUnansweredQuestionIsAskedAgainThenAnswered) {
    StartOn(0);
    room.Posts();
    room.RunToAfterStart(59900);
    EXPECT_TRUE(room.Posts().empty());
    room.RunToAfterStart(60500);
    EXPECT_EQ(room.Posts(), Posts{kJapan});
    // An answer after the repeat still counts.
    room.ForceRow(1, questions.size());
    room.Say("Bob", "tokyo");
    EXPECT_EQ(room.Posts(), (Posts{"*** CORRECT!!! 1 Point for Bob ***", kMoon}));
    EXPECT_FALSE(room.h.State().question_repeated);

    // Opened on a fresh minute: asked again 60 s later, answered by the bot 120 s later; the
    // reveal, read back, opens the next question on the running tick.
    const std::int64_t opened = room.Now();
    room.h.RunFor(60000);
    EXPECT_EQ(room.Posts(), Posts{kMoon});
    room.ForceRow(0, questions.size());
    room.h.RunFor(60000);
    EXPECT_EQ(room.Posts(), (Posts{"*** TIMES UP!!!: ANSWER = 1969 ***", kJapan}));
    EXPECT_LE(room.Now() - opened, 121000);
    room.h.RunFor(60000);
    EXPECT_EQ(room.Posts(), Posts{kJapan});
    room.h.RunFor(60000);
    EXPECT_EQ(room.Posts().front(), "*** TIMES UP!!!: ANSWER = Tokyo ***");
}

TEST_F(TriviaTest, AQuestionEndingWithABlankShowsTwoBlanksBeforeTheStars) {
    questions[0] = "Name the capital of Japan. ";
    StartOn(0);
    EXPECT_EQ(room.Posts(), (Posts{kOn, "*** Name the capital of Japan.  ***"}));
}

TEST_F(TriviaTest, TheSecondBlockComesWithTheFirstPressOnlyAlsoWhenRefused) {
    Tables reference;
    FillTriviaFirstBlock(reference);
    EXPECT_EQ(room.T().trivia_questions, reference.trivia_questions);
    const std::size_t first_block = reference.trivia_questions.size();
    AppendTriviaSecondBlock(reference);
    ASSERT_GT(reference.trivia_questions.size(), first_block);

    room.h.Press(BotId::Scramble);  // another bot runs: the trivia press is refused
    room.h.Press(BotId::Trivia);
    EXPECT_EQ(room.h.world.shell.beeps, 1);
    EXPECT_FALSE(room.h.Window(BotId::Trivia).ShowsStop());
    EXPECT_EQ(room.T().trivia_questions, reference.trivia_questions);
    EXPECT_EQ(room.T().trivia_answers, reference.trivia_answers);

    room.h.Press(BotId::Trivia);
    room.h.Press(BotId::Scramble);  // STOP
    room.h.Press(BotId::Trivia);    // START
    room.h.Open(BotId::Trivia);
    room.h.Press(BotId::Trivia);  // STOP
    EXPECT_EQ(room.h.world.shell.beeps, 2);
    EXPECT_EQ(room.T().trivia_questions, reference.trivia_questions);
    EXPECT_EQ(room.T().trivia_answers, reference.trivia_answers);
}

TEST_F(TriviaTest, Top5IsAnsweredFirstAndThenOpensAQuestion) {
    room.h.P().SelectOption(BotId::Trivia, 3);  // no window of that kind: no question opens
    room.Press(BotId::Trivia);
    UseFixture();
    room.h.SetRoom(QuizRoom::kRoom);
    room.h.P().Games().Board().AddPoint("Ann");
    room.h.P().Games().Board().AddPoint("Bob");
    room.h.P().Games().Board().AddPoint("Bob");
    room.Posts();

    room.ForceRow(0, questions.size());
    room.h.Say(QuizRoom::kRoom, "Ann", "!top5");
    room.h.RunFor(100);
    EXPECT_EQ(room.Posts(), (Posts{"*** Top5: Bob - 2points, Ann - 1points ***", kJapan}));
}

TEST_F(TriviaTest, ATickBeforeAnyQuestionPostsNothing) {
    room.h.P().SelectOption(BotId::Trivia, 3);
    room.Press(BotId::Trivia);
    UseFixture();
    room.h.SetRoom(QuizRoom::kRoom);
    room.h.State().question_repeated = true;  // left so by the scramble game
    room.Posts();
    room.RunToAfterStart(121000);
    EXPECT_TRUE(room.Posts().empty());
    EXPECT_TRUE(room.h.State().question_repeated);
}

TEST_F(TriviaTest, ThePuzzleRepeatedByTheScrambleGameMakesTheFirstTickAnswer) {
    room.T().words = {"Zorro", "Never Drawn"};
    room.ForceRow(0, 2);
    room.Press(BotId::Scramble);
    room.Settle();
    room.RunToAfterStart(60500);  // the puzzle is repeated
    room.h.Open(BotId::Scramble);
    room.h.Press(BotId::Scramble);  // STOP with the flag set
    ASSERT_TRUE(room.h.State().question_repeated);

    StartOn(0);
    EXPECT_EQ(room.Posts(),
              (Posts{kScrambleOn, "*** Unscramble: oZrro  - Hint: TV SHOW ***",
                     "*** Unscramble: oZrro  - Hint: TV SHOW ***",
                     "\u2022\u2022\u2022 Parlo v1.0 - ScrambleBOT: Off  \u2022\u2022\u2022", kOn,
                     kJapan}));
    room.ForceRow(1, questions.size());
    room.RunToAfterStart(60500);
    EXPECT_EQ(room.Posts(), (Posts{"*** TIMES UP!!!: ANSWER = Tokyo ***", kMoon}));
    EXPECT_FALSE(room.h.State().question_repeated);

    // And the other way round: a repeated trivia question makes the scramble reveal at once.
    room.RunToAfterStart(120500);
    room.h.Open(BotId::Trivia);
    room.h.Press(BotId::Trivia);
    room.Posts();
    ASSERT_TRUE(room.h.State().question_repeated);
    room.Press(BotId::Scramble);
    room.Settle();  // the banner read back is a wrong answer to the open puzzle
    room.ForceRow(0, 2);
    room.RunToAfterStart(60500);
    EXPECT_EQ(room.Posts(), (Posts{kScrambleOn, "*** TIMES UP!!!: ANSWER = Zorro  ***",
                                   "*** Unscramble: oZrro  - Hint: TV SHOW ***"}));
}

// The games' choices, on a table of five questions: the last is never drawn, as always.
struct TriviaChoicesTest : TriviaTest {
    void SetUp() override {
        questions = {"Q0?", "Q1?", "Q2?", "Q3?", "Never drawn?"};
        answers = {"Zero", "One", "Two", "Three", "Nobody"};
        TriviaTest::SetUp();
        // Questions answered at once come faster than pacing lets lines out.
        Choices().pacing = false;
    }
    Options& Choices() { return room.h.P().Choices(); }
    // Starts the bot with the next draws given by `values`, then has Ann answer each question
    // as it comes: the asked questions, in order.
    Posts AskAll(const std::vector<double>& values) {
        for (double r : values) room.h.world.random.Queue(r);
        room.Press(BotId::Trivia);
        UseFixture();
        room.Settle();
        Posts asked;
        for (std::size_t i = 0; i < values.size(); ++i) {
            Posts posts = room.Posts();
            if (posts.empty()) break;
            asked.push_back(posts.back());
            const std::size_t row = static_cast<std::size_t>(
                std::find(questions.begin(), questions.end(),
                          posts.back().substr(4, posts.back().size() - 8)) -
                questions.begin());
            if (row < answers.size()) room.Say("Ann", answers[row]);
        }
        return asked;
    }
};

TEST_F(TriviaChoicesTest, NoRepeatsAsksEveryQuestionOnceBeforeAnyComesBack) {
    // The same value each time: the classic draw asks the same question again and again; with
    // no repeats each draw takes the last question not asked yet, and after all four a new
    // round begins.
    const std::vector<double> values(6, 0.9);
    Choices().no_repeats = true;
    EXPECT_EQ(AskAll(values), (Posts{"*** Q3? ***", "*** Q2? ***", "*** Q1? ***", "*** Q0? ***",
                                     "*** Q3? ***", "*** Q2? ***"}));
}

TEST_F(TriviaChoicesTest, WithNoRepeatsOffTheSameValuesAskTheClassicQuestions) {
    EXPECT_EQ(AskAll({0.9, 0.9, 0.1}), (Posts{"*** Q3? ***", "*** Q3? ***", "*** Q0? ***"}));
}

TEST_F(TriviaChoicesTest, ARepeatedQuestionBringsItsHintWhenChosen) {
    Choices().hints = true;
    answers[0] = "Zero Hour";
    StartOn(0);
    room.Posts();
    room.RunToAfterStart(60500);
    EXPECT_EQ(room.Posts(), (Posts{"*** Q0? ***", "*** Hint: Z___ H___ ***"}));
    room.RunToAfterStart(120500);
    EXPECT_EQ(room.Posts().front(), "*** TIMES UP!!!: ANSWER = Zero Hour ***");

    // Off, the repeat comes alone.
    Choices().hints = false;
    room.RunToAfterStart(180500);
    EXPECT_EQ(room.Posts().size(), 1u);
}

TEST_F(TriviaChoicesTest, AnswersTypedALittleDifferentlyScoreOnlyWhenChosen) {
    answers[0] = "The Tokyo Tower";
    StartOn(0);
    room.Posts();
    room.Say("Ann", "tokyo tower!");
    EXPECT_TRUE(room.Posts().empty());
    Choices().forgiving_answers = true;
    room.Say("Ann", "tokio towr");  // two slips
    EXPECT_TRUE(room.Posts().empty());
    room.Say("Ann", "tokyo  tower!");
    EXPECT_EQ(room.Posts().front(), "*** CORRECT!!! 1 Point for Ann ***");
}

}  // namespace
}  // namespace parlo
