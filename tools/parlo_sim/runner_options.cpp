// The window commands on the Options window: the same words as on the bots' windows, its
// controls reached by number, "press" as its OK.
#include "app/startup.h"
#include "runner.h"

namespace parlo::simtool {

// Printed like a log line but not stored in file_notes_, so ExpectLog never consumes it.
void Runner::OnPlayerHeldBack(RoomKind room, std::string_view speaker, std::string_view why) {
    Print("[log] " + std::string(RoomKindName(room)) + " " + ShowText(speaker) + ": " +
          std::string(why));
}

// The same gate as ShownWindow: a running program and an Options window that is loaded and
// visible.
OptionsWindow* Runner::ShownOptions(const Command& c) {
    if (!ProgramRunning()) {
        Note(c, "Parlo is not running");
        return nullptr;
    }
    OptionsWindow& w = program_->OptionsWindowModel();
    if (!w.loaded || !w.visible) {
        Note(c, "its window is not shown (open it with menu first)");
        return nullptr;
    }
    return &w;
}

void Runner::PerformOnOptions(const Command& c) {
    // Show, the box checks and Menu work without a shown window. Menu opens the window after a
    // tray right-button press.
    if (c.op == Op::Show) return ShowOptions();
    if (c.op == Op::ExpectChecked || c.op == Op::ExpectUnchecked) return Check(c);
    if (c.op == Op::Menu) {
        if (!ProgramRunning()) return Note(c, "Parlo is not running");
        program_->TrayMouse(kTrayRightButtonDown);
        return program_->OpenOptions();
    }
    OptionsWindow* w = ShownOptions(c);
    if (!w) return;
    switch (c.op) {
        case Op::Check:
            // A negative number turns into a huge size_t and is refused here.
            if (static_cast<std::size_t>(c.number) >= w->checks.size())
                return Note(c, "the window has no check box " + std::to_string(c.number));
            return program_->ClickOptionsCheck(static_cast<int>(c.number));
        case Op::Text:
            // The script numbers text boxes from 1, so the check is ">" rather than ">=". With two
            // boxes, text 2 passes and text 3 is refused.
            if (static_cast<std::size_t>(c.number) > w->texts.size())
                return Note(c, "the window has no text box " + std::to_string(c.number));
            return program_->TypeOptionsText(static_cast<int>(c.number - 1), c.text);
        case Op::Press:
            // On this window, press means its OK button.
            return program_->PressOptionsOk();
        case Op::Add:
            return program_->PressOptionsButton(OptionsWindow::kAddButton);
        case Op::Remove:
            return program_->PressOptionsButton(OptionsWindow::kRemoveButton);
        case Op::Select:
            // Only the upper bound is checked against the rows of the ignored list.
            if (c.number >= static_cast<std::int64_t>(w->ignored.rows.size()))
                return Note(c, "the list has no row " + std::to_string(c.number));
            return program_->SelectOptionsRow(static_cast<int>(c.number));
        case Op::Close:
            return program_->CloseOptions();
        default:
            // Any other command on the Options window gets a note instead of an action.
            return Note(c, "the Options window has no such control");
    }
}

// Prints the Options model whether it is shown or hidden: the caption and OK button, then the
// check boxes from 0, text boxes from 1, and the ignored list with its rows.
void Runner::ShowOptions() {
    const std::string tag = "[window Options] ";
    const OptionsWindow* w = program_ ? &program_->OptionsWindowModel() : nullptr;
    if (!w || !w->loaded) return Print(tag + "not loaded");
    const auto enabled = [](bool on) { return on ? "" : " (disabled)"; };
    Print(tag + (w->visible ? "shown" : "hidden") + ", caption " + Quoted(w->caption) + ", " +
          Quoted(w->ok.caption));
    for (std::size_t i = 0; i < w->checks.size(); ++i) {
        const CheckBox& box = w->checks[i];
        Print(tag + "check " + std::to_string(i) + (box.ticked ? " [x] " : " [ ] ") +
              Quoted(box.caption) + enabled(box.enabled));
    }
    for (std::size_t i = 0; i < w->texts.size(); ++i) {
        const TextBox& box = w->texts[i];
        Print(tag + "text" + std::to_string(i + 1) + " " + Quoted(box.label) + " " +
              Quoted(box.text) + enabled(box.enabled));
    }
    std::string line = "list " + Quoted(w->ignored.heading) + ": " +
                       std::to_string(w->ignored.rows.size()) +
                       (w->ignored.rows.size() == 1 ? " row" : " rows");
    if (w->ignored.selected >= 0)
        line += ", row " + std::to_string(w->ignored.selected) + " selected";
    Print(tag + line);
    for (std::size_t i = 0; i < w->ignored.rows.size(); ++i)
        Print(tag + "  " + std::to_string(i) + ": " + Quoted(w->ignored.rows[i]));
}

}  // namespace parlo::simtool
