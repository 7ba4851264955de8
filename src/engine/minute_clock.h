// The bots' minute ticks on the one minute timer of the main window. Each bot's minute runs from
// when it armed it, and each counts its own minutes (every fifth announces), so that one bot's
// tick is never started, stopped or counted by another. With one tick armed the timer simply
// runs each minute, as a timer of its own would.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/bot_id.h"
#include "platform/timer_host.h"

namespace parlo {

class MinuteClock {
  public:
    static constexpr TimerId kTimer = TimerId::Timer4;
    static constexpr std::int64_t kMinuteMs = 60000;
    // The minute that announces: every fifth.
    static constexpr int kAnnounceEvery = 5;

    explicit MinuteClock(TimerHost& timers) : timers_(timers) {}

    // Arming an armed tick keeps its rhythm; a disarmed one starts a fresh minute.
    void Arm(BotId bot);
    void Disarm(BotId bot);
    bool Armed(BotId bot) const { return Slot(bot).armed; }
    // The minutes counted since the last announcing one.
    int Count(BotId bot) const { return Slot(bot).count; }

    struct Minute {
        BotId bot;
        bool announce;
    };
    // On a tick of the timer: the bots whose minute came, each counted, in the order of their ids.
    std::vector<Minute> Tick();

  private:
    struct Entry {
        bool armed = false;
        std::int64_t due_ms = 0;
        int count = 0;
    };
    static constexpr std::size_t kSlots = kBotIdSlots;
    static constexpr std::int64_t kSlackMs = 100;
    Entry& Slot(BotId bot) { return slots_[static_cast<std::size_t>(bot) % kSlots]; }
    const Entry& Slot(BotId bot) const { return slots_[static_cast<std::size_t>(bot) % kSlots]; }
    // Sets the timer to fire at the nearest armed minute.
    void Reschedule();

    TimerHost& timers_;
    std::array<Entry, kSlots> slots_{};
    // When the timer fires next, as last set; none while it is off.
    std::int64_t timer_due_ms_ = -1;
};

}  // namespace parlo
