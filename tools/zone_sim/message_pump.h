// The message loop of zone-sim's one thread. Commands that take time (wait, a check that waits
// for a post) run it too, so the windows keep answering while a script waits.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>

namespace parlo::zonesim {

class MessagePump {
  public:
    using Clock = std::chrono::steady_clock;

    // Sees each message before it is dispatched; true when it took it (a dialog's keys).
    void SetFilter(std::function<bool(MSG&)> filter) { filter_ = std::move(filter); }
    // A process whose end ends the loop, so that a server outlives no test program.
    void Watch(HANDLE process) { watched_ = process; }

    // Handles messages until `deadline`, until `done` holds, or until the loop has ended.
    void RunUntil(Clock::time_point deadline, const std::function<bool()>& done = {});
    void RunFor(std::chrono::milliseconds duration) { RunUntil(Clock::now() + duration); }
    // Handles what is waiting, without waiting.
    void RunPending() { RunUntil(Clock::now()); }
    // Until the loop ends (WM_QUIT, or the watched process ended).
    void Run() { RunUntil(Clock::time_point::max()); }

    bool Ended() const { return ended_; }
    int ExitCode() const { return exit_code_; }

  private:
    // False once WM_QUIT was taken.
    bool DispatchWaiting();

    std::function<bool(MSG&)> filter_;
    HANDLE watched_ = nullptr;
    bool ended_ = false;
    int exit_code_ = 0;
};

}  // namespace parlo::zonesim
