#include "ui/settings_window.h"

namespace parlo {

void SettingsWindow::Type(TextBox& box, std::string_view text) {
    std::string accepted;
    for (char c : text) {
        if (c == '\r' || c == '\n') break;
        if (box.digits_only && (c < '0' || c > '9')) continue;
        if (box.max_length > 0 && accepted.size() >= static_cast<std::size_t>(box.max_length)) break;
        accepted += c;
    }
    box.text = std::move(accepted);
}

void SettingsWindow::SetPairBox(std::size_t index, bool ticked) {
    if (!HasCheckPair() || index > 1) return;
    checks[index].ticked = ticked;
    checks[1 - index].ticked = !ticked;
    if (text1) text1->enabled = checks[1].ticked;
}

}  // namespace parlo
