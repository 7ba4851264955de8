// The user's own rows: which rows of a file are taken and why the others are not, where they
// land in their tables, what the bots' windows say of them, and files too large to read whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bots/quiz_games.h"
#include "content/own_tables.h"
#include "program_harness.h"

namespace parlo {
namespace {

using testing::ProgramHarness;

using Rows = std::vector<std::vector<std::string>>;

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
        {OwnTable::Greetings, "\xEF\xBB\xBFHi there! |\n# note\n\nYo|", {{"Hi there! "}, {"Yo"}}, {}},
        {OwnTable::Greetings, "A\tB|\nno marker\n|\n   \nok|\r\n", {{"ok"}},
         {"1: expected 1 field (no TAB), found 2",
          "2: row does not end with the end-of-row marker '|'", "3: column 1: empty field",
          "4: line of blanks only: leave it empty, or end the row with '|'"}},
        {OwnTable::Jokes, "Q: Why?\tA: Because.|\r\nQ: Alone|\nQ\tA\tB|\n",
         {{"Q: Why?", "A: Because."}},
         {"2: expected 2 fields separated by one TAB, found 1",
          "3: expected 2 fields separated by one TAB, found 3"}},
        {OwnTable::Trivia, "Q1?\tA|\nQ2?\tA\tB\tC|\nQ3?|\nQ4?\tA\t|\n",
         {{"Q1?", "A"}, {"Q2?", "A", "B", "C"}},
         {"3: expected 2 or more fields separated by TABs, found 1", "4: column 7: empty field"}},
        {OwnTable::Fortunes, long_field + "|\n" + std::string(200, 'y') + "|\n",
         {{std::string(200, 'y')}},
         {"1: field 1 is longer than 200 characters, too long for a chat line"}},
        {OwnTable::Words, "MAMMAL\tOkapi|\nBAND\t" + std::string(101, 'z') + "|\n",
         {{"MAMMAL", "Okapi"}},
         {"2: field 2 is longer than 100 characters, too long for a chat line"}},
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
};

TEST_F(OwnTablesInProgram, RowsComeAfterEveryBuiltInRowAndTheWindowsCountThem) {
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
    ASSERT_EQ(tables.greetings.size(), builtin.greetings.size() + 2);
    EXPECT_EQ(tables.greetings.back(), "Howdy!");
    EXPECT_EQ(tables.fortunes.size(), builtin.fortunes.size());
    EXPECT_EQ(tables.yomomma, builtin.yomomma);

    h.Open(BotId::Greeting);
    ASSERT_EQ(tables.joke_questions.size(), builtin.joke_questions.size() + 1);
    EXPECT_EQ(tables.joke_answers.back(), "A: One.");
    ASSERT_EQ(tables.words.size(), builtin.words.size() + 1);
    EXPECT_EQ(HintOf(tables, tables.words.size() - 1), "PLANET");
    EXPECT_EQ(HintOf(tables, tables.words.size() - 2), "MAMMAL");
    // The user's questions wait for the second block, which the first press brings.
    EXPECT_EQ(tables.trivia_questions.size(), 895u);
    h.Press(BotId::Trivia);
    ASSERT_EQ(tables.trivia_questions.size(), builtin.trivia_questions.size() + 1);
    EXPECT_EQ(tables.trivia_questions.back(), "Our question?");
    EXPECT_EQ(tables.trivia_answers.back(), "ours");
    EXPECT_EQ(tables.trivia_more_answers, Rows{{"theirs"}});
    EXPECT_EQ(tables.trivia_answers.size(), tables.trivia_questions.size());

    EXPECT_EQ(Description(BotId::Greeting).back(), " Your own greetings (parlo-greetings.txt): 2");
    EXPECT_EQ(Description(BotId::Joke).back(), " Your own jokes (parlo-jokes.txt): 1");
    EXPECT_EQ(Description(BotId::Scramble).back(), " Your own words (parlo-words.txt): 1");
    EXPECT_EQ(Description(BotId::Trivia).back(), " Your own questions (parlo-trivia.txt): 1");
    EXPECT_EQ(Description(BotId::Fortune).back(), " Your own fortunes (parlo-fortunes.txt): 0");
    // No file, no word of it.
    EXPECT_EQ(Description(BotId::Yomomma), plain.Window(BotId::Yomomma).description);
    EXPECT_EQ(notes.notes, std::vector<std::string>{
                               "parlo-words.txt line 2: expected 2 fields separated by one TAB, found 1"});
}

// A 50 MB file is read up to the bound for hand-written files and no further: the whole rows
// before it count, the log says the rest was not read, and a flood of bad rows is summed up.
TEST_F(OwnTablesInProgram, AHugeFileIsReadUpToTheBoundAndItsNotesAreCounted) {
    std::string content;
    content.reserve(50u << 20);
    while (content.size() < (50u << 20)) content += "A greeting of some length, row after row!|\n";
    Put(OwnTable::Greetings, content);
    std::string bad_rows;
    for (int i = 0; i < 30; ++i) bad_rows += "no marker\n";
    Put(OwnTable::Yomomma, bad_rows);

    ProgramHarness plain;
    plain.Start();
    h.Start();
    const std::size_t row_bytes = std::string("A greeting of some length, row after row!|\n").size();
    EXPECT_EQ(h.P().ContentTables().greetings.size(),
              plain.P().ContentTables().greetings.size() + kHandWrittenFileLimit / row_bytes);
    ASSERT_GE(notes.notes.size(), 1u);
    EXPECT_EQ(notes.notes[0], "parlo-yomomma.txt line 1: row does not end with the end-of-row marker '|'");
    ASSERT_EQ(notes.notes.size(), 22u);
    EXPECT_EQ(notes.notes[20], "parlo-yomomma.txt: 10 more such lines");
    EXPECT_EQ(notes.notes[21], "parlo-greetings.txt: larger than 4 MB: only its first " +
                                   std::to_string(kHandWrittenFileLimit / row_bytes) +
                                   " lines are read");
}

}  // namespace
}  // namespace parlo
