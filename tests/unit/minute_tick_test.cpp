/*
 * Runs the whole program with fake bots to check what a started bot gets from the minute clock.
 * Every fifth tick announces, posts the bot's running banner and restarts the count at 0; the
 * count outlives a STOP; ticks armed for a bot that is not running are counted but reach no bot;
 * each bot's count is its own. FakeBotLog gathers each tick the fake bots receive.
 */
#include <gtest/gtest.h>

#include "fake_bot.h"
#include "program_harness.h"

namespace parlo {
namespace {

using testing::FakeBotLog;
using testing::FakeBots;
using testing::ProgramHarness;

constexpr std::int64_t kMinute = 60 * 1000;

struct MinuteTick : ::testing::Test {
    FakeBotLog log;
    ProgramHarness h{FakeBots(log)};

    // Drains the start-up posts so each test's TakePosts sees only what the test caused.
    void SetUp() override {
        h.OpenRoom(RoomKind::CdRomLobby);
        h.Start();
        h.TakePosts();
    }
    void StartBot(BotId id) {
        h.Open(id);
        // Pressing a running bot's button stops it, so a second StartBot is a STOP.
        h.Press(id);
    }
    // The announce flag of each tick the bot saw.
    std::vector<bool> Announces() {
        std::vector<bool> out;
        for (const auto& t : log.ticks) out.push_back(t.announce);
        // Cleared so each call returns only the ticks since the last call.
        log.ticks.clear();
        return out;
    }
};

TEST_F(MinuteTick, AnnouncesOnEveryFifthTick) {
    StartBot(BotId::Sex);
    h.TakePosts();
    h.RunFor(4 * kMinute);
    EXPECT_EQ(Announces(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(h.TakePosts().empty());
    EXPECT_EQ(h.P().Minutes().Count(BotId::Sex), 4);
    h.RunFor(kMinute);
    EXPECT_EQ(Announces(), std::vector<bool>{true});
    EXPECT_EQ(h.TakePosts(), std::vector<std::string>{Banner("Parlo v1.0 - SexBOT: Running")});
    EXPECT_EQ(h.P().Minutes().Count(BotId::Sex), 0);
    h.RunFor(5 * kMinute);
    EXPECT_EQ(Announces(), (std::vector<bool>{false, false, false, false, true}));
}

TEST_F(MinuteTick, TheCountSurvivesStopAndStart) {
    StartBot(BotId::Sex);
    h.RunFor(3 * kMinute);
    StartBot(BotId::Sex);  // STOP: the timer stops, the count stays
    EXPECT_EQ(h.P().Minutes().Count(BotId::Sex), 3);
    h.RunFor(10 * kMinute);
    EXPECT_EQ(h.P().Minutes().Count(BotId::Sex), 3);
    Announces();
    StartBot(BotId::Sex);
    // Restarted with count 3: nothing before 60 s, then count 4 at 60 s and the announcing fifth
    // minute at 120 s.
    h.RunFor(59 * 1000);
    EXPECT_TRUE(Announces().empty()) << "a fresh interval after the timer was off";
    h.RunFor(kMinute + 1000);
    EXPECT_EQ(Announces(), (std::vector<bool>{false, true}));
}

TEST_F(MinuteTick, ATickLeftArmedByAStoppedBotCountsButReachesNobody) {
    h.P().Minutes().Arm(BotId::Sex);
    const int expected[] = {1, 2, 3, 4, 0, 1};
    for (int count : expected) {
        h.RunFor(kMinute);
        EXPECT_EQ(h.P().Minutes().Count(BotId::Sex), count);
    }
    EXPECT_TRUE(log.ticks.empty());
    EXPECT_TRUE(h.TakePosts().empty());
}

TEST_F(MinuteTick, EachBotCountsItsOwnMinutesFromItsOwnStart) {
    StartBot(BotId::Sex);
    h.RunFor(2 * kMinute);
    // The next bot keeps its own count and rhythm, whatever another left armed.
    h.P().Minutes().Arm(BotId::Fight);
    h.RunFor(30 * 1000);
    StartBot(BotId::Sex);  // STOP
    StartBot(BotId::Echo);
    h.RunFor(5 * kMinute);
    // Two Sex ticks before its STOP, none from the armed Fight, then five Echo ticks with only the
    // fifth announcing, so Echo counted from its own start.
    ASSERT_EQ(log.ticks.size(), 7u);
    for (std::size_t i = 2; i < 7; ++i) {
        EXPECT_EQ(log.ticks[i].bot, BotId::Echo);
        EXPECT_EQ(log.ticks[i].announce, i == 6) << i;
    }
}

}  // namespace
}  // namespace parlo
