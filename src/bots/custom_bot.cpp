/*
 * Shared START/STOP, editing and list handling for the two CustomBOT windows, with each subclass
 * supplying its own list operations. The constructor lays out the name check box and two text
 * boxes, and SetEditingEnabled locks or unlocks every editing control together. OnCommand1 checks
 * the trigger and the visible list, saves the lists through SaveLists unless a file failed to read
 * at load, then marks the bot running, locks editing and arms the minute tick; STOP undoes these
 * steps. ReadList records unreadable files in unreadable_, which every later START consults.
 * OnButton routes Add, Remove and Clear to the subclass hooks.
 */
#include "bots/custom_bot.h"

#include "engine/program.h"
#include "text/characters.h"

namespace parlo::custom {

// The name check box is the only entry in checks, so kIncludeNameBox (0) is its index for
// LoadDefaults, SetEditingEnabled and Frame.
CustomBot::CustomBot(Program& program, std::string_view caption) : Bot(program) {
    window_.caption = std::string(caption);
    window_.checks = {CheckBox{std::string(kIncludeName), true}};
    window_.text1 = TextBox{"Trigger Text:", "!trigger", 50};
    window_.text2 = TextBox{{}, "response"};
    window_.list1 = ListBox{};
}

void CustomBot::LoadDefaults() {
    window_.selected_option = 0;
    window_.checks[kIncludeNameBox].ticked = true;
    // Editing starts unlocked; START locks it and STOP unlocks it again.
    SetEditingEnabled(true);
}

void CustomBot::SetEditingEnabled(bool enabled) {
    // Add, Remove and Clear are all locked with the rest, so a running bot's lists cannot change
    // from the window.
    for (Button& button : window_.buttons) button.enabled = enabled;
    window_.checks[kIncludeNameBox].enabled = enabled;
    Text1().enabled = enabled;
    Text2().enabled = enabled;
    List1().enabled = enabled;
    window_.Changed();
}

std::string CustomBot::Frame(std::string_view speaker, std::string_view answer) const {
    std::string line = "*** ";
    if (window_.IsTicked(kIncludeNameBox)) {
        line += speaker;
        line += ": ";
    }
    line += answer;
    line += " ***";
    return line;
}

void CustomBot::Refuse(std::string_view message) {
    program_.ShowMessage(kErrorTitle, message);
}

EntryList CustomBot::ReadList(std::string_view file) {
    Platform& platform = program_.Platforms();
    // An absent result means the file could not be read; its name is kept in unreadable_, which
    // blocks SaveLists for the rest of the run.
    std::optional<EntryList> entries = ReadListFile(platform.files, platform.system, file);
    if (entries) return std::move(*entries);
    unreadable_.push_back(file);
    return {};
}

void CustomBot::OnCommand1() {
    program_.ReadRoomOption(*this);
    // While the window shows STOP, this press stops the bot, and the steps below undo those of
    // START.
    if (window_.ShowsStop()) {
        program_.MarkStopped(*this);
        SetEditingEnabled(true);
        Post(Banner("Parlo v1.0 - CustomBOT: Off "));
        DisarmMinuteTick();
        program_.HideWindow(*this);
        return;
    }
    // When the program refuses, nothing of START is done.
    if (program_.RefuseIfBusy(*this)) return;

    // The trigger is compared with chat text, in which every "~" has become a blank.
    ReplaceAll(Text1().text, "~", " ");
    window_.Changed();
    if (Text1().text.empty()) return Refuse("Trigger Text is too short.");
    if (List1().rows.empty()) return Refuse("Response List is empty.");

    // A pair of files is written both or neither, so one that could not be read holds back both.
    const std::optional<std::string_view> unsaved =
        unreadable_.empty() ? SaveLists() : std::nullopt;
    // From here START goes ahead even if saving failed.
    program_.MarkRunning(*this);
    SetEditingEnabled(false);
    program_.SetRoomFromWindow(*this);
    Post(Banner("Parlo v1.0 - CustomBOT: On - " + CommandWords()));
    ArmMinuteTick();
    program_.HideWindow(*this);
    // The bot runs all the same; the user must not believe the edits are kept.
    if (unsaved) {
        program_.ShowMessage(kErrorTitle, "The list could not be saved to " +
                                              std::string(*unsaved) +
                                              ".\r\nIt stays in the window for this run.");
    }
    // unreadable_ is never cleared, so saving stays off at every START, but this warning appears
    // only once and names only the first file.
    if (!unreadable_.empty() && !unreadable_told_) {
        unreadable_told_ = true;
        program_.ShowMessage(kErrorTitle, std::string(unreadable_.front()) +
                                              " could not be read, so it is not saved over.\r\n"
                                              "The list stays in the window for this run.");
    }
}

void CustomBot::OnButton(int index) {
    switch (index) {
        case kAddButton:
            Add();
            break;
        case kRemoveButton: {
            ListBox& list = List1();
            // selected is -1 when no row is chosen; this bounds check keeps RemoveRow's
            // precondition of a valid row.
            if (list.selected >= 0 && static_cast<std::size_t>(list.selected) < list.rows.size()) {
                RemoveRow(list.selected);
                list.selected = -1;
            }
            // Focus returns to the list whether or not a row was removed.
            window_.MoveFocus({SettingsWindow::Focus::Control::List});
            break;
        }
        case kClearButton:
            ClearLists();
            List1().selected = -1;
            break;
    }
    window_.Changed();
}

void CustomBot::OnMinuteTick(bool announce) {
    // Without announce the tick posts nothing.
    if (announce)
        Post(Banner("Parlo v1.0 - CustomBOT: Running - " + CommandWords()), LineKind::Unprompted);
}

}  // namespace parlo::custom
