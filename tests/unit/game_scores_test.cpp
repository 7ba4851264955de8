// The games' scores on their own, without a program: what a point reaches, what the listing
// commands ask of the shared cool-down, and what parlo-scores.txt gets from a run.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_scores.h"
#include "platform/sim/memory_file_store.h"
#include "platform/sim/sim_system_info.h"
#include "text/utf8.h"

namespace parlo {
namespace {

const std::string kBom(kUtf8ByteOrderMark);
const std::string kScores(kScoresFileName);
constexpr RoomKind kRoom = RoomKind::FreeLobby;
using Row = std::pair<std::string, std::int64_t>;

// The scores with a file store in memory, a clock the test sets, and hooks that record what
// they were asked.
struct Alone {
    sim::MemoryFileStore files;
    sim::SimSystemInfo system;
    Options options;
    std::int64_t now_ms = 0;
    bool cooldown_running = false;
    int cooldowns_asked = 0;
    std::vector<std::string> notes;
    std::vector<std::string> posts;

    GameScores scores{
        files, system, options,
        GameScores::Hooks{
            [this] { return now_ms; },
            [](BotId game) {
                static const std::map<BotId, std::string_view> kNames = {
                    {BotId::Fight, "FightBOT"}, {BotId::Trivia, "TriviaBOT"}};
                const auto it = kNames.find(game);
                return it == kNames.end() ? std::string_view{} : it->second;
            },
            [this](std::string_view file, std::span<const FileNote> given, std::size_t unlisted) {
                for (const FileNote& note : given)
                    notes.push_back(FormatFileNote(file, note.line, note.text));
                if (unlisted > 0) notes.push_back(std::to_string(unlisted) + " unlisted");
            },
            [this] {
                ++cooldowns_asked;
                if (cooldown_running) return false;
                cooldown_running = true;
                return true;
            },
            [this](std::string_view text, RoomKind room) {
                EXPECT_EQ(room, kRoom);
                posts.emplace_back(text);
            }}};

