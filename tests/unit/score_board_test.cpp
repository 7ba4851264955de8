/*
 * Tests the score board, which records points by player name, and the "!top5" reply built from it.
 * Names match without regard to case and keep the spelling of their first point, and points stop
 * at 32767. The reply ranks entries by RankKey, the number read from each "name - score" string,
 * and names five at most. A fifteen-second command cool-down drops further replies. The Board
 * helper starts a program on one lobby and fills its board directly, so replies can be checked as
 * posted.
 */
#include <gtest/gtest.h>

#include "program_harness.h"

namespace parlo {
namespace {

using Posts = std::vector<std::string>;
using testing::ProgramHarness;

// Every Board watches this room and asks for the reply in it.
constexpr RoomKind kRoom = RoomKind::FreeLobby;

// A program watching one lobby, its board filled in the order of first points.
struct Board {
    ProgramHarness h;
    // All points of one name are added before the next name, so the row order follows the order of
    // the pairs.
    explicit Board(const std::vector<std::pair<std::string, int>>& points = {}) {
        h.Start();
        h.OpenRoom(kRoom);
        h.RunFor(1000);
        h.TakePosts();
        for (const auto& [name, n] : points) {
            for (int i = 0; i < n; ++i) h.P().Games().Board().AddPoint(name);
        }
    }
    ScoreBoard& S() { return h.P().Games().Board(); }
    // The "!top5" reply as posted, or nothing when the cool-down dropped it.
    Posts Top5(std::string_view suffix) {
        // The return value says whether a reply was made, and it must agree with whether anything
        // was posted.
        const bool answered = h.P().Games().ScoreCommand(BotId::Fight, kTop5Command, kRoom, suffix);
        Posts posts = h.TakePosts();
        EXPECT_EQ(answered, !posts.empty());
        return posts;
    }
};

// Nine adds fall into four names once case is ignored: three points for the first, two for each of
// the others.
TEST(ScoreBoard, NamesMatchWithoutCaseAndKeepTheirFirstSpelling) {
    ScoreBoard board;
    for (const char* name : {"Ann", "bob", "ANN", "ann", "Bob", "\u00C9lise", "\u00E9LISE",
                             "\u0418\u0432\u0430\u043D", "\u0418\u0412\u0410\u041D"}) {
        board.AddPoint(name);
    }
    ASSERT_EQ(board.Rows().size(), 4u);
    EXPECT_EQ(board.Rows()[0].name, "Ann");
    EXPECT_EQ(board.Rows()[0].points, 3);
    EXPECT_EQ(board.Rows()[1].name, "bob");
    EXPECT_EQ(board.Rows()[1].points, 2);
    EXPECT_EQ(board.Rows()[2].name, "\u00C9lise");
    EXPECT_EQ(board.Rows()[2].points, 2);
    EXPECT_EQ(board.Rows()[3].name, "\u0418\u0432\u0430\u043D");
    EXPECT_EQ(board.Rows()[3].points, 2);

    board.Clear();
    EXPECT_TRUE(board.Empty());
    EXPECT_TRUE(board.RankScores().empty());
}

// Four adds leave three rows. The two Greek spellings join with two points, while the two
// remaining spellings stay apart.
TEST(ScoreBoard, NamesMatchByCaseFoldingFinalSigmaAndAll) {
    ScoreBoard board;
    board.AddPoint("\u039F\u03B4\u03C5\u03C3\u03C3\u03AD\u03B1\u03C2");
    board.AddPoint("\u039F\u0394\u03A5\u03A3\u03A3\u0388\u0391\u03A3");
    board.AddPoint("STRASSE");
    board.AddPoint("Stra\u00DFe");
    ASSERT_EQ(board.Rows().size(), 3u);
    EXPECT_EQ(board.Rows()[0].name, "\u039F\u03B4\u03C5\u03C3\u03C3\u03AD\u03B1\u03C2");
    EXPECT_EQ(board.Rows()[0].points, 2);
}

// 32770 adds leave 32767, the largest 16-bit signed value, and the ranking shows the capped
// number.
TEST(ScoreBoard, PointsStopAt32767) {
    ScoreBoard board;
    for (int i = 0; i < 32770; ++i) board.AddPoint("Ann");
    EXPECT_EQ(board.Rows()[0].points, 32767);
    EXPECT_EQ(board.RankScores(), std::vector<std::string>{"Ann - 32767"});
}

// The key starts three characters after the first blank-dash, and blanks there are skipped. A
// decimal part rounds half to even (2.5 to 2, 3.5 to 4), and an entry with no blank-dash or no
// number gives 0.
TEST(ScoreBoard, RankKeyReadsTheNumberThreeCharactersAfterTheFirstBlankDash) {
    struct Case {
        std::string_view entry;
        int key;
    } cases[] = {
        {"Bob - 3", 3},      {"Bob - 32767", 32767},
        {"Al - Bo - 4", 0},   // the key starts inside the name: "Bo - 4"
        {"Al -x9 - 1", 9},    // "9 - 1"
        {"x -   12abc", 12},  // leading blanks skipped
        {"x - 2.5", 2},       // rounded, halves to even
        {"x - 3.5", 4},      {"x -", 0},
        {"x - ", 0},         {"no dash 5", 0},
        {"Bob-3 - 1", 1},  // a dash without a blank before it does not count
    };
    for (const Case& c : cases) EXPECT_EQ(ScoreBoard::RankKey(c.entry), c.key) << c.entry;
}

// Each board is checked with both suffixes on fresh Boards, because the first reply starts the
// cool-down. Ties come out as the exchange loop leaves them: reversed in the second and third
// cases, and in board order in the fourth.
TEST(ScoreBoard, TheReferenceBoardsRankAsTheExchangeLoopLeavesThem) {
    struct Case {
        std::vector<std::pair<std::string, int>> board;
        std::string wins, points;
    } cases[] = {
        {{{"Ann", 2}, {"Bob", 3}}, "Bob - 3 wins, Ann - 2 wins", "Bob - 3points, Ann - 2points"},
        {{{"Ann", 1}, {"Bob", 1}, {"Cal", 2}},
         "Cal - 2 wins, Bob - 1 wins, Ann - 1 wins",
         "Cal - 2points, Bob - 1points, Ann - 1points"},
        {{{"Ann", 2}, {"Bob", 2}, {"Cal", 1}, {"Dee", 1}},
         "Bob - 2 wins, Ann - 2 wins, Cal - 1 wins, Dee - 1 wins",
         "Bob - 2points, Ann - 2points, Cal - 1points, Dee - 1points"},
        {{{"Ann", 1}, {"Bob", 1}, {"Cal", 1}},
         "Ann - 1 wins, Bob - 1 wins, Cal - 1 wins",
         "Ann - 1points, Bob - 1points, Cal - 1points"},
        // One player: no separator.
        {{{"Ann", 4}}, "Ann - 4 wins", "Ann - 4points"},
        // A name holding " -" sorts by what follows there: "Bo - 4" counts as 0.
        {{{"Al - Bo", 4}, {"Cy", 1}},
         "Cy - 1 wins, Al - Bo - 4 wins",
         "Cy - 1points, Al - Bo - 4points"},
    };
    for (const Case& c : cases) {
        Board fights(c.board);
        EXPECT_EQ(fights.Top5(" wins"), Posts{"*** Top5: " + c.wins + " ***"}) << c.wins;
        Board quiz(c.board);
        EXPECT_EQ(quiz.Top5("points"), Posts{"*** Top5: " + c.points + " ***"}) << c.points;
    }
}

// Seven rows, five named, highest first. The board rows and the seven-entry ranking are left as
// they were.
TEST(ScoreBoard, TheReplyNamesFiveAtMost) {
    Board seven(
        {{"Ann", 1}, {"Bob", 7}, {"Cal", 3}, {"Dee", 6}, {"Eve", 2}, {"Fay", 5}, {"Gus", 4}});
    EXPECT_EQ(seven.Top5("points"),
              Posts{"*** Top5: Bob - 7points, Dee - 6points, Fay - 5points, Gus - 4points, "
                    "Cal - 3points ***"});
    // The ranking is rebuilt from the board, which keeps the order of first points.
    EXPECT_EQ(seven.S().Rows()[0].name, "Ann");
    EXPECT_EQ(seven.S().RankScores().size(), 7u);
}

// Even the empty-board reply sets command_cooldown, so an immediate second request posts nothing.
TEST(ScoreBoard, AnEmptyBoardSaysSoAndStillStartsTheCooldown) {
    Board empty;
    EXPECT_EQ(empty.Top5(" wins"), Posts{"*** No Scores Recorded ***"});
    EXPECT_TRUE(empty.h.State().command_cooldown);
    EXPECT_TRUE(empty.Top5(" wins").empty());
}

// Requests 10 s and 14.9 s after the first reply are dropped. By 16 s the flag has cleared and the
// same reply comes again.
TEST(ScoreBoard, TheCooldownDropsRepliesForFifteenSeconds) {
    Board board({{"Ann", 1}});
    EXPECT_EQ(board.Top5("points"), Posts{"*** Top5: Ann - 1points ***"});
    board.h.RunFor(10000);
    EXPECT_TRUE(board.Top5("points").empty());
    board.h.RunFor(4900);
    EXPECT_TRUE(board.Top5("points").empty());
    board.h.RunFor(1100);  // 16 s after the first
    EXPECT_FALSE(board.h.State().command_cooldown);
    EXPECT_EQ(board.Top5("points"), Posts{"*** Top5: Ann - 1points ***"});
}

}  // namespace
}  // namespace parlo
