// Focus, input blocking and keystroke injection with user32.
#pragma once

#include <cstddef>

#include "platform/input_system.h"
#include "platform/win32/win32_messages.h"

namespace parlo::win32 {

class Win32InputSystem final : public InputSystem {
public:
    // Keys go out in batches of at most this many characters (or named keys with their
    // modifiers), each only while the receiver is still in front, so that a window the user
    // brings to the front meanwhile gets no more than one batch. The next batch waits until the
    // receiver has handled the one before (where its input queue can be attached); one that
    // handles none within kBatchTimeoutMs is given up on, and the rest of the keys are not typed.
    static constexpr std::size_t kBatchKeys = 8;
    static constexpr unsigned kBatchTimeoutMs = 2000;
    // How long keys may still reach a receiver that has left the front: those routed to it
    // before the switch. A batch not handled by then went to the other window.
    static constexpr unsigned kSwitchGraceMs = 100;

    // Focus calls wait for the other program; one that does not answer is left alone.
    explicit Win32InputSystem(MessageSender& messages) : messages_(messages) {}

    WindowHandle Foreground() override;
    void SetActive(WindowHandle window) override;
    bool SetForeground(WindowHandle window) override;
    void SetFocus(WindowHandle window) override;
    bool BlockInput(bool block) override;
    bool InjectKeys(std::string_view key_sequence, WindowHandle into) override;

private:
    MessageSender& messages_;
};

}  // namespace parlo::win32
