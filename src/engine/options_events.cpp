// The Options window's events and the choices it applies: Parlo.ini's [Options], the ignore
// list in its file, and the Run value that starts Parlo at logon.
#include "bots/list_file.h"
#include "engine/program.h"
#include "text/characters.h"
#include "ui/options_file.h"

namespace parlo {

// With no settings text, options_ and options_in_file_ keep what they held. Either way
// ApplyChoices runs, so the reader and the pacer follow options_.
void Program::LoadOptions() {
    if (const auto content = ReadSettingsFile()) {
        OptionsReading reading = ReadOptions(*content);
        options_ = reading.options;
        options_in_file_ = reading.has_section;
        NoteFile(kSettingsFileName, reading.notes);
    }
    ApplyChoices();
    std::optional<EntryList> ignored =
        ReadListFile(platform_.files, platform_.system, kIgnoreFileName);
    // An unreadable list file leaves the list empty, and the flag keeps RememberOptions from
    // writing over it.
    ignore_file_unreadable_ = !ignored;
    ignored_players_ = ignored ? TidyNames(*ignored) : EntryList{};
    manners_.SetIgnored(ignored_players_);
}

// With several bots, the pacer's notes are given each bot's menu caption; an unknown id gives an
// empty name, which NameOf treats as none. With the choice off, the notes carry no names.
void Program::ApplyChoices() {
    reader_.FollowEveryRoom(options_.several_bots);
    if (!options_.several_bots) {
        pacer_.NameBots(nullptr);
        return;
    }
    pacer_.NameBots([this](BotId id) {
        const Bot* bot = FindBot(id);
        return bot ? bot->MenuCaption() : std::string_view{};
    });
}

void Program::OpenOptions() {
    const HandlerScope handler(*this);
    if (!Running() || state_.exiting) return;
    OptionsWindow& w = options_window_;
    // Shown afresh each time: the choices that apply now, the Run value as the system has it.
    w.Show(options_, platform_.shell.StartsAtLogon(), ignored_players_);
    w.loaded = true;
    w.visible = true;
    ++w.show_requests;
    w.Changed();
}

void Program::ClickOptionsCheck(int index) {
    const HandlerScope handler(*this);
    OptionsWindow& w = options_window_;
    // An unloaded window, an index outside the boxes, or a disabled box does nothing.
    if (!w.loaded || index < 0 || static_cast<std::size_t>(index) >= w.checks.size()) return;
    CheckBox& box = w.checks[static_cast<std::size_t>(index)];
    if (!box.enabled) return;
    box.ticked = !box.ticked;
    // A toggle may be the pacing box, so the pacing number boxes are enabled to match after every
    // click.
    w.EnablePacingNumbers();
    w.Changed();
}

void Program::TypeOptionsText(int box, std::string_view text) {
    const HandlerScope handler(*this);
    OptionsWindow& w = options_window_;
    if (!w.loaded || box < 0 || static_cast<std::size_t>(box) >= w.texts.size()) return;
    TextBox& target = w.texts[static_cast<std::size_t>(box)];
    if (!target.enabled) return;
    SettingsWindow::Type(target, text);
    w.Changed();
}

void Program::PasteOptionsText(int box, std::string_view text) {
    const HandlerScope handler(*this);
    OptionsWindow& w = options_window_;
    if (!w.loaded || box < 0 || static_cast<std::size_t>(box) >= w.texts.size()) return;
    TextBox& target = w.texts[static_cast<std::size_t>(box)];
    if (!target.enabled) return;
    SettingsWindow::Paste(target, text);
    w.Changed();
}

void Program::PressOptionsButton(int index) {
    const HandlerScope handler(*this);
    OptionsWindow& w = options_window_;
    if (!w.loaded) return;
    ListBox& list = w.ignored;
    if (index == OptionsWindow::kAddButton) {
        std::string& name = w.texts[OptionsWindow::kNameText].text;
        // Chat names reach the bots with every "~" a blank, so they are kept that way.
        ReplaceAll(name, "~", " ");
        // A name of blanks or "~" only (for example "~~", which becomes two blanks) trims to
        // nothing and is refused, and the typed text is left in place.
        const std::string_view trimmed = TrimBlanks(name);
        if (trimmed.empty()) {
            ShowMessage(OptionsWindow::kErrorTitle, "Player Name is too short.");
            w.Changed();
            return;
        }
        // A name already listed is not added twice; the name box is cleared either way once the
        // name is accepted.
        if (!ListsName(list.rows, trimmed)) list.rows.emplace_back(trimmed);
        name.clear();
    } else if (index == OptionsWindow::kRemoveButton) {
        // With no valid selection, Remove only clears the selection. After a removal the indexes
        // shift, so the selection is cleared as well.
        if (list.selected >= 0 && static_cast<std::size_t>(list.selected) < list.rows.size())
            list.rows.erase(list.rows.begin() + list.selected);
        list.selected = -1;
    }
    w.Changed();
}

void Program::SelectOptionsRow(int row) {
    const HandlerScope handler(*this);
    OptionsWindow& w = options_window_;
    // -1 is allowed and means no row is selected.
    if (!w.loaded || row < -1 || row >= static_cast<int>(w.ignored.rows.size())) return;
    w.ignored.selected = row;
    w.Changed();
}

void Program::PressOptionsOk() {
    const HandlerScope handler(*this);
    OptionsWindow& w = options_window_;
    if (!w.loaded || !w.visible) return;
    const OptionsWindow::Reading reading = w.Read(options_);
    // A refusal keeps the window open and applies nothing.
    if (!reading.refusal.empty()) {
        ShowMessage(OptionsWindow::kErrorTitle, reading.refusal);
        return;
    }
    // Unticking several bots while more than one runs is refused, and the window stays open.
    if (!reading.options.several_bots && runs_.RunningCount() > 1) {
        ShowMessage(OptionsWindow::kErrorTitle,
                    "Several bots are running. Stop all but one of them before you untick "
                    "\"Let several bots run at once\".");
        return;
    }
    options_ = reading.options;
    ApplyChoices();
    // The [Options] section is written below, so from now on it counts as being in the file.
    options_in_file_ = true;
    // The list file is written only when the list differs from the one in force.
    const bool list_changed = w.ignored.rows != ignored_players_;
    if (list_changed) {
        ignored_players_ = w.ignored.rows;
        manners_.SetIgnored(ignored_players_);
    }
    w.visible = false;
    w.Changed();
    RememberOptions(w.IsTicked(OptionsWindow::kStartAtLogonBox), list_changed);
}

void Program::RememberOptions(bool start_at_logon, bool ignore_list_changed) {
    // The windows' sections are rewritten with the [Options] one, so they must be read first.
    LoadWindows();
    // One line for each file not saved, then what that means; a file that could not be read is
    // never saved over, as it may hold what the user set before.
    std::string failed;
    const auto not_saved = [&](std::string_view file, std::string_view what, bool unreadable) {
        if (unreadable) {
            failed += file;
            failed += " could not be read, so it is not saved over.\r\n";
        } else {
            failed += "The ";
            failed += what;
            failed += " could not be saved to ";
            failed += file;
            failed += ".\r\n";
        }
    };
    // The choices are saved on every OK; the wording of the failure depends on whether the file
    // could be read.
    if (!SaveSettings()) not_saved(kSettingsFileName, "choices", settings_file_unreadable_);
    // For an unreadable list file, WriteListFile is never called, so that file is not written
    // over.
    if (ignore_list_changed && (ignore_file_unreadable_ ||
                                !WriteListFile(platform_.files, kIgnoreFileName, ignored_players_)))
        not_saved(kIgnoreFileName, "ignore list", ignore_file_unreadable_);
    // This closing sentence follows only the file failures, so a Run value failure on its own
    // shows just its own line.
    if (!failed.empty()) failed += "The choices apply for this run.";
    // The Run value is the record of this choice: it is touched only when it differs.
    if (start_at_logon != platform_.shell.StartsAtLogon() &&
        !platform_.shell.SetStartAtLogon(start_at_logon)) {
        if (!failed.empty()) failed += "\r\n";
        failed += start_at_logon ? "Parlo could not be set to start when you log on."
                                 : "Parlo could not be kept from starting when you log on.";
    }
    if (!failed.empty()) ShowMessage(OptionsWindow::kErrorTitle, failed);
}

void Program::CloseOptions() {
    const HandlerScope handler(*this);
    OptionsWindow& w = options_window_;
    if (!w.loaded) return;
    w.visible = false;
    // While exiting, the window is also unloaded, so every later event on it returns at its loaded
    // check.
    if (state_.exiting) w.loaded = false;
    w.Changed();
}

}  // namespace parlo
