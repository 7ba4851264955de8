#include "engine/minute_clock.h"

#include <algorithm>

namespace parlo {

void MinuteClock::Arm(BotId bot) {
    Entry& entry = Slot(bot);
    if (entry.armed) return;
    entry.armed = true;
    entry.due_ms = timers_.NowMs() + kMinuteMs;
    Reschedule();
}

void MinuteClock::Disarm(BotId bot) {
    Entry& entry = Slot(bot);
    if (!entry.armed) return;
    entry.armed = false;
    Reschedule();
}

namespace {

// The next tick after `due` that is later than `now`: a late tick (after a long handler or a
// pause) keeps the rhythm and skips the minutes it missed, as the timer itself does.
std::int64_t NextInRhythm(std::int64_t due, std::int64_t interval, std::int64_t now) {
    due += interval;
    if (due <= now) due += ((now - due) / interval + 1) * interval;
    return due;
}

}  // namespace

std::vector<MinuteClock::Minute> MinuteClock::Tick() {
    const std::int64_t now = timers_.NowMs();
    if (timer_due_ms_ >= 0)
        timer_due_ms_ = NextInRhythm(timer_due_ms_, timers_.Interval(kTimer), now);
    std::vector<Minute> due;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Entry& entry = slots_[i];
        // A real timer may come a little before the moment its interval was counted to.
        if (!entry.armed || entry.due_ms > now + kSlackMs) continue;
        entry.due_ms = NextInRhythm(entry.due_ms, kMinuteMs, now);
        ++entry.count;
        const bool announce = entry.count >= kAnnounceEvery;
        if (announce) entry.count = 0;
        due.push_back({static_cast<BotId>(i), announce});
    }
    Reschedule();
    return due;
}

void MinuteClock::Reschedule() {
    std::int64_t next = -1;
    for (const Entry& entry : slots_) {
        if (entry.armed && (next < 0 || entry.due_ms < next)) next = entry.due_ms;
    }
    if (next < 0) {
        timers_.Disable(kTimer);
        timer_due_ms_ = -1;
        return;
    }
    // A timer that comes first finds nobody due and is set again then.
    if (timers_.IsEnabled(kTimer) && timer_due_ms_ >= 0 && next >= timer_due_ms_ - kSlackMs) return;
    // A fresh interval from now: a stopped timer enabled starts one.
    const std::int64_t now = timers_.NowMs();
    timers_.Disable(kTimer);
    timers_.SetInterval(kTimer, static_cast<int>(std::max<std::int64_t>(1, next - now)));
    timers_.Enable(kTimer);
    timer_due_ms_ = now + timers_.Interval(kTimer);
}

}  // namespace parlo
