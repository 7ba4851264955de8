// The games' all-time tables: parlo-scores.txt read at the first START of a game while the
// choice is on, damaged rows skipped, bounded reading with the rest written back unchanged,
// writes a minute after a point, at STOP and at Exit, and "!alltime".
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "bots/all_time_scores.h"
#include "platform/directory_file_store.h"
#include "program_harness.h"
#include "text/utf8.h"

namespace parlo {
namespace {

using Posts = std::vector<std::string>;
using testing::ProgramHarness;

const std::string kBom(kUtf8ByteOrderMark);
constexpr RoomKind kRoom = RoomKind::CdRomLobby;  // the windows' default option

struct Points {
    std::string name;
    std::int64_t points;
    bool operator==(const Points&) const = default;
};

std::vector<Points> RowsOf(const AllTimeScores& scores, std::string_view game) {
    std::vector<Points> rows;
    for (const AllTimeScores::Row& row : *scores.Table(game))
        rows.push_back({row.name, row.points});
    return rows;
}

std::vector<std::string> Notes(const AllTimeScores::Taken& taken) {
    std::vector<std::string> notes;
    for (const FileNote& note : taken.skipped) {
        notes.push_back(FormatFileNote(kScoresFileName, note.line, note.text));
    }
    return notes;
}

TEST(AllTimeScores, TakesTheGoodRowsAndSkipsEachDamagedOneWithItsLine) {
    AllTimeScores scores;
    const AllTimeScores::Taken taken = scores.Take(
        "FightBOT\tAnn\t3\r\n"
        "FightBOT\tBob\r\n"                       // 2: no points
        "FightBOT\tBob\t4\textra\r\n"             // 3: a field too many
        "FightBOT\t\t4\r\n"                       // 4: no name
        "FightBOT\tBob\t-4\r\n"                   // 5: below 0
        "FightBOT\tBob\t4x\r\n"                   // 6
        "FightBOT\tBob\t 4\r\n"                   // 7
        "FightBOT\tBob\t9223372036854775808\r\n"  // 8: past 64 bits
        "ChessBOT\tBob\t4\r\n"                    // 9: no such game
        "\r\n"                                    // 10: a blank line is no row
        "TriviaBOT\tBob\t9223372036854775807\n"   // a lone LF ends a line too
        "FightBOT\tANN\t2\r\n"                    // 12: Ann's second row adds to her first
        "BlackJackBOT\tCy\t0");                   // no line end at the end of the file
    EXPECT_EQ(Notes(taken),
              (std::vector<std::string>{
                  "parlo-scores.txt line 2: not a row of a game, TAB, a player's name, TAB, "
                  "points: skipped",
                  "parlo-scores.txt line 3: not a row of a game, TAB, a player's name, TAB, "
                  "points: skipped",
                  "parlo-scores.txt line 4: not a row of a game, TAB, a player's name, TAB, "
                  "points: skipped",
                  "parlo-scores.txt line 5: the points are not a count from 0 to "
                  "9223372036854775807: skipped",
                  "parlo-scores.txt line 6: the points are not a count from 0 to "
                  "9223372036854775807: skipped",
                  "parlo-scores.txt line 7: the points are not a count from 0 to "
                  "9223372036854775807: skipped",
                  "parlo-scores.txt line 8: the points are not a count from 0 to "
                  "9223372036854775807: skipped",
                  "parlo-scores.txt line 9: ChessBOT is not one of the games: skipped",
                  "parlo-scores.txt line 12: a second row for ANN: its points are added to the "
                  "first",
              }));
    EXPECT_EQ(RowsOf(scores, "FightBOT"), (std::vector<Points>{{"Ann", 5}}));
    EXPECT_EQ(RowsOf(scores, "TriviaBOT"),
              (std::vector<Points>{{"Bob", std::numeric_limits<std::int64_t>::max()}}));
    EXPECT_EQ(RowsOf(scores, "BlackJackBOT"), (std::vector<Points>{{"Cy", 0}}));
    EXPECT_TRUE(RowsOf(scores, "ScrambleBOT").empty());
    // Damaged rows are not written back; the rest is, each game's rows together.
    EXPECT_EQ(scores.Format(), kBom +
                                   "FightBOT\tAnn\t5\r\n"
                                   "TriviaBOT\tBob\t9223372036854775807\r\n"
                                   "BlackJackBOT\tCy\t0\r\n");
}

TEST(AllTimeScores, NamesOfAnyScriptAreOneRowPerNameAsTheScoreBoardComparesThem) {
    AllTimeScores scores;
    // Greek capitals and small letters, an emoji with its skin tone, Hebrew, Chinese.
    for (const char* name :
         {"\u0391\u03BD\u03BD\u03B1", "\u03B1\u03BD\u03BD\u03B1", "\U0001F44D\U0001F3FD Ed",
          "\u05E9\u05E8\u05D4", "\u738B\u5C0F\u660E", "\U0001F44D\U0001F3FD ED", "Tab\tName"}) {
        EXPECT_TRUE(scores.AddPoint("ScrambleBOT", name));
    }
    EXPECT_FALSE(scores.AddPoint("JokeBOT", "Ann"));
    EXPECT_EQ(RowsOf(scores, "ScrambleBOT"),
              (std::vector<Points>{{"\u0391\u03BD\u03BD\u03B1", 2},
                                   {"\U0001F44D\U0001F3FD Ed", 2},
                                   {"\u05E9\u05E8\u05D4", 1},
                                   {"\u738B\u5C0F\u660E", 1},
                                   {"Tab Name", 1}}));  // a TAB would break the row
    // Read back, the rows are the same.
    AllTimeScores again;
    EXPECT_TRUE(again.Take(scores.Format().substr(kBom.size())).skipped.empty());
    EXPECT_EQ(RowsOf(again, "ScrambleBOT"), RowsOf(scores, "ScrambleBOT"));

    // Points stop at the largest count.
    AllTimeScores full;
    full.Take("FightBOT\tAnn\t9223372036854775806\n");
    for (int i = 0; i < 3; ++i) full.AddPoint("FightBOT", "ann");
    EXPECT_EQ(RowsOf(full, "FightBOT"),
              (std::vector<Points>{{"Ann", std::numeric_limits<std::int64_t>::max()}}));
}

TEST(AllTimeScores, NamesThatDifferByCaseFoldingAreOneRowInPlayAndInTheFile) {
    AllTimeScores scores;
    scores.AddPoint("TriviaBOT", "\u039F\u03B4\u03C5\u03C3\u03C3\u03AD\u03B1\u03C2");
    scores.AddPoint("TriviaBOT", "\u039F\u0394\u03A5\u03A3\u03A3\u0388\u0391\u03A3");
    EXPECT_EQ(RowsOf(scores, "TriviaBOT"),
              (std::vector<Points>{{"\u039F\u03B4\u03C5\u03C3\u03C3\u03AD\u03B1\u03C2", 2}}));
    // A file written while they were two rows becomes one row, and the log says why.
    AllTimeScores read;
    const AllTimeScores::Taken taken = read.Take(
        "TriviaBOT\t\u039F\u03B4\u03C5\u03C3\u03C3\u03AD\u03B1\u03C2\t3\r\n"
        "TriviaBOT\t\u039F\u0394\u03A5\u03A3\u03A3\u0388\u0391\u03A3\t4\r\n");
    EXPECT_EQ(RowsOf(read, "TriviaBOT"),
              (std::vector<Points>{{"\u039F\u03B4\u03C5\u03C3\u03C3\u03AD\u03B1\u03C2", 7}}));
    ASSERT_EQ(taken.skipped.size(), 1u);
    EXPECT_EQ(taken.skipped[0].line, 2);
}

TEST(AllTimeScores, TheBestFiveAreTheHighestWithEqualPointsInTableOrder) {
    struct Case {
        std::vector<std::int64_t> points;  // of players p0, p1, ... in table order
        std::vector<std::string> best;
    } cases[] = {
        {{}, {}},
        {{4}, {"p0"}},
        {{2, 3}, {"p1", "p0"}},
        {{1, 1, 2}, {"p2", "p0", "p1"}},
        {{5, 1, 9, 3, 7, 2, 8}, {"p2", "p6", "p4", "p0", "p3"}},
        {{3, 3, 3, 3, 3, 3, 3}, {"p0", "p1", "p2", "p3", "p4"}},
        {{1, 2, 3, 4, 5, 6}, {"p5", "p4", "p3", "p2", "p1"}},
        {{6, 5, 4, 3, 2, 1}, {"p0", "p1", "p2", "p3", "p4"}},
        {{2, 9, 2, 9, 2, 2}, {"p1", "p3", "p0", "p2", "p4"}},
    };
    for (const Case& c : cases) {
        AllTimeScores scores;
        std::string file;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            file += "FightBOT\tp" + std::to_string(i) + "\t" + std::to_string(c.points[i]) + "\n";
        }
        scores.Take(file);
        std::vector<std::string> best;
        for (const AllTimeScores::Row* row : scores.Best("FightBOT", 5)) best.push_back(row->name);
        EXPECT_EQ(best, c.best) << file;
    }

