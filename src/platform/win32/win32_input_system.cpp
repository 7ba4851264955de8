#include "platform/win32/win32_input_system.h"

#include <windows.h>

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

enum class Marker { Taken, WindowGone, TimedOut };

// With the queues attached this thread sees the key state as the receiving thread takes the
// keys from the queue. Keys that close their window (Alt+F4) leave the marker to another one.
Marker WaitForMarker(HWND window, bool down, ULONGLONG deadline) {
    for (;;) {
        const bool is_down = (GetKeyState(kMarkerKey) & 0x8000) != 0;
        if (is_down == down) return Marker::Taken;
        if (!IsWindow(window)) return Marker::WindowGone;
        if (GetTickCount64() >= deadline) return Marker::TimedOut;
        Sleep(1);
    }
}

}  // namespace

WindowHandle Win32InputSystem::Foreground() { return FromHwnd(GetForegroundWindow()); }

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

bool Win32InputSystem::BlockInput(bool block) { return ::BlockInput(block ? TRUE : FALSE) != 0; }

bool Win32InputSystem::InjectKeys(std::string_view key_sequence, WindowHandle into) {
    const auto tokens = ParseKeySequence(key_sequence);
    if (!tokens) return false;
    const HWND target = ToHwnd(into);
    if (!target || GetForegroundWindow() != target || !messages_.Answers(target)) return false;

    const AttachedInput attached(target);
    if (!attached.Attached()) {
        std::vector<INPUT> inputs = KeyInputsFor(*tokens);
        return Send(inputs);  // our own window: nothing to wait for
    }

    // Batches end between keys, never inside a key with its modifiers.
    std::vector<INPUT> batch;
    std::size_t next = 0;
    while (next < tokens->size()) {
        // The user brought another program to the front: not one key more goes out.
        if (GetForegroundWindow() != target) return false;
        batch.clear();
        while (next < tokens->size() && batch.size() < kBatchEvents) {
            const std::vector<INPUT> key = KeyInputsFor(std::span(&(*tokens)[next], 1));
            batch.insert(batch.end(), key.begin(), key.end());
            ++next;
        }
        INPUT marker{};
        marker.type = INPUT_KEYBOARD;
        marker.ki.wVk = kMarkerKey;
        batch.push_back(marker);
        if (!Send(batch)) return false;
        const Marker taken = WaitForMarker(target, true, GetTickCount64() + kBatchTimeoutMs);
        std::vector<INPUT> release{marker};
        release[0].ki.dwFlags = KEYEVENTF_KEYUP;
        Send(release);
        if (taken == Marker::WindowGone) return next == tokens->size();
        // A hung receiver: typing on would only pile keys up for it.
        if (taken == Marker::TimedOut) {
            messages_.NoteSilent(target);
            return false;
        }
        WaitForMarker(target, false, GetTickCount64() + kBatchTimeoutMs);
    }
    return true;
}

}  // namespace parlo::win32
