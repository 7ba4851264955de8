// Focus, input blocking and keystroke injection.
#pragma once

#include <string_view>

#include "platform/window_system.h"

namespace parlo {

class InputSystem {
public:
    virtual ~InputSystem() = default;

    virtual WindowHandle Foreground() = 0;
    virtual void SetActive(WindowHandle window) = 0;
    virtual bool SetForeground(WindowHandle window) = 0;
    virtual void SetFocus(WindowHandle window) = 0;
    // Blocks (true) or releases (false) the user's keyboard and mouse input.
    virtual bool BlockInput(bool block) = 0;
    // Types a key sequence (see key_sequence.h) into `into`, the foreground window, and returns
    // once the keys are processed. Typing stops when another window comes to the front or the
    // keys are not taken in time. False when the sequence is rejected or not typed whole.
    virtual bool InjectKeys(std::string_view key_sequence, WindowHandle into) = 0;
};

}  // namespace parlo