    // A large table against a full stable sort.
    std::mt19937 random(28);
    AllTimeScores large;
    std::string file;
    std::vector<std::pair<std::int64_t, std::string>> all;
    for (int i = 0; i < 100'000; ++i) {
        const std::int64_t points = random() % 5000;
        all.emplace_back(points, "p" + std::to_string(i));
        file += "TriviaBOT\t" + all.back().second + "\t" + std::to_string(points) + "\n";
    }
    large.Take(file);
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    const std::vector<const AllTimeScores::Row*> best = large.Best("TriviaBOT", 5);
    ASSERT_EQ(best.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(best[k]->name, all[k].second);
}

TEST(AllTimeScores, RowsPastTheBoundsAreKeptAsTheyStandAndWrittenBackUnchanged) {
    // Past 100,000 rows: the rest, damaged rows, blank lines and all, is not even looked at.
    std::string file;
    for (std::size_t i = 0; i < kScoresRowsTaken; ++i) {
        file += "FightBOT\tp" + std::to_string(i) + "\t1\r\n";
        if (i == 10) file += "\r\n";  // a blank line is no row
    }
    const std::string rest = "FightBOT\tp0\t5\r\nbroken\n\nTriviaBOT\tZed\t2";
    AllTimeScores scores;
    AllTimeScores::Taken taken = scores.Take(file + rest);
    EXPECT_EQ(Notes(taken), std::vector<std::string>{
                                "parlo-scores.txt line 100002: past the first 100,000 rows: this "
                                "line and the rest are kept as they stand, but not counted"});
    EXPECT_EQ(scores.Table("FightBOT")->size(), kScoresRowsTaken);
    EXPECT_EQ(scores.Table("FightBOT")->front().points, 1);
    EXPECT_TRUE(scores.Table("TriviaBOT")->empty());
    EXPECT_EQ(scores.KeptPastBounds(), rest);
    scores.AddPoint("FightBOT", "p1");
    scores.AddPoint("FightBOT", "New");
    std::string written = scores.Format();
    EXPECT_TRUE(written.ends_with("FightBOT\tNew\t1\r\n" + rest));
    EXPECT_NE(written.find("FightBOT\tp1\t2\r\n"), std::string::npos);

    // Past 10 MB: a line that would end past the bound is the first one kept as it stands.
    const std::string name(1000, 'n');
    file.clear();
    std::size_t lines = 0;
    while (file.size() + name.size() + 20 <= kScoresBytesTaken) {
        file += "ScrambleBOT\t" + name + std::to_string(lines++) + "\t7\n";
    }
    const std::string tail = "ScrambleBOT\t" + name + "\t1234567\n" + "ScrambleBOT\tLast\t1\n";
    AllTimeScores big;
    taken = big.Take(file + tail);
    EXPECT_EQ(Notes(taken), std::vector<std::string>{
                                "parlo-scores.txt line " + std::to_string(lines + 1) +
                                ": past the first 10 MB: this line and the rest are kept as they "
                                "stand, but not counted"});
    EXPECT_EQ(big.Table("ScrambleBOT")->size(), lines);
    EXPECT_EQ(big.KeptPastBounds(), tail);
    written = big.Format();
    EXPECT_TRUE(written.ends_with("\r\n" + tail));
}

// A program with "Keep all-time scores" ticked, watching one lobby; TriviaBOT's questions are
// drawn from a small table.
struct AllTimeTest : ::testing::Test {
    struct NoteRecorder final : ProgramObserver {
        std::vector<std::string> notes;
        void OnFileNote(std::string_view file, int line, std::string_view note) override {
            notes.push_back(FormatFileNote(file, line, note));
        }
    };

