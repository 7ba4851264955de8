#include "platform/win32/win32_input_system.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/key_sequence.h"
#include "platform/win32/key_inputs.h"
#include "platform/win32/win32_text.h"

namespace parlo::win32 {

namespace {

// Focus and activation belong to a thread's input queue; sharing the queue of the window's
// thread for the call lets this thread set them on another program's window.
class AttachedInput {
  public:
    explicit AttachedInput(HWND window) {
        const DWORD other = window ? GetWindowThreadProcessId(window, nullptr) : 0;
        if (other != 0 && other != self_ && AttachThreadInput(self_, other, TRUE)) other_ = other;
    }
    ~AttachedInput() {
        if (other_) AttachThreadInput(self_, other_, FALSE);
    }
    AttachedInput(const AttachedInput&) = delete;
    AttachedInput& operator=(const AttachedInput&) = delete;

    bool Attached() const { return other_ != 0; }

  private:
    DWORD self_ = GetCurrentThreadId();
    DWORD other_ = 0;
};

bool Send(std::vector<INPUT>& inputs) {
    if (inputs.empty()) return true;
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) ==
           inputs.size();
}

enum class Marker { Taken, WindowGone, Switched, TimedOut };

// A batch is usually taken within a millisecond on Windows, where a sleep lasts a timer tick
// (15.6 ms), which for every batch of a line would add up: the first moments are spent
// yielding. No longer than that: under Wine a batch takes the receiver some 20 ms, and each
// look is a request to the wine server, which the receiver needs for every key it takes.
constexpr auto kYieldFor = std::chrono::milliseconds(2);

// With the queues attached this thread sees the key state as the receiving thread takes the
// keys from its queue. Keys that close their window (Alt+F4) leave the marker to another one. A
// receiver no longer in front gets the keys routed to it before the switch, and no more.
Marker WaitForMarker(HWND window, bool down) {
    ULONGLONG deadline = GetTickCount64() + Win32InputSystem::kBatchTimeoutMs;
    const auto yield_until = std::chrono::steady_clock::now() + kYieldFor;
    bool switched = false;
    for (;;) {
        if (((GetKeyState(kMarkerKey) & 0x8000) != 0) == down) return Marker::Taken;
        if (!IsWindow(window)) return Marker::WindowGone;
        const ULONGLONG now = GetTickCount64();
        if (!switched && GetForegroundWindow() != window) {
            switched = true;
            deadline = std::min(deadline, now + Win32InputSystem::kSwitchGraceMs);
        }
        if (now >= deadline) return switched ? Marker::Switched : Marker::TimedOut;
        if (std::chrono::steady_clock::now() < yield_until) {
            SwitchToThread();
        } else {
            Sleep(1);
        }
    }
}

}  // namespace

WindowHandle Win32InputSystem::Foreground() {
    return FromHwnd(GetForegroundWindow());
}

// Activation and focus wait for the window's thread without a limit: a program that does not
// answer is not asked.
void Win32InputSystem::SetActive(WindowHandle window) {
    const HWND hwnd = ToHwnd(window);
    if (!messages_.Answers(hwnd)) return;
    const AttachedInput attached(hwnd);
    SetActiveWindow(hwnd);
}

bool Win32InputSystem::SetForeground(WindowHandle window) {
    const HWND hwnd = ToHwnd(window);
    if (!messages_.Answers(hwnd)) return false;
    SetForegroundWindow(hwnd);
    return GetForegroundWindow() == hwnd;
}

void Win32InputSystem::SetFocus(WindowHandle window) {
    const HWND hwnd = ToHwnd(window);
    if (!messages_.Answers(hwnd)) return;
    const AttachedInput attached(hwnd);
    ::SetFocus(hwnd);
}

bool Win32InputSystem::BlockInput(bool block) {
    return ::BlockInput(block ? TRUE : FALSE) != 0;
}

bool Win32InputSystem::InjectKeys(std::string_view key_sequence, WindowHandle into) {
    const auto tokens = ParseKeySequence(key_sequence);
    if (!tokens) return false;
    const HWND target = ToHwnd(into);
    if (!target || GetForegroundWindow() != target || !messages_.Answers(target)) return false;

    // Attaching fails for our own thread, and may for another: what that thread has handled
    // cannot be seen then, and the batches go one after the other, each only while the receiver
    // is in front.
    const AttachedInput attached(target);
    // Batches end between keys, never inside a key with its modifiers.
    std::vector<INPUT> batch;
    std::size_t next = 0;
    while (next < tokens->size()) {
        // The user brought another program to the front: not one key more goes out.
        if (GetForegroundWindow() != target) return false;
        const std::size_t end = std::min(tokens->size(), next + kBatchKeys);
        batch = KeyInputsFor(std::span(tokens->data() + next, end - next));
        next = end;
        if (!attached.Attached()) {
            if (!Send(batch)) return false;
            continue;
        }
        INPUT marker{};
        marker.type = INPUT_KEYBOARD;
        marker.ki.wVk = kMarkerKey;
        batch.push_back(marker);
        if (!Send(batch)) return false;
        const Marker taken = WaitForMarker(target, true);
        std::vector<INPUT> release{marker};
        release[0].ki.dwFlags = KEYEVENTF_KEYUP;
        Send(release);
        switch (taken) {
            case Marker::Taken:
                break;
            case Marker::WindowGone:
                return next == tokens->size();
            // Another window in front: what is left is not typed, and the receiver is not to
            // blame.
            case Marker::Switched:
                return false;
            case Marker::TimedOut:
                // A hung receiver: typing on would only pile keys up for it.
                messages_.NoteSilent(target);
                return false;
        }
        WaitForMarker(target, false);
    }
    return true;
}

}  // namespace parlo::win32
