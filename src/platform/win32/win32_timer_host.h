// The seven timers on a hidden message-only window of the user-interface thread. The system
// never queues more than one tick of a timer, so a late handler gets one tick, not a burst.
#pragma once

#include <windows.h>

#include <array>

#include "platform/timer_host.h"

namespace parlo::win32 {

class Win32TimerHost final : public TimerHost {
public:
    Win32TimerHost();
    ~Win32TimerHost() override;
    Win32TimerHost(const Win32TimerHost&) = delete;
    Win32TimerHost& operator=(const Win32TimerHost&) = delete;

    void SetTickHandler(std::function<void(TimerId)> handler) override;
    void Enable(TimerId id) override;
    void Disable(TimerId id) override;
    bool IsEnabled(TimerId id) const override;
    void SetInterval(TimerId id, int milliseconds) override;
    int Interval(TimerId id) const override;
    void Pause(int milliseconds) override;
    std::int64_t NowMs() const override;

    // False when the window could not be made; then no timer ever ticks.
    bool Ready() const { return window_ != nullptr; }

private:
    struct Slot {
        bool enabled = false;
        int interval = 0;
    };
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    Slot& SlotOf(TimerId id) { return slots_[static_cast<std::size_t>(id) - 1]; }
    const Slot& SlotOf(TimerId id) const { return slots_[static_cast<std::size_t>(id) - 1]; }
    void Arm(TimerId id);

    HWND window_ = nullptr;
    std::array<Slot, kTimerCount> slots_{};
    std::function<void(TimerId)> handler_;
};

}  // namespace parlo::win32