    ProgramHarness h;
    NoteRecorder log;

    void SetUp() override {
        h.P().SetObserver(&log);
        h.world.files.files[std::string(kSettingsFileName)] = "[Options]\r\nAllTimeScores=1\r\n";
        h.Start();
        h.OpenRoom(kRoom);
        h.RunFor(1000);
        h.TakePosts();
    }
    void TearDown() override { h.P().SetObserver(nullptr); }

    std::string* File() {
        auto it = h.world.files.files.find(std::string(kScoresFileName));
        return it == h.world.files.files.end() ? nullptr : &it->second;
    }
    void StartTrivia() {
        h.Open(BotId::Trivia);
        h.Press(BotId::Trivia);
        // Set after the first START brought in the table's second block.
        h.P().ContentTables().trivia_questions = {"What is the capital of Japan?", "Again?"};
        h.P().ContentTables().trivia_answers = {"Tokyo", "Tokyo"};
        h.RunFor(1000);  // the banner read back opens the question
        h.TakePosts();
    }
    // A right answer, and the next question that it opens.
    void Answer(std::string_view player) {
        h.SayAndPoll(kRoom, player, "tokyo");
        h.RunFor(1000);
        h.TakePosts();
    }
    void StopTrivia() {
        h.Open(BotId::Trivia);
        h.Press(BotId::Trivia);
        h.RunFor(1000);
        h.TakePosts();
    }
};

TEST_F(AllTimeTest, ReadAtTheFirstStartOfAGameNotAtStartUpAndOnlyOnce) {
    // A file that is there but cannot be read shows when it is read: the log says so.
    h.world.files.files[std::string(kScoresFileName)] = "TriviaBOT\tAnn\t4\r\n";
    h.world.files.unreadable.insert(std::string(kScoresFileName));
    h.RunFor(120'000);
    EXPECT_TRUE(log.notes.empty());
    StartTrivia();
    EXPECT_EQ(log.notes, std::vector<std::string>{
                             "parlo-scores.txt: cannot be read: it is left as it is, and the "
                             "all-time scores of this run are kept in memory only"});
    Answer("Bob");
    StopTrivia();
    h.Open(BotId::Fight);
    h.Press(BotId::Fight);
    h.RunFor(120'000);
    h.P().Exit();
    EXPECT_EQ(log.notes.size(), 1u);
    EXPECT_EQ(*File(), "TriviaBOT\tAnn\t4\r\n");
}

TEST_F(AllTimeTest, WrittenAMinuteAfterTheFirstNewPointAtStopAndAtExit) {
    h.world.files.files[std::string(kScoresFileName)] = "TriviaBOT\tAnn\t4\r\n";
    StartTrivia();
    Answer("ann");
    h.RunFor(30'000);
    Answer("Bob");
    const std::string before = *File();
    h.RunFor(27'000);
    EXPECT_EQ(*File(), before);  // 58 s after the first point
    h.RunFor(2'000);
    EXPECT_EQ(*File(), kBom + "TriviaBOT\tAnn\t5\r\nTriviaBOT\tBob\t1\r\n");
    // Nothing new: nothing written.
    h.world.files.files.erase(std::string(kScoresFileName));
    h.RunFor(120'000);
    EXPECT_EQ(File(), nullptr);

    Answer("Cy");
    StopTrivia();
    EXPECT_EQ(*File(), kBom + "TriviaBOT\tAnn\t5\r\nTriviaBOT\tBob\t1\r\nTriviaBOT\tCy\t1\r\n");

    // 10,000 points in a run, given straight on the way the games give them.
    for (int i = 0; i < 10'000; ++i) h.P().Games().AddPoint(BotId::Fight, "\u05E9\u05E8\u05D4");
    h.P().Exit();
    EXPECT_EQ(*File(), kBom +
                           "FightBOT\t\u05E9\u05E8\u05D4\t10000\r\n"
                           "TriviaBOT\tAnn\t5\r\nTriviaBOT\tBob\t1\r\nTriviaBOT\tCy\t1\r\n");
    EXPECT_TRUE(log.notes.empty());
}

// A file of 50 MB: the first 100,000 rows are taken, the rest written back as it stood. One
// past 64 MB is read no further and never written, so nothing of it is lost.
TEST_F(AllTimeTest, AHugeFileCostsABoundedReadAndLosesNothing) {
    std::string rows;
    for (int i = 0; i < 100'000; ++i) rows += "TriviaBOT\tp" + std::to_string(i) + "\t1\r\n";
    std::string rest;
    const std::string line = "FightBOT\t" + std::string(480, 'x') + "\t3\r\n";
    while (rows.size() + rest.size() < (std::size_t{50} << 20)) rest += line;
    h.world.files.files[std::string(kScoresFileName)] = rows + rest;
    StartTrivia();
    ASSERT_EQ(log.notes.size(), 1u);
    EXPECT_TRUE(log.notes[0].starts_with("parlo-scores.txt line 100001: past the first 100,000"));
    Answer("p0");
    StopTrivia();
    const std::string& written = *File();
    EXPECT_TRUE(written.starts_with(kBom + "TriviaBOT\tp0\t2\r\nTriviaBOT\tp1\t1\r\n"));
    EXPECT_EQ(written.size(), kBom.size() + rows.size() + rest.size());
    EXPECT_TRUE(written.ends_with(rest));

    ProgramHarness big;
    big.world.files.files[std::string(kSettingsFileName)] = "[Options]\r\nAllTimeScores=1\r\n";
    std::string& huge = big.world.files.files[std::string(kScoresFileName)];
    huge = rows;
    while (huge.size() <= (std::size_t{64} << 20)) huge += line;
    const std::string before = huge;
    NoteRecorder big_log;
    big.P().SetObserver(&big_log);
    big.Start();
    big.Open(BotId::Fight);
    big.Press(BotId::Fight);
    big.P().Games().AddPoint(BotId::Fight, "Ann");
    big.RunFor(120'000);
    big.P().Exit();
    big.P().SetObserver(nullptr);
    EXPECT_EQ(big.world.files.files[std::string(kScoresFileName)], before);
    EXPECT_EQ(big_log.notes.front(),
              "parlo-scores.txt: larger than 64 MB: only its first rows are read, and it is left "
              "as it is (the all-time scores of this run are kept in memory only)");
    EXPECT_EQ(big.P().Games().AllTime().Table("TriviaBOT")->size(), 100'000u);
}

TEST_F(AllTimeTest, AFailedWriteIsLoggedOnceAndTriedAgainAMinuteLater) {
    StartTrivia();
    h.world.files.fail_writes = true;
    Answer("Ann");
    StopTrivia();
    EXPECT_EQ(File(), nullptr);
    const std::vector<std::string> failed = {
        "parlo-scores.txt: cannot be written: the all-time scores are kept in memory and tried "
        "again every minute"};
    EXPECT_EQ(log.notes, failed);
    h.RunFor(180'000);
    EXPECT_EQ(log.notes, failed);  // tried, and not told again
    h.world.files.fail_writes = false;
    h.RunFor(60'000);
    EXPECT_EQ(*File(), kBom + "TriviaBOT\tAnn\t1\r\n");
}

TEST_F(AllTimeTest, AlltimeListsTheRunningGamesTableAndSharesTheCooldownOfTop5) {
    h.world.files.files[std::string(kScoresFileName)] =
        "TriviaBOT\tAnn\t40000\r\nTriviaBOT\tBob\t2\r\nFightBOT\tCy\t9\r\n";
    StartTrivia();
    Answer("Dee");
    EXPECT_EQ(h.SayAndCollect(kRoom, "Eve", "!AllTime"),
              Posts{"*** Top5: Ann - 40000points, Bob - 2points, Dee - 1points ***"});
    EXPECT_EQ(h.SayAndCollect(kRoom, "Fay", "!top5"), Posts{});
    h.RunFor(15'000);
    EXPECT_EQ(h.SayAndCollect(kRoom, "Gus", "!top5"), Posts{"*** Top5: Dee - 1points ***"});
    EXPECT_EQ(h.SayAndCollect(kRoom, "Eve", "!alltime"), Posts{});
    StopTrivia();

    h.Open(BotId::Fight);
    h.Press(BotId::Fight);
    h.RunFor(16'000);
    h.TakePosts();
    EXPECT_EQ(h.SayAndCollect(kRoom, "Eve", "!alltime"), Posts{"*** Top5: Cy - 9 wins ***"});
    h.RunFor(16'000);
    h.Open(BotId::Fight);
    h.Press(BotId::Fight);
    h.Open(BotId::BlackJack);
    h.Press(BotId::BlackJack);
    h.RunFor(1000);
    h.TakePosts();
    EXPECT_EQ(h.SayAndCollect(kRoom, "Hal", "!alltime"), Posts{"*** No Scores Recorded ***"});
}

// Off, the program is the classic one: the file is never read or written, and "!alltime" is a
// line like any other.
TEST(AllTimeScoresOff, NoFileIsReadOrWrittenAndAlltimeIsNoCommand) {
    ProgramHarness h;
    h.world.files.files[std::string(kScoresFileName)] = "TriviaBOT\tAnn\t4\r\nbroken\r\n";
    h.Start();
    h.OpenRoom(kRoom);
    h.RunFor(1000);
    h.TakePosts();
    h.Open(BotId::Trivia);
    h.Press(BotId::Trivia);
    h.P().ContentTables().trivia_questions = {"What is the capital of Japan?", "Again?"};
    h.P().ContentTables().trivia_answers = {"Tokyo", "Tokyo"};
    h.RunFor(1000);
    h.TakePosts();
    EXPECT_EQ(h.SayAndCollect(kRoom, "Ann", "!alltime"), Posts{});
    h.SayAndPoll(kRoom, "Ann", "tokyo");
    h.RunFor(180'000);
    h.TakePosts();
    h.Open(BotId::Trivia);
    h.Press(BotId::Trivia);
    h.P().Exit();
    EXPECT_EQ(h.P().Games().Board().Rows().size(), 1u);
    EXPECT_EQ(h.world.files.files[std::string(kScoresFileName)], "TriviaBOT\tAnn\t4\r\nbroken\r\n");
    EXPECT_FALSE(h.P().FindBot(BotId::Trivia)->IsPlayerCommand("!alltime"));
    EXPECT_TRUE(h.P().FindBot(BotId::Trivia)->IsPlayerCommand("!top5"));
}

#if defined(__unix__)
// The file's name taken by a folder or a pipe, or a file that cannot be replaced:
// nothing waits, nothing is lost, and the log says what could not be written.
struct AllTimeOnDiskTest : ::testing::Test {
    std::filesystem::path dir;
    sim::SimWorld world;
    std::unique_ptr<DirectoryFileStore> store;
    AllTimeTest::NoteRecorder log;

    void SetUp() override {
        std::random_device seed;
        dir = std::filesystem::temp_directory_path() / ("parlo-scores-" + std::to_string(seed()));
        std::filesystem::create_directories(dir);
        store = std::make_unique<DirectoryFileStore>(dir);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A run that gives a point in FightBOT's table and exits.
    void RunWithAPoint() {
        Platform platform = world.platform();
        Platform on_disk{platform.windows, platform.input, platform.timers, platform.random,
                         platform.shell,   *store,         platform.system};
        Program program(on_disk);
        program.SetObserver(&log);
        program.Choices().all_time_scores = true;
        program.Start();
        program.MenuCommand(BotId::Fight);
        program.PressCommand1(BotId::Fight);
        program.Games().AddPoint(BotId::Fight, "Ann");
        world.timers.RunFor(61'000);
        program.Exit();
        program.SetObserver(nullptr);
    }
    std::string OnDisk() const {
        std::ifstream in(dir / std::string(kScoresFileName), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(AllTimeOnDiskTest, AFolderByTheNameIsLeftAndTheLogSaysSo) {
    std::filesystem::create_directories(dir / std::string(kScoresFileName));
    RunWithAPoint();
    EXPECT_TRUE(std::filesystem::is_directory(dir / std::string(kScoresFileName)));
    EXPECT_EQ(log.notes, std::vector<std::string>{
                             "parlo-scores.txt: cannot be written: the all-time scores are kept "
                             "in memory and tried again every minute"});
}

TEST_F(AllTimeOnDiskTest, APipeByTheNameReadsAsNoFileWithoutWaiting) {
    // Read as missing, as every file of the folder is: the scores' file takes its place.
    ASSERT_EQ(mkfifo((dir / std::string(kScoresFileName)).c_str(), 0600), 0);
    RunWithAPoint();
    EXPECT_EQ(OnDisk(), kBom + "FightBOT\tAnn\t1\r\n");
    EXPECT_TRUE(log.notes.empty());
}

// A file that cannot be replaced (here a folder takes the name its new content is written
// under first, which even a user who may write anywhere cannot get past) stays whole.
TEST_F(AllTimeOnDiskTest, AFileThatCannotBeReplacedStaysWhole) {
    std::ofstream(dir / std::string(kScoresFileName), std::ios::binary) << "FightBOT\tAnn\t4\r\n";
    std::filesystem::create_directories(
        dir / (std::string(kScoresFileName) + std::string(DirectoryFileStore::kPartSuffix)));
    RunWithAPoint();
    EXPECT_EQ(OnDisk(), "FightBOT\tAnn\t4\r\n");
    EXPECT_EQ(log.notes, std::vector<std::string>{
                             "parlo-scores.txt: cannot be written: the all-time scores are kept "
                             "in memory and tried again every minute"});
}
#endif

}  // namespace
}  // namespace parlo
