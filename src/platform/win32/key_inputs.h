// Key tokens as SendInput records: literal characters as Unicode key events of their UTF-16
// units (two for a character beyond the BMP), named keys and the Shift, Ctrl and Alt modifiers
// as virtual keys.
#pragma once

#include <windows.h>

#include <span>
#include <vector>

#include "platform/key_sequence.h"

namespace parlo::win32 {

std::vector<INPUT> KeyInputsFor(std::span<const KeyToken> tokens);

// A key that no program acts on, pressed after the typed keys: once the receiving thread has
// taken it from its queue, every key before it has been handled.
inline constexpr WORD kMarkerKey = VK_F24;

}  // namespace parlo::win32