    const std::string* File() const {
        const auto it = files.files.find(kScores);
        return it == files.files.end() ? nullptr : &it->second;
    }
    std::vector<Row> Table(std::string_view game) const {
        std::vector<Row> rows;
        for (const AllTimeScores::Row& row : *scores.AllTime().Table(game))
            rows.emplace_back(row.name, row.points);
        return rows;
    }
};

TEST(GameScores, APointReachesTheBoardAndWhileTheChoiceIsOnTheTableAndTheFile) {
    Alone t;
    t.files.files[kScores] = "FightBOT\tAnn\t4\r\n";
    // Off: the board only, and the file is not even read.
    t.scores.BeginGameScores();
    t.scores.AddPoint(BotId::Fight, "Bob");
    EXPECT_TRUE(t.Table("FightBOT").empty());
    t.scores.SaveAllTimeScores();
    EXPECT_EQ(*t.File(), "FightBOT\tAnn\t4\r\n");

    // Ticked while a game runs: the next point reads the file first, then counts there too.
    t.options.all_time_scores = true;
    t.now_ms = 1000;
    t.scores.AddPoint(BotId::Fight, "ann");
    t.scores.AddPoint(BotId::Joke, "Cy");  // no table of its own: the board only
    ASSERT_EQ(t.scores.Board().Rows().size(), 3u);
    EXPECT_EQ(t.scores.Board().Rows()[1].name, "ann");
    EXPECT_EQ(t.Table("FightBOT"), (std::vector<Row>{{"Ann", 5}}));

    // A minute after that first point, measured on the clock it was given.
    t.now_ms = 60'999;
    t.scores.SaveAllTimeScoresWhenDue();
    EXPECT_EQ(*t.File(), "FightBOT\tAnn\t4\r\n");
    t.now_ms = 61'000;
    t.scores.SaveAllTimeScoresWhenDue();
    EXPECT_EQ(*t.File(), kBom + "FightBOT\tAnn\t5\r\n");

    // A new game empties the board; the all-time table keeps its points.
    t.scores.BeginGameScores();
    EXPECT_TRUE(t.scores.Board().Empty());
    EXPECT_EQ(t.Table("FightBOT"), (std::vector<Row>{{"Ann", 5}}));
    EXPECT_TRUE(t.notes.empty());
}

// Whatever state the file is in, a run's point is counted; only a file read whole is written.
TEST(GameScores, TheFileIsWrittenOnlyWhenItWasReadWhole) {
    struct Case {
        std::string name;
        std::optional<std::string> file;  // nothing: there is none
        bool unreadable;
        std::string written;
        std::vector<std::string> notes;
    };
    const std::string kept = "TriviaBOT\tZed\t9\r\n";
    const std::vector<Case> cases = {
        {"no file yet", std::nullopt, false, kBom + "FightBOT\tAnn\t1\r\n", {}},
        {"a damaged row is dropped, the rest kept",
         kept + "broken\r\n",
         false,
         kBom + "FightBOT\tAnn\t1\r\n" + kept,
         {"parlo-scores.txt line 2: not a row of a game, TAB, a player's name, TAB, points: "
          "skipped"}},
        // Saved by an editor in the system's code page.
        {"a file in the code page",
         std::string("FightBOT\tZo\xEB\t2\r\n"),
         false,
         kBom + "FightBOT\tZo\u00EB\t2\r\nFightBOT\tAnn\t1\r\n",
         {}},
        {"a file that cannot be read",
         kept,
         true,
         kept,
         {"parlo-scores.txt: cannot be read: it is left as it is, and the all-time scores of "
          "this run are kept in memory only"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Alone t;
        t.options.all_time_scores = true;
        if (c.file) t.files.files[kScores] = *c.file;
        if (c.unreadable) t.files.unreadable.insert(kScores);
        t.scores.BeginGameScores();
        t.scores.AddPoint(BotId::Fight, "Ann");
        t.scores.SaveAllTimeScores();
        t.now_ms = 120'000;
        t.scores.SaveAllTimeScoresWhenDue();
        ASSERT_NE(t.File(), nullptr);
        EXPECT_EQ(*t.File(), c.written);
        EXPECT_EQ(t.notes, c.notes);
        // Counted all the same.
        EXPECT_EQ(t.Table("FightBOT").back(), (Row{"Ann", 1}));
    }
}

TEST(GameScores, OnlyAListingCommandAsksForTheCooldownAndOnlyAGrantedOnePosts) {
    const std::string file = "FightBOT\tCy\t9\r\nTriviaBOT\tDee\t3\r\n";
    struct Case {
        std::string_view text;
        bool all_time;
        bool cooldown_running;
        bool answered;  // false: the game ignores the line
        bool asks_cooldown;
        std::vector<std::string> posts;
    } cases[] = {
        {"!top5", false, false, true, true, {"*** Top5: Ann - 1 wins ***"}},
        {"!top5", false, true, false, true, {}},
        {"!alltime", true, false, true, true, {"*** Top5: Cy - 9 wins, Ann - 1 wins ***"}},
        {"!alltime", true, true, false, true, {}},
        {"!alltime", false, false, true, false, {}},  // a line like any other
        {"!fight", true, false, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.all_time ? " on" : " off") +
                     (c.cooldown_running ? ", cooling down" : ""));
        Alone t;
        t.files.files[kScores] = file;
        t.options.all_time_scores = c.all_time;
        t.scores.BeginGameScores();
        t.scores.AddPoint(BotId::Fight, "Ann");
        t.cooldown_running = c.cooldown_running;
        EXPECT_EQ(t.scores.IsScoreCommand(c.text), c.asks_cooldown);
        EXPECT_EQ(t.scores.ScoreCommand(BotId::Fight, c.text, kRoom, " wins"), c.answered);
        EXPECT_EQ(t.cooldowns_asked, c.asks_cooldown ? 1 : 0);
        EXPECT_EQ(t.posts, c.posts);
    }
}

}  // namespace
}  // namespace parlo
