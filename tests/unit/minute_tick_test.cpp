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

    void SetUp() override {
        h.OpenRoom(RoomKind::CdRomLobby);
        h.Start();
        h.TakePosts();
    }
    void StartBot(BotId id) {
        h.Open(id);
        h.Press(id);
    }
    // The announce flag of each tick the bot saw.
    std::vector<bool> Announces() {
        std::vector<bool> out;
        for (const auto& t : log.ticks) out.push_back(t.announce);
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
    EXPECT_EQ(h.State().minute_tick_count, 4);
    h.RunFor(kMinute);
    EXPECT_EQ(Announces(), std::vector<bool>{true});
    EXPECT_EQ(h.TakePosts(), std::vector<std::string>{Banner("Parlo v1.0 - SexBOT: Running")});
    EXPECT_EQ(h.State().minute_tick_count, 0);
    h.RunFor(5 * kMinute);
    EXPECT_EQ(Announces(), (std::vector<bool>{false, false, false, false, true}));
}

TEST_F(MinuteTick, TheCountSurvivesStopAndStart) {
    StartBot(BotId::Sex);
    h.RunFor(3 * kMinute);
    StartBot(BotId::Sex);  // STOP: the timer stops, the count stays
    EXPECT_EQ(h.State().minute_tick_count, 3);
    h.RunFor(10 * kMinute);
    EXPECT_EQ(h.State().minute_tick_count, 3);
    Announces();
    StartBot(BotId::Sex);
    h.RunFor(59 * 1000);
    EXPECT_TRUE(Announces().empty()) << "a fresh interval after the timer was off";
    h.RunFor(kMinute + 1000);
    EXPECT_EQ(Announces(), (std::vector<bool>{false, true}));
}

TEST_F(MinuteTick, WithoutARunningBotTheCountOnlyAdvancesAndResets) {
    h.world.timers.Enable(TimerId::Timer4);
    const std::int16_t expected[] = {1, 2, 3, 4, 0, 1};
    for (std::int16_t count : expected) {
        h.RunFor(kMinute);
        EXPECT_EQ(h.State().minute_tick_count, count);
    }
    EXPECT_TRUE(log.ticks.empty());
    EXPECT_TRUE(h.TakePosts().empty());
}

TEST_F(MinuteTick, OnlyTheActiveBotTicks) {
    // A timer left running by an earlier bot serves the next one from where the count stood.
    StartBot(BotId::Sex);
    h.RunFor(2 * kMinute);
    h.Open(BotId::Sex);
    h.P().PressCommand1(BotId::Sex);
    h.world.timers.Enable(TimerId::Timer4);
    h.RunFor(kMinute);  // nobody active
    StartBot(BotId::Echo);
    h.RunFor(2 * kMinute);
    ASSERT_EQ(log.ticks.size(), 4u);
    EXPECT_EQ(log.ticks[2].bot, BotId::Echo);
    EXPECT_FALSE(log.ticks[2].announce);
    EXPECT_EQ(log.ticks[3].bot, BotId::Echo);
    EXPECT_TRUE(log.ticks[3].announce);
}

}  // namespace
}  // namespace parlo
