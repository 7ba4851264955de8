// Focus, input blocking and keystroke injection with user32.
#pragma once

#include "platform/input_system.h"

namespace parlo::win32 {

class Win32InputSystem final : public InputSystem {
public:
    // How long typed keys may take to be handled before the program stops waiting for them.
    static constexpr unsigned kKeysTimeoutMs = 5000;

    WindowHandle Foreground() override;
    void SetActive(WindowHandle window) override;
    bool SetForeground(WindowHandle window) override;
    void SetFocus(WindowHandle window) override;
    bool BlockInput(bool block) override;
    bool InjectKeys(std::string_view key_sequence) override;
};

}  // namespace parlo::win32
