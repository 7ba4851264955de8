// Focus, input blocking and keystroke injection with user32.
#pragma once

#include <cstddef>

#include "platform/input_system.h"
#include "platform/win32/win32_messages.h"

namespace parlo::win32 {

class Win32InputSystem final : public InputSystem {
public:
    // Keys go out in batches of about this many key events; the next batch waits until the
    // receiver has handled the one before, and goes out only while the receiver is still in
    // front. A receiver that handles no batch within kBatchTimeoutMs is given up on, and the
    // rest of the keys are not typed.
    static constexpr std::size_t kBatchEvents = 200;
    static constexpr unsigned kBatchTimeoutMs = 2000;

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
