// Windows of "another program" for tests: a thread of its own with its own message loop, as a
// second process would have, so the platform meets them across threads and input queues.
#pragma once

#include <windows.h>

#include <functional>
#include <future>
#include <thread>

namespace parlo::win32::testing {

class GuiThread {
public:
    // `build` runs on the new thread and makes its windows before the constructor returns.
    explicit GuiThread(std::function<void()> build) {
        std::promise<void> built;
        auto ready = built.get_future();
        thread_ = std::thread([this, build = std::move(build), &built] {
            MSG msg;
            PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue exists from now
            id_ = GetCurrentThreadId();
            build();
            built.set_value();
            while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        });
        ready.wait();
    }
    ~GuiThread() {
        PostThreadMessageW(id_, WM_QUIT, 0, 0);
        thread_.join();
    }
    GuiThread(const GuiThread&) = delete;
    GuiThread& operator=(const GuiThread&) = delete;

private:
    std::thread thread_;
    DWORD id_ = 0;
};

// Handles this thread's messages until `done` holds or `timeout_ms` passes; true if it held.
inline bool PumpUntil(const std::function<bool()>& done, unsigned timeout_ms) {
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done()) return true;
        if (GetTickCount64() >= deadline) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

inline void PumpFor(unsigned ms) {
    PumpUntil([] { return false; }, ms);
}

}  // namespace parlo::win32::testing
