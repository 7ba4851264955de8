#include "platform/sim/virtual_timers.h"

namespace parlo::sim {

VirtualTimers::VirtualTimers() {
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].interval = kInitialIntervalsMs[i];
}

void VirtualTimers::Schedule(TimerSlot& slot, std::int64_t due) {
    slot.due = due;
    slot.order = next_order_++;
}

void VirtualTimers::Enable(TimerId id) {
    TimerSlot& slot = Slot(id);
    if (slot.enabled) return;
    slot.enabled = true;
    Schedule(slot, now_ + slot.interval);
}

void VirtualTimers::Disable(TimerId id) { Slot(id).enabled = false; }

void VirtualTimers::SetInterval(TimerId id, int milliseconds) {
    TimerSlot& slot = Slot(id);
    if (milliseconds <= 0 || slot.interval == milliseconds) return;
    slot.interval = milliseconds;
    if (slot.enabled) Schedule(slot, now_ + milliseconds);
}

void VirtualTimers::Pause(int milliseconds) {
    if (milliseconds > 0) now_ += milliseconds;
}

bool VirtualTimers::RunNext(std::int64_t limit) {
    TimerSlot* next = nullptr;
    int next_id = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        TimerSlot& slot = slots_[i];
        if (!slot.enabled || slot.due > limit) continue;
        if (!next || slot.due < next->due || (slot.due == next->due && slot.order < next->order)) {
            next = &slot;
            next_id = static_cast<int>(i) + 1;
        }
    }
    if (!next) return false;
    if (next->due > now_) now_ = next->due;
    // Keep the rhythm, but skip the ticks a long handler made us miss.
    std::int64_t due = next->due + next->interval;
    if (due <= now_) due += ((now_ - due) / next->interval + 1) * next->interval;
    Schedule(*next, due);
    if (handler_) handler_(static_cast<TimerId>(next_id));
    return true;
}

void VirtualTimers::RunFor(std::int64_t milliseconds) {
    const std::int64_t end = now_ + milliseconds;
    while (RunNext(end)) {
    }
    if (now_ < end) now_ = end;
}

}  // namespace parlo::sim
