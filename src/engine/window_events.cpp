// Events of the tray menu and of the settings windows that all windows share.
#include "engine/program.h"

namespace parlo {

void Program::LoadWindows() {
    std::vector<WindowSection> loading;
    for (const auto& bot : bots_) {
        SettingsWindow& w = bot->Window();
        if (w.loaded) continue;
        w.loaded = true;
        bot->OnLoad();
        loading.push_back({bot->MenuCaption(), &w});
    }
    RestoreSettings(loading);
    for (const WindowSection& section : loading) section.window->Changed();
}

void Program::MenuCommand(BotId id) {
    const HandlerScope handler(*this);
    Bot* chosen = FindBot(id);
    if (!chosen || ended_) return;
    // Several at once: any window opens, and START tells what may not run together.
    if (!options_.several_bots && RefuseIfBusy(*chosen)) return;
    // Hiding a window that was never loaded loads it: the first bot command loads all.
    LoadWindows();
    for (const auto& bot : bots_) {
        if (bot.get() != chosen) HideWindow(*bot);
    }
    SettingsWindow& w = chosen->Window();
    w.visible = true;
    ++w.show_requests;
    w.Changed();
}

void Program::PressCommand1(BotId id) {
    const HandlerScope handler(*this);
    Bot* bot = FindBot(id);
    if (!bot || !bot->Window().loaded || !bot->Window().command1.enabled) return;
    const RunScope run(*this, UnitSource::Other, id);
    const bool was_running = bot->Window().ShowsStop();
    bot->OnCommand1();
    // A start that went through is a moment the user is content with the settings.
    if (!was_running && bot->Window().ShowsStop()) SaveSettings();
}

// A disabled button cannot be clicked, whatever the view shows.
void Program::PressButton(BotId id, int index) {
    const HandlerScope handler(*this);
    Bot* bot = FindBot(id);
    if (!bot || !bot->Window().loaded) return;
    const std::vector<Button>& buttons = bot->Window().buttons;
    if (index < 0 || static_cast<std::size_t>(index) >= buttons.size()) return;
    if (buttons[static_cast<std::size_t>(index)].enabled) bot->OnButton(index);
}

void Program::ClickCheck(BotId id, int index) {
    const HandlerScope handler(*this);
    Bot* bot = FindBot(id);
    if (!bot || !bot->Window().loaded) return;
    SettingsWindow& w = bot->Window();
    if (index < 0 || static_cast<std::size_t>(index) >= w.checks.size()) return;
    CheckBox& clicked = w.checks[static_cast<std::size_t>(index)];
    if (!clicked.enabled) return;
    if (w.HasCheckPair()) {
        w.SetPairBox(static_cast<std::size_t>(index), !clicked.ticked);
        // The focus goes with the tick, also when a click took it off the clicked box.
        w.MoveFocus({SettingsWindow::Focus::Control::Check, clicked.ticked ? index : 1 - index});
    } else {
        clicked.ticked = !clicked.ticked;
    }
    w.Changed();
}

void Program::SelectOption(BotId id, int option) {
    const HandlerScope handler(*this);
    Bot* bot = FindBot(id);
    if (!bot || !bot->Window().loaded || option < 0 || option > 3) return;
    SettingsWindow& w = bot->Window();
    if (!w.has_room_options || !w.option_enabled[static_cast<std::size_t>(option)]) return;
    w.selected_option = option;
    w.Changed();
}

void Program::TypeText(BotId id, int box, std::string_view text) {
    EnterText(id, box, text, SettingsWindow::Type);
}

void Program::PasteText(BotId id, int box, std::string_view text) {
    EnterText(id, box, text, SettingsWindow::Paste);
}

void Program::EnterText(BotId id, int box, std::string_view text,
                        void (*enter)(TextBox&, std::string_view)) {
    const HandlerScope handler(*this);
    Bot* bot = FindBot(id);
    if (!bot || !bot->Window().loaded) return;
    SettingsWindow& w = bot->Window();
    std::optional<TextBox>& target = box == 0 ? w.text1 : w.text2;
    if (!target || !target->enabled) return;
    enter(*target, text);
    w.Changed();
}

void Program::SelectRow(BotId id, int row) {
    const HandlerScope handler(*this);
    Bot* bot = FindBot(id);
    if (!bot || !bot->Window().loaded) return;
    SettingsWindow& w = bot->Window();
    if (!w.list1 || !w.list1->enabled) return;
    if (row < -1 || row >= static_cast<int>(w.list1->rows.size())) return;
    w.list1->selected = row;
    w.Changed();
}

void Program::CloseWindow(BotId id) {
    const HandlerScope handler(*this);
    Bot* bot = FindBot(id);
    if (!bot) return;
    SettingsWindow& w = bot->Window();
    if (state_.exiting) {
        w.loaded = false;
        w.visible = false;
        w.Changed();
        return;
    }
    // Closing only hides: the window keeps its settings and a running bot goes on.
    HideWindow(*bot);
}

}  // namespace parlo
