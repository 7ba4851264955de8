#include "platform/key_sequence.h"

#include <array>
#include <utility>

#include "text/characters.h"
#include "text/utf8.h"

namespace parlo {
namespace {

constexpr std::string_view kCommandCharacters = "+^%~(){}[]";

constexpr std::array<std::pair<std::string_view, NamedKey>, 28> kKeyNames = {{
    {"enter", NamedKey::Enter},   {"tab", NamedKey::Tab},         {"esc", NamedKey::Escape},
    {"escape", NamedKey::Escape}, {"backspace", NamedKey::Backspace}, {"bs", NamedKey::Backspace},
    {"delete", NamedKey::Delete}, {"del", NamedKey::Delete},      {"up", NamedKey::Up},
    {"down", NamedKey::Down},     {"left", NamedKey::Left},       {"right", NamedKey::Right},
    {"home", NamedKey::Home},     {"end", NamedKey::End},         {"f1", NamedKey::F1},
    {"f2", NamedKey::F2},         {"f3", NamedKey::F3},           {"f4", NamedKey::F4},
    {"f5", NamedKey::F5},         {"f6", NamedKey::F6},           {"f7", NamedKey::F7},
    {"f8", NamedKey::F8},         {"f9", NamedKey::F9},           {"f10", NamedKey::F10},
    {"f11", NamedKey::F11},       {"f12", NamedKey::F12},         {"return", NamedKey::Enter},
    {"bksp", NamedKey::Backspace},
}};

std::optional<NamedKey> LookUpKey(std::string_view name) {
    const std::string lower = Lower(name);
    for (const auto& [key_name, key] : kKeyNames) {
        if (key_name == lower) return key;
    }
    return std::nullopt;
}

char32_t CodePointOf(std::string_view text, std::size_t at) {
    const Utf8Char c = DecodeUtf8(text, at);
    return c.valid ? c.code_point : kReplacementCharacter;
}

}  // namespace

std::optional<std::vector<KeyToken>> ParseKeySequence(std::string_view sequence) {
    std::vector<KeyToken> tokens;
    KeyToken pending;
    bool has_modifier = false;
    std::size_t i = 0;
    auto emit = [&](KeyToken token) {
        token.shift = pending.shift;
        token.ctrl = pending.ctrl;
        token.alt = pending.alt;
        tokens.push_back(token);
        pending = KeyToken{};
        has_modifier = false;
    };
    while (i < sequence.size()) {
        const char c = sequence[i];
        switch (c) {
            case '+': pending.shift = true; has_modifier = true; ++i; continue;
            case '^': pending.ctrl = true; has_modifier = true; ++i; continue;
            case '%': pending.alt = true; has_modifier = true; ++i; continue;
            case '~': emit(KeyToken{NamedKey::Enter}); ++i; continue;
            case '(': case ')': case '[': case ']': case '}': return std::nullopt;
            case '{': {
                // "{}}" is a literal closing brace: the name may itself be one "}".
                std::size_t close = std::string_view::npos;
                if (i + 2 < sequence.size() && sequence[i + 1] == '}' && sequence[i + 2] == '}') {
                    close = i + 2;
                } else if (i + 1 < sequence.size() && sequence[i + 1] != '}') {
                    close = sequence.find('}', i + 1);
                } else {
                    return std::nullopt;
                }
                if (close == std::string_view::npos) return std::nullopt;
                const std::string_view name = sequence.substr(i + 1, close - i - 1);
                if (CodePointEnd(name, 0) == name.size()) {
                    emit(KeyToken{NamedKey::None, CodePointOf(name, 0)});
                } else if (auto key = LookUpKey(name)) {
                    emit(KeyToken{*key});
                } else {
                    return std::nullopt;
                }
                i = close + 1;
                continue;
            }
            default:
                emit(KeyToken{NamedKey::None, CodePointOf(sequence, i)});
                i = CodePointEnd(sequence, i);
                continue;
        }
    }
    if (has_modifier) return std::nullopt;
    return tokens;
}

std::string EscapeKeys(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (kCommandCharacters.find(c) != std::string_view::npos) {
            out += '{';
            out += c;
            out += '}';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace parlo
