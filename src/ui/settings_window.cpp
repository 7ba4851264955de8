#include "ui/settings_window.h"

#include "text/characters.h"

namespace parlo {

void SettingsWindow::Type(TextBox& box, std::string_view text) {
    Enter(box, text, box.digits_only);
}

void SettingsWindow::Paste(TextBox& box, std::string_view text) {
    Enter(box, text, false);
}

void SettingsWindow::Enter(TextBox& box, std::string_view text, bool digits_only) {
    std::string accepted;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = CharacterEnd(text, i);
        const std::string_view character = text.substr(i, end - i);
        i = end;
        if (character[0] == '\r' || character[0] == '\n') break;
        if (digits_only && (character.size() != 1 || character[0] < '0' || character[0] > '9'))
            continue;
        if (box.max_length > 0 && count >= static_cast<std::size_t>(box.max_length)) break;
        accepted += character;
        ++count;
    }
    box.text = std::move(accepted);
}

std::string_view SettingsWindow::Fitting(const TextBox& box, std::string_view before,
                                         std::string_view inserted, std::string_view after) {
    inserted = inserted.substr(0, inserted.find_first_of("\r\n"));
    if (box.max_length <= 0) return inserted;
    const auto limit = static_cast<std::size_t>(box.max_length);
    // Counted as a whole: a mark joins the character before it and adds none of its own.
    std::size_t kept = 0;
    for (std::size_t end = 0; end < inserted.size(); kept = end) {
        end = CharacterEnd(inserted, end);
        std::string text(before);
        text.append(inserted.substr(0, end)).append(after);
        if (CharacterCount(text) > limit) break;
    }
    return inserted.substr(0, kept);
}

void SettingsWindow::SetPairBox(std::size_t index, bool ticked) {
    if (!HasCheckPair() || index > 1) return;
    checks[index].ticked = ticked;
    checks[1 - index].ticked = !ticked;
    if (text1) text1->enabled = checks[1].ticked;
}

}  // namespace parlo
