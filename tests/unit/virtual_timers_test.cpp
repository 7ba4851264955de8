#include <gtest/gtest.h>

#include <vector>

#include "platform/sim/virtual_timers.h"

namespace parlo::sim {
namespace {

struct Tick {
    TimerId id;
    std::int64_t at;
    friend bool operator==(const Tick&, const Tick&) = default;
};

struct Recorder {
    VirtualTimers timers;
    std::vector<Tick> ticks;
    std::function<void(TimerId)> extra;
    Recorder() {
        timers.SetTickHandler([this](TimerId id) {
            ticks.push_back({id, timers.NowMs()});
            if (extra) extra(id);
        });
    }
};

TEST(VirtualTimers, TicksAtTheirIntervalsInTimeOrder) {
    Recorder r;
    r.timers.SetInterval(TimerId::Timer1, 100);
    r.timers.Enable(TimerId::Timer1);
    r.timers.SetInterval(TimerId::Timer2, 250);
    r.timers.Enable(TimerId::Timer2);
    r.timers.RunFor(500);
    const std::vector<Tick> expected = {
        {TimerId::Timer1, 100}, {TimerId::Timer1, 200}, {TimerId::Timer2, 250},
        {TimerId::Timer1, 300}, {TimerId::Timer1, 400},
        // Both due at 500: Timer2 was scheduled (at 250) before Timer1 (at 400).
        {TimerId::Timer2, 500}, {TimerId::Timer1, 500}};
    EXPECT_EQ(r.ticks, expected);
    EXPECT_EQ(r.timers.NowMs(), 500);
}

TEST(VirtualTimers, EnablingARunningTimerKeepsItsRhythm) {
    Recorder r;
    r.timers.Enable(TimerId::Timer4);  // 60 s
    r.timers.RunFor(45'000);
    r.timers.Enable(TimerId::Timer4);
    r.timers.RunFor(20'000);
    ASSERT_EQ(r.ticks.size(), 1u);
    EXPECT_EQ(r.ticks[0].at, 60'000);
}

TEST(VirtualTimers, ReEnablingAStoppedTimerStartsAFreshInterval) {
    Recorder r;
    r.timers.Enable(TimerId::Timer4);
    r.timers.RunFor(45'000);
    r.timers.Disable(TimerId::Timer4);
    r.timers.Enable(TimerId::Timer4);
    r.timers.RunFor(60'000);
    ASSERT_EQ(r.ticks.size(), 1u);
    EXPECT_EQ(r.ticks[0].at, 105'000);
}

TEST(VirtualTimers, APauseMovesTheClockAndOverdueTicksFireOnceAfter) {
    Recorder r;
    r.timers.SetInterval(TimerId::Timer1, 100);
    r.timers.Enable(TimerId::Timer1);
    r.timers.Enable(TimerId::Timer5);  // 15 s
    bool paused = false;
    r.extra = [&](TimerId id) {
        if (id == TimerId::Timer1 && !paused) {
            paused = true;
            r.timers.Pause(1'000);  // a handler that blocks for a second
        }
    };
    r.timers.RunFor(1'300);
    // One tick at 100 (which paused until 1100); the ticks missed meanwhile do not burst.
    const std::vector<Tick> expected = {{TimerId::Timer1, 100}, {TimerId::Timer1, 1'100},
                                        {TimerId::Timer1, 1'200}, {TimerId::Timer1, 1'300}};
    EXPECT_EQ(r.ticks, expected);
}

TEST(VirtualTimers, AChangedIntervalRestartsTheSameDoesNot) {
    Recorder r;
    r.timers.Enable(TimerId::Timer1);  // 1000 ms
    r.timers.RunFor(600);
    r.timers.SetInterval(TimerId::Timer1, 1000);
    r.timers.RunFor(400);
    ASSERT_EQ(r.ticks.size(), 1u);
    r.timers.SetInterval(TimerId::Timer1, 100);
    r.timers.RunFor(100);
    ASSERT_EQ(r.ticks.size(), 2u);
    EXPECT_EQ(r.ticks[1].at, 1'100);
}

TEST(VirtualTimers, TiesRunInTheOrderTheyWereScheduled) {
    Recorder r;
    r.timers.SetInterval(TimerId::Timer7, 1000);
    r.timers.Enable(TimerId::Timer7);
    r.timers.Enable(TimerId::Timer2);
    r.timers.RunFor(1000);
    ASSERT_EQ(r.ticks.size(), 2u);
    EXPECT_EQ(r.ticks[0].id, TimerId::Timer7);
    EXPECT_EQ(r.ticks[1].id, TimerId::Timer2);
}

}  // namespace
}  // namespace parlo::sim
