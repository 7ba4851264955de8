#include "platform/win32/key_inputs.h"

#include <string>

#include "platform/win32/win32_text.h"
#include "text/utf8.h"

namespace parlo::win32 {

namespace {

INPUT VirtualKey(WORD vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    switch (vk) {
        case VK_DELETE: case VK_UP: case VK_DOWN: case VK_LEFT: case VK_RIGHT: case VK_HOME:
        case VK_END:
            input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
            break;
        default: break;
    }
    if (up) input.ki.dwFlags |= KEYEVENTF_KEYUP;
    return input;
}

INPUT UnicodeKey(wchar_t unit, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = static_cast<WORD>(unit);
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

WORD VirtualKeyOf(NamedKey key) {
    switch (key) {
        case NamedKey::Enter: return VK_RETURN;
        case NamedKey::Tab: return VK_TAB;
        case NamedKey::Escape: return VK_ESCAPE;
        case NamedKey::Backspace: return VK_BACK;
        case NamedKey::Delete: return VK_DELETE;
        case NamedKey::Up: return VK_UP;
        case NamedKey::Down: return VK_DOWN;
        case NamedKey::Left: return VK_LEFT;
        case NamedKey::Right: return VK_RIGHT;
        case NamedKey::Home: return VK_HOME;
        case NamedKey::End: return VK_END;
        case NamedKey::None: return 0;
        default:
            return static_cast<WORD>(VK_F1 + (static_cast<int>(key) - static_cast<int>(NamedKey::F1)));
    }
}

void Press(std::vector<INPUT>& out, WORD vk) {
    out.push_back(VirtualKey(vk, false));
    out.push_back(VirtualKey(vk, true));
}

std::wstring Utf16Of(char32_t code_point) {
    std::string utf8;
    AppendUtf8(utf8, code_point);
    return Wide(utf8);
}

}  // namespace

std::vector<INPUT> KeyInputsFor(std::span<const KeyToken> tokens) {
    std::vector<INPUT> out;
    out.reserve(tokens.size() * 2);
    for (const KeyToken& token : tokens) {
        const bool modified = token.shift || token.ctrl || token.alt;
        if (token.key == NamedKey::None && !modified) {
            for (const wchar_t unit : Utf16Of(token.character)) {
                out.push_back(UnicodeKey(unit, false));
                out.push_back(UnicodeKey(unit, true));
            }
            continue;
        }
        // A modified character is its key on the keyboard, as a user would press it.
        WORD vk = VirtualKeyOf(token.key);
        bool shift = token.shift;
        if (token.key == NamedKey::None) {
            const std::wstring unit = Utf16Of(token.character);
            const SHORT scan = unit.size() != 1 ? -1 : VkKeyScanW(unit[0]);
            if (scan == -1) continue;
            vk = static_cast<WORD>(scan & 0xFF);
            shift = shift || (scan & 0x100) != 0;
        }
        if (token.ctrl) out.push_back(VirtualKey(VK_CONTROL, false));
        if (token.alt) out.push_back(VirtualKey(VK_MENU, false));
        if (shift) out.push_back(VirtualKey(VK_SHIFT, false));
        Press(out, vk);
        if (shift) out.push_back(VirtualKey(VK_SHIFT, true));
        if (token.alt) out.push_back(VirtualKey(VK_MENU, true));
        if (token.ctrl) out.push_back(VirtualKey(VK_CONTROL, true));
    }
    return out;
}

}  // namespace parlo::win32
