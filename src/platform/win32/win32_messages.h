// Messages to other programs' windows. While waiting for an answer no message of ours is
// handled, so each of our handlers runs to completion before the next; the wait is bounded; and
// a program that left a message unanswered is not waited for again for a while, so a hung Zone
// client costs one timeout, not one per message.
#pragma once

#include <windows.h>

namespace parlo::win32 {

class MessageSender {
public:
    static constexpr unsigned kTimeoutMs = 1000;
    static constexpr unsigned kSilenceMs = 2000;

    // The answer, or false when the window is gone, hung, too slow or lately silent.
    bool Send(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);
    // Whether the window's thread answers at all (an empty message).
    bool Answers(HWND window);
    // The window's thread left something else unhandled in time (typed keys, say).
    void NoteSilent(HWND window);

private:
    DWORD silent_thread_ = 0;
    ULONGLONG silent_until_ = 0;
};

}  // namespace parlo::win32
