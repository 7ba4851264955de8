#include "platform/win32/win32_messages.h"

namespace parlo::win32 {

bool MessageSender::Send(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    // The window's thread is asked for only while one is silent: each question is a call to the
    // system, and a poll sends several messages.
    if (silent_thread_ != 0 && GetTickCount64() >= silent_until_) silent_thread_ = 0;
    if (silent_thread_ != 0) {
        const DWORD thread = GetWindowThreadProcessId(window, nullptr);
        if (thread == 0 || thread == silent_thread_) return false;
    }
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, message, wparam, lparam, SMTO_BLOCK | SMTO_ABORTIFHUNG,
                             kTimeoutMs, &answer)) {
        NoteSilent(window);
        return false;
    }
    result = static_cast<LRESULT>(answer);
    return true;
}

void MessageSender::NoteSilent(HWND window) {
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    // A window that went away meanwhile says nothing of its thread.
    if (thread == 0) return;
    silent_thread_ = thread;
    silent_until_ = GetTickCount64() + kSilenceMs;
}

bool MessageSender::Answers(HWND window) {
    LRESULT ignored = 0;
    return Send(window, WM_NULL, 0, 0, ignored);
}

}  // namespace parlo::win32
