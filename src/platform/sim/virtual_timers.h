// Timers and pauses on virtual time, faithful to a single user-interface thread: a pause moves
// the clock without running other events; a timer that came due during a handler fires once
// after it returns, never in a burst of catch-up ticks; due timers run in time order, ties in
// the order they were scheduled.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/timer_host.h"

namespace parlo::sim {

class VirtualTimers final : public TimerHost {
public:
    VirtualTimers();

    void SetTickHandler(std::function<void(TimerId)> handler) override { handler_ = std::move(handler); }
    void Enable(TimerId id) override;
    void Disable(TimerId id) override;
    bool IsEnabled(TimerId id) const override { return Slot(id).enabled; }
    void SetInterval(TimerId id, int milliseconds) override;
    int Interval(TimerId id) const override { return Slot(id).interval; }
    void Pause(int milliseconds) override;
    std::int64_t NowMs() const override { return now_; }

    // Runs every tick that comes due up to `now + milliseconds`, then leaves the clock there.
    void RunFor(std::int64_t milliseconds);
    // Runs the next due tick, if any comes due by `limit`; false when none does.
    bool RunNext(std::int64_t limit);
    std::int64_t NextDue(TimerId id) const { return Slot(id).due; }

private:
    struct TimerSlot {
        bool enabled = false;
        int interval = 0;
        std::int64_t due = 0;
        std::uint64_t order = 0;  // ties run in the order timers were scheduled
    };
    TimerSlot& Slot(TimerId id) { return slots_[static_cast<std::size_t>(static_cast<int>(id) - 1)]; }
    const TimerSlot& Slot(TimerId id) const { return slots_[static_cast<std::size_t>(static_cast<int>(id) - 1)]; }
    void Schedule(TimerSlot& slot, std::int64_t due);

    std::array<TimerSlot, kTimerCount> slots_{};
    std::function<void(TimerId)> handler_;
    std::int64_t now_ = 0;
    std::uint64_t next_order_ = 0;
};

}  // namespace parlo::sim
