/*
 * Tests MinuteClock on simulated timers: several bots share the one kTimer id, yet each armed bot
 * ticks a minute after its own Arm and keeps its own count toward an announcing fifth minute.
 * ClockRig routes each tick of that timer through clock.Tick and records when, and for which bot,
 * each minute fell.
 */
#include "engine/minute_clock.h"

#include <gtest/gtest.h>

#include "platform/sim/virtual_timers.h"

namespace parlo {
namespace {

constexpr std::int64_t kMinute = MinuteClock::kMinuteMs;

// The clock on virtual timers: what each tick of the timer hands on, with when.
struct ClockRig {
    // Declared before clock, which is built from it: members are constructed in declaration order.
    sim::VirtualTimers timers;
    MinuteClock clock{timers};
    struct Heard {
        std::int64_t at;
        BotId bot;
        bool announce;
    };
    std::vector<Heard> heard;
    ClockRig() {
        timers.SetTickHandler([this](TimerId id) {
            if (id != MinuteClock::kTimer) return;
            for (const MinuteClock::Minute& m : clock.Tick())
                heard.push_back({timers.NowMs(), m.bot, m.announce});
        });
    }
    std::vector<std::int64_t> TimesOf(BotId bot) const {
        std::vector<std::int64_t> out;
        for (const Heard& h : heard) {
            if (h.bot == bot) out.push_back(h.at);
        }
        return out;
    }
};

TEST(MinuteClock, EachArmedTickKeepsItsOwnRhythmAndCount) {
    ClockRig r;
    // Traced: Trivia armed at 0 ticks at 60000, 120000 and 180000; Greeting armed at 20000 ticks
    // at 80000, 140000 and 200000.
    r.clock.Arm(BotId::Trivia);
    r.timers.RunFor(20000);
    r.clock.Arm(BotId::Greeting);
    r.clock.Arm(BotId::Trivia);  // armed already: its rhythm stays
    r.timers.RunFor(3 * kMinute);
    EXPECT_EQ(r.TimesOf(BotId::Trivia),
              (std::vector<std::int64_t>{kMinute, 2 * kMinute, 3 * kMinute}));
    EXPECT_EQ(
        r.TimesOf(BotId::Greeting),
        (std::vector<std::int64_t>{20000 + kMinute, 20000 + 2 * kMinute, 20000 + 3 * kMinute}));

    // Disarming one leaves the other's minute where it was.
    r.clock.Disarm(BotId::Trivia);
    r.heard.clear();
    // Greeting ticks at 260000, 320000, 380000 and 440000; 320000 is its fifth minute, so it
    // announces and its count restarts, ending at 2. Trivia's count stays 3 once disarmed.
    r.timers.RunFor(4 * kMinute);
    EXPECT_TRUE(r.TimesOf(BotId::Trivia).empty());
    ASSERT_EQ(r.TimesOf(BotId::Greeting).size(), 4u);
    EXPECT_EQ(r.TimesOf(BotId::Greeting)[0], 20000 + 4 * kMinute);
    // The fifth minute of its own announces, whatever the other counted.
    EXPECT_TRUE(r.heard[1].announce);
    EXPECT_EQ(r.clock.Count(BotId::Greeting), 2);
    EXPECT_EQ(r.clock.Count(BotId::Trivia), 3);

    r.clock.Disarm(BotId::Greeting);
    EXPECT_FALSE(r.timers.IsEnabled(MinuteClock::kTimer));
}

TEST(MinuteClock, OneTickAloneRunsTheTimerEachMinuteAndSkipsMinutesAPauseMissed) {
    ClockRig r;
    r.timers.RunFor(5000);
    r.clock.Arm(BotId::Fight);
    EXPECT_EQ(r.timers.Interval(MinuteClock::kTimer), kMinute);
    EXPECT_EQ(r.timers.NextDue(MinuteClock::kTimer), 5000 + kMinute);
    r.timers.RunFor(kMinute);
    // Virtual time jumps from 65000 to 186000: the minutes due at 125000 and 185000 give one late
    // tick, and the next still falls on the armed phase, at 245000.
    r.timers.Pause(static_cast<int>(2 * kMinute + 1000));  // a handler that held the thread
    r.timers.RunFor(kMinute);
    EXPECT_EQ(
        r.TimesOf(BotId::Fight),
        (std::vector<std::int64_t>{5000 + kMinute, 5000 + 3 * kMinute + 1000, 5000 + 4 * kMinute}));
    EXPECT_EQ(r.timers.Interval(MinuteClock::kTimer), kMinute);
}

}  // namespace
}  // namespace parlo
