// A zone-sim world in serve mode, driven line by line in the scenario language through its
// control window. Two homes: ZoneSimProcess (zone-sim.exe --serve beside the test) and
// ZoneSimThread (the same world on a thread of the test program).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace parlo::win32::testing {

class ZoneSimServer {
public:
    // Answers of a line.
    static constexpr LRESULT kFailed = 0;
    static constexpr LRESULT kDone = 1;
    static constexpr LRESULT kBadLine = 2;
    // How long one line may take before the test gives up on it.
    static constexpr unsigned kLineTimeoutMs = 30000;

    virtual ~ZoneSimServer() = default;

    bool Ready() const { return control_ != nullptr; }
    // Why the world did not come up, for a failure's report; empty when it did.
    const std::string& NotUp() const { return not_up_; }

    // Performs one script line (UTF-8): kDone when it was done or held, kFailed when a check
    // failed, kBadLine when zone-sim refused it, -1 without an answer. The calling thread gets
    // messages sent to it meanwhile, not posted ones: a line that waits holds up its timers.
    LRESULT Do(std::string_view line) {
        if (!control_) return -1;
        COPYDATASTRUCT data{};
        data.dwData = 1;
        data.cbData = static_cast<DWORD>(line.size());
        data.lpData = const_cast<char*>(line.data());
        DWORD_PTR answer = 0;
        if (!SendMessageTimeoutW(control_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                 SMTO_NORMAL, kLineTimeoutMs, &answer))
            return -1;
        return static_cast<LRESULT>(answer);
    }

    // What zone-sim printed so far, for checks and a failure's report.
    virtual std::string Transcript() const = 0;

    // Ends the world: its exit status (0, or 1 when a check failed), -1 when it did not end.
    virtual int Quit() = 0;

protected:
    // Waits for the control window while `gone` does not hold.
    void FindControl(const std::function<bool()>& gone) {
        const ULONGLONG deadline = GetTickCount64() + 15000;
        while (!control_ && GetTickCount64() < deadline && !gone()) {
            control_ = FindWindowW(L"ZoneSimControl", nullptr);
            if (!control_) Sleep(20);
        }
    }

    HWND control_ = nullptr;
    std::string not_up_;
};

}  // namespace parlo::win32::testing
