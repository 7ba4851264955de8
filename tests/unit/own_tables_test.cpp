// The user's own rows: which rows of a file are taken and why the others are not, where they
// land in their tables, what the bots' windows say of them, and files too large to read whole.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "bots/quiz_games.h"
#include "content/own_tables.h"
#include "program_harness.h"

namespace parlo {
namespace {

using testing::ProgramHarness;

using Rows = std::vector<std::vector<std::string>>;

std::string Repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

struct NoteRecorder final : ProgramObserver {
    std::vector<std::string> notes;
    void OnFileNote(std::string_view file, int line, std::string_view note) override {
        notes.push_back(FormatFileNote(file, line, note));
    }
};

TEST(OwnTables, EachRowIsTakenOrSkippedWithItsReason) {
    struct Case {
        OwnTable table;
        std::string content;
        Rows rows;
        std::vector<std::string> skipped;  // "LINE: reason"
    };
    const std::string long_field(201, 'x');
    const std::vector<Case> cases = {
        {OwnTable::Greetings,
         "\xEF\xBB\xBFHi there! |\n# note\n\nYo|",
         {{"Hi there! "}, {"Yo"}},
         {}},
        {OwnTable::Greetings,
         "A\tB|\nno marker\n|\n   \nok|\r\n",
         {{"ok"}},
         {"1: expected 1 field (no TAB), found 2",
          "2: row does not end with the end-of-row marker '|'", "3: column 1: empty field",
          "4: line of blanks only: leave it empty, or end the row with '|'"}},
        {OwnTable::Jokes,
         "Q: Why?\tA: Because.|\r\nQ: Alone|\nQ\tA\tB|\n",
         {{"Q: Why?", "A: Because."}},
         {"2: expected 2 fields separated by one TAB, found 1",
          "3: expected 2 fields separated by one TAB, found 3"}},
        {OwnTable::Trivia,
         "Q1?\tA|\nQ2?\tA\tB\tC|\nQ3?|\nQ4?\tA\t|\n",
         {{"Q1?", "A"}, {"Q2?", "A", "B", "C"}},
         {"3: expected 2 or more fields separated by TABs, found 1", "4: column 7: empty field"}},
        {OwnTable::Fortunes,
         long_field + "|\n" + std::string(200, 'y') + "|\n",
         {{std::string(200, 'y')}},
         {"1: field 1 is longer than 200 characters, too long for a chat line"}},
        {OwnTable::Words,
         "MAMMAL\tOkapi|\nBAND\t" + std::string(101, 'z') + "|\n",
         {{"MAMMAL", "Okapi"}},
         {"2: field 2 is longer than 100 characters, too long for a chat line"}},
        // The limits count characters, whatever bytes they take.
        {OwnTable::Fortunes,
         Repeat("\u798F", 200) + "|\n" + Repeat("\u798F", 201) + "|\n",
         {{Repeat("\u798F", 200)}},
         {"2: field 1 is longer than 200 characters, too long for a chat line"}},
        {OwnTable::Words,
         "\u0416\u0418\u0412\u041E\u0422\u041D\u041E\u0415\t" + Repeat("\u0416", 100) + "|\n" +
             "\u0416\t" + Repeat("\u0416", 101) + "|\n",
         {{"\u0416\u0418\u0412\u041E\u0422\u041D\u041E\u0415", Repeat("\u0416", 100)}},
         {"2: field 2 is longer than 100 characters, too long for a chat line"}},
        {OwnTable::Greetings,
         Repeat("e\u0301", 100) + "|\n" + Repeat("e\u0301", 101) + "|\n",
         {{Repeat("e\u0301", 100)}},
         {"2: field 1 is longer than 200 UTF-16 units, too long for a chat line"}},
        // The chat input counts UTF-16 units: an emoji takes two.
        {OwnTable::Fortunes,
         Repeat("\U0001F600", 100) + "|\n" + Repeat("\U0001F600", 101) + "|\n",
         {{Repeat("\U0001F600", 100)}},
         {"2: field 1 is longer than 200 UTF-16 units, too long for a chat line"}},
        // The file's text is decoded before it gets here; text that still is not UTF-8 is
        // refused row by row.
        {OwnTable::Yomomma, "Caf\xE9 row|\nplain row|\nbad \x01 byte|\n", {{"plain row"}},
         {"1: column 4: malformed UTF-8", "3: column 5: control character 0x01"}},
        // CR LF ends a line; a CR anywhere else (an old Mac's line end) is a broken row.
        {OwnTable::Fortunes, "one|\rtwo|\r\nthree|\r\n", {{"three"}},
         {"1: carriage return inside the line: end each line with CR LF or LF"}},
        {OwnTable::Greetings, std::string(100'000, 'w') + "|\n", {},
         {"1: field 1 is longer than 200 characters, too long for a chat line"}},
    };
    for (const Case& c : cases) {
        const OwnRows own = ParseOwnTable(c.content, c.table);
        EXPECT_EQ(own.rows, c.rows) << FileOf(c.table).name << " " << c.content.substr(0, 30);
        std::vector<std::string> skipped;
        for (const FileNote& note : own.skipped) {
            skipped.push_back(std::to_string(note.line) + ": " + note.text);
        }
        EXPECT_EQ(skipped, c.skipped) << c.content.substr(0, 30);
    }
}

struct OwnTablesInProgram : ::testing::Test {
    ProgramHarness h;
    NoteRecorder notes;
    void SetUp() override { h.P().SetObserver(&notes); }
    void TearDown() override { h.P().SetObserver(nullptr); }
    void Put(OwnTable table, std::string content) {
        h.world.files.files[std::string(FileOf(table).name)] = std::move(content);
    }
    std::vector<std::string> Description(BotId bot) { return h.Window(bot).description; }
    // Starts GreetingBOT (the program runs) and lets a player enter for each draw forced to r.
    std::vector<std::string> GreetingsDrawnAt(std::initializer_list<double> draws) {
        h.OpenRoom(RoomKind::CdRomLobby);
        h.PressFromMenu(BotId::Greeting);
        for (const double r : draws) {
            h.world.random.Queue(r);
            h.world.zone.Enters(RoomKind::CdRomLobby, "Ann");
            h.RunFor(1000);
        }
        return h.TakePosts();
    }
};

const double kTopDraw = std::nextafter(1.0, 0.0);

// The user's rows stand before the last built-in row of their table, the one no draw picks, so
// each of theirs can be drawn; the windows count them.
TEST_F(OwnTablesInProgram, RowsStandBeforeTheBuiltInLastRowAndTheWindowsCountThem) {
    Put(OwnTable::Greetings, "Welcome!|\nHowdy!|\n");
    Put(OwnTable::Jokes, "Q: One?\tA: One.|\n");
    Put(OwnTable::Words, "PLANET\tJupiter|\nbroken|\n");
    Put(OwnTable::Trivia, "Our question?\tours\ttheirs|\n");
    Put(OwnTable::Fortunes, "# nothing usable yet\n");

    ProgramHarness plain;
    plain.Start();
    plain.Open(BotId::Greeting);
    plain.Press(BotId::Trivia);
    const Tables& builtin = plain.P().ContentTables();

    h.Start();
    const Tables& tables = h.P().ContentTables();
    Table greetings = builtin.greetings;
    greetings.insert(greetings.end() - 1, {"Welcome!", "Howdy!"});
    EXPECT_EQ(tables.greetings, greetings);
    EXPECT_EQ(tables.fortunes, builtin.fortunes);
    EXPECT_EQ(tables.yomomma, builtin.yomomma);

    h.Open(BotId::Greeting);
    ASSERT_EQ(tables.joke_questions.size(), builtin.joke_questions.size() + 1);
    ASSERT_EQ(tables.joke_answers.size(), tables.joke_questions.size());
    const std::size_t last_joke = tables.joke_questions.size() - 1;
    EXPECT_EQ(tables.joke_questions[last_joke - 1], "Q: One?");
    EXPECT_EQ(tables.joke_answers[last_joke - 1], "A: One.");
    EXPECT_EQ(tables.joke_questions[last_joke], builtin.joke_questions.back());
    EXPECT_EQ(tables.joke_answers[last_joke], builtin.joke_answers.back());

    ASSERT_EQ(tables.words.size(), builtin.words.size() + 1);
    const std::size_t last_word = tables.words.size() - 1;
    EXPECT_EQ(tables.words[last_word - 1], "Jupiter");
    EXPECT_EQ(HintOf(tables, last_word - 1), "PLANET");
    EXPECT_EQ(tables.words[last_word], builtin.words.back());
    EXPECT_EQ(HintOf(tables, last_word), "MAMMAL");
    EXPECT_EQ(HintOf(tables, last_word - 2), "MAMMAL");

    // The user's questions wait for the second block, which the first press brings.
    EXPECT_EQ(tables.trivia_questions.size(), 895u);
    h.Press(BotId::Trivia);
    ASSERT_EQ(tables.trivia_questions.size(), builtin.trivia_questions.size() + 1);
    ASSERT_EQ(tables.trivia_answers.size(), tables.trivia_questions.size());
    const std::size_t last_question = tables.trivia_questions.size() - 1;
    EXPECT_EQ(tables.trivia_questions[last_question - 1], "Our question?");
    EXPECT_EQ(tables.trivia_answers[last_question - 1], "ours");
    EXPECT_EQ(tables.trivia_questions[last_question], builtin.trivia_questions.back());
    EXPECT_EQ(tables.trivia_answers[last_question], builtin.trivia_answers.back());
    EXPECT_EQ(tables.trivia_more_answers, Rows{{"theirs"}});

    EXPECT_EQ(Description(BotId::Greeting).back(), " Your own greetings (parlo-greetings.txt): 2");
    EXPECT_EQ(Description(BotId::Joke).back(), " Your own jokes (parlo-jokes.txt): 1");
    EXPECT_EQ(Description(BotId::Scramble).back(), " Your own words (parlo-words.txt): 1");
    EXPECT_EQ(Description(BotId::Trivia).back(), " Your own questions (parlo-trivia.txt): 1");
    EXPECT_EQ(Description(BotId::Fortune).back(), " Your own fortunes (parlo-fortunes.txt): 0");
    // No file, no word of it.
    EXPECT_EQ(Description(BotId::Yomomma), plain.Window(BotId::Yomomma).description);
    EXPECT_EQ(notes.notes,
              std::vector<std::string>{
                  "parlo-words.txt line 2: expected 2 fields separated by one TAB, found 1"});
}

// The top of [0, 1) draws the user's last row, and the built-in draw is kept for the rest.
TEST_F(OwnTablesInProgram, TheUsersLastRowIsDrawnAndTheBuiltInLastRowIsNot) {
    Put(OwnTable::Greetings, "Welcome!|\nHowdy!|\n");
    h.Start();
    const Table& greetings = h.P().ContentTables().greetings;
    ASSERT_EQ(greetings.size(), 45u);
    EXPECT_EQ(GreetingsDrawnAt({kTopDraw, 0.0, 42.5 / 44, 43.5 / 44}),
              (std::vector<std::string>{"Ann, Howdy!", "Ann, " + greetings[0], "Ann, Welcome!",
                                        "Ann, Howdy!"}));
}

// A 50 MB file is read up to the bound for hand-written files and no further: the whole rows
// before it count, the log says the rest was not read, and a flood of bad rows is summed up.
// Far past 32,767 rows, every row is drawn.
TEST_F(OwnTablesInProgram, AHugeFileIsReadUpToTheBoundAndDrawnFromWhole) {
    const auto row = [](std::size_t n) {
        std::string number = std::to_string(n);
        return "Greeting " + std::string(7 - number.size(), '0') + number + " of some length!";
    };
    const std::size_t row_bytes = row(0).size() + 2;  // with its "|\n"
    std::string content;
    content.reserve((50u << 20) + row_bytes);
    for (std::size_t n = 0; content.size() < (50u << 20); ++n) content += row(n) + "|\n";
    Put(OwnTable::Greetings, std::move(content));
    std::string bad_rows;
    for (int i = 0; i < 30; ++i) bad_rows += "no marker\n";
    Put(OwnTable::Yomomma, bad_rows);

    ProgramHarness plain;
    plain.Start();
    h.Start();
    const std::size_t builtin = plain.P().ContentTables().greetings.size();
    const std::size_t own = kHandWrittenFileLimit / row_bytes;
    const std::size_t rows = builtin + own;
    ASSERT_EQ(h.P().ContentTables().greetings.size(), rows);
    ASSERT_GE(notes.notes.size(), 1u);
    EXPECT_EQ(notes.notes[0],
              "parlo-yomomma.txt line 1: row does not end with the end-of-row marker '|'");
    ASSERT_EQ(notes.notes.size(), 22u);
    EXPECT_EQ(notes.notes[20], "parlo-yomomma.txt: 10 more such lines");
    EXPECT_EQ(notes.notes[21], "parlo-greetings.txt: larger than 4 MB: only its first " +
                                   std::to_string(kHandWrittenFileLimit / row_bytes) +
                                   " lines are read");

    // Rows past 32,767 and past 65,535, and the last: the user's row k is table row
    // builtin - 1 + k, drawn by any r in [row / (rows - 1), (row + 1) / (rows - 1)).
    const auto at = [&](std::size_t k) {
        return (static_cast<double>(builtin - 1 + k) + 0.5) / static_cast<double>(rows - 1);
    };
    EXPECT_EQ(GreetingsDrawnAt({at(40'000), at(70'000), kTopDraw}),
              (std::vector<std::string>{"Ann, " + row(40'000), "Ann, " + row(70'000),
                                        "Ann, " + row(own - 1)}));
}

}  // namespace
}  // namespace parlo
