/*
 * Runs the thread's message loop in bounded spells. Each spell dispatches everything waiting,
 * checks `done` and the deadline, then sleeps in MsgWaitForMultipleObjectsEx until input arrives,
 * the deadline passes or the watched handle is signalled. Taking WM_QUIT or seeing the watched
 * handle end sets ended_ for good, so every later RunUntil returns at once.
 */
#include "message_pump.h"

#include <algorithm>

namespace parlo::zonesim {

bool MessagePump::DispatchWaiting() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            exit_code_ = static_cast<int>(msg.wParam);
            return false;
        }
        // A message the filter takes is neither translated nor dispatched.
        if (filter_ && filter_(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

void MessagePump::RunUntil(Clock::time_point deadline, const std::function<bool()>& done) {
    while (!ended_) {
        if (!DispatchWaiting()) {
            ended_ = true;
            return;
        }
        if (done && done()) return;
        const Clock::time_point now = Clock::now();
        if (now >= deadline) return;
        DWORD timeout = INFINITE;
        if (deadline != Clock::time_point::max()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
            // The +1 rounds the wait up so it does not wake just before the deadline: 2.6 ms left
            // gives 2 from the cast, so the wait is 3 ms. The clamp keeps it at least 1 ms and
            // below INFINITE.
            timeout = static_cast<DWORD>(std::clamp<long long>(left + 1, 1, 0x7FFFFFFF));
        }
        const DWORD handles = watched_ ? 1 : 0;
        const DWORD woke = MsgWaitForMultipleObjectsEx(handles, watched_ ? &watched_ : nullptr,
                                                       timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        // The watched handle was signalled, so the loop ends as WM_QUIT would end it, but
        // exit_code_ stays as it was.
        if (watched_ && woke == WAIT_OBJECT_0) {
            ended_ = true;
            return;
        }
        if (woke == WAIT_FAILED) Sleep(1);  // never spin on a broken wait
    }
}

}  // namespace parlo::zonesim
