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

// With the queues attached this thread sees the key state as the receiving thread takes the
// keys from the queue.
bool WaitForMarker(bool down, ULONGLONG deadline) {
    for (;;) {
        const bool is_down = (GetKeyState(kMarkerKey) & 0x8000) != 0;
        if (is_down == down) return true;
        if (GetTickCount64() >= deadline) return false;
        Sleep(1);
    }
}

}  // namespace

WindowHandle Win32InputSystem::Foreground() { return FromHwnd(GetForegroundWindow()); }

void Win32InputSystem::SetActive(WindowHandle window) {
    const AttachedInput attached(ToHwnd(window));
    SetActiveWindow(ToHwnd(window));
}

bool Win32InputSystem::SetForeground(WindowHandle window) {
    const HWND hwnd = ToHwnd(window);
    if (!IsWindow(hwnd)) return false;
    SetForegroundWindow(hwnd);
    return GetForegroundWindow() == hwnd;
}

void Win32InputSystem::SetFocus(WindowHandle window) {
    const AttachedInput attached(ToHwnd(window));
    ::SetFocus(ToHwnd(window));
}

bool Win32InputSystem::BlockInput(bool block) { return ::BlockInput(block ? TRUE : FALSE) != 0; }

bool Win32InputSystem::InjectKeys(std::string_view key_sequence) {
    const auto tokens = ParseKeySequence(key_sequence);
    if (!tokens) return false;

    const AttachedInput attached(GetForegroundWindow());
    if (!attached.Attached()) {
        std::vector<INPUT> inputs = KeyInputsFor(*tokens);
        return Send(inputs);  // our own window, or none: nothing to wait for
    }

    // Batches end between keys, never inside a key with its modifiers.
    std::vector<INPUT> batch;
    std::size_t next = 0;
    while (next < tokens->size()) {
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
        const ULONGLONG deadline = GetTickCount64() + kBatchTimeoutMs;
        const bool handled = WaitForMarker(true, deadline);
        std::vector<INPUT> release{marker};
        release[0].ki.dwFlags = KEYEVENTF_KEYUP;
        Send(release);
        WaitForMarker(false, GetTickCount64() + kBatchTimeoutMs);
        // A hung receiver: typing on would only pile keys up for it.
        if (!handled) break;
    }
    return true;
}

}  // namespace parlo::win32
