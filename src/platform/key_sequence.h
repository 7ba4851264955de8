// The key-sequence notation of keystroke injection, parsed to tokens apart from any sending.
//   plain characters type themselves; "{Name}" is a named key ("{Enter}", "{F4}", "{Tab}");
//   "{c}" with one code point types that code point ("{+}", "{~}", "{{}", "{}}", "{é}");
//   "+", "^", "%" hold Shift, Ctrl, Alt for the next key; "~" is Enter.
// Bare "(", ")", "[", "]" have no meaning of their own here and are rejected.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parlo {

enum class NamedKey { None, Enter, Tab, Escape, Backspace, Delete, Up, Down, Left, Right, Home,
                      End, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12 };

struct KeyToken {
    NamedKey key = NamedKey::None;  // None: `character` is typed
    char32_t character = 0;         // a code point; a malformed byte of the text gives U+FFFD
    bool shift = false;
    bool ctrl = false;
    bool alt = false;

    friend bool operator==(const KeyToken&, const KeyToken&) = default;
};

// Nothing when the sequence is malformed (unknown key name, unclosed brace, dangling modifier).
std::optional<std::vector<KeyToken>> ParseKeySequence(std::string_view sequence);

// A sequence that types `text` literally, every character the notation treats as a command
// put in braces.
std::string EscapeKeys(std::string_view text);

inline constexpr std::string_view kEnterKey = "{Enter}";
inline constexpr std::string_view kAltF4 = "%{F4}";

}  // namespace parlo
