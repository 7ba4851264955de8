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
    // Types a key sequence (see key_sequence.h) into the foreground window and returns once the
    // keys are processed; false when the sequence is rejected.
    virtual bool InjectKeys(std::string_view key_sequence) = 0;
};

}  // namespace parlo
