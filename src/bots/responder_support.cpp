/*
 * Helpers that the responder bots call to lay out their settings window, switch the check pair and
 * its text box, check a name's length, draw table rows and run their START/STOP presses. Every row
 * is reached through RowAt, so an index outside the table becomes nullptr and the caller skips its
 * post. The named-target press and ChooseVictim read the same two boxes: kTriggerBox selects the
 * command mode, and kSecondBox selects the single-person mode, whose name lives in text1. PickRow
 * leaves a row unmarked until the caller calls PickedRow::Use after posting it.
 */
#include "bots/responder_support.h"

#include "engine/program.h"
#include "text/characters.h"

namespace parlo::responders {

// Sets has_room_options in every case, so each window laid out here shows the room-kind option
// group.
void LayOutWindow(SettingsWindow& window, std::string_view caption,
                  std::vector<std::string> headings, std::vector<std::string> description) {
    window.caption = std::string(caption);
    window.has_room_options = true;
    window.headings = std::move(headings);
    window.description = std::move(description);
}

TextBox MakeTextBox(std::string_view text, int max_length, std::string_view label) {
    TextBox box;
    box.label = std::string(label);
    box.text = std::string(text);
    box.max_length = max_length;
    return box;
}

void AddCheckPair(SettingsWindow& window, std::string_view first, std::string_view second,
                  TextBox text1) {
    // Replaces any existing checks with exactly two boxes, which makes the indexes kTriggerBox and
    // kSecondBox valid for LoadPairDefaults and the named-target press.
    window.checks = {CheckBox{std::string(first)}, CheckBox{std::string(second)}};
    window.text1 = std::move(text1);
}

// Must run after AddCheckPair: it indexes checks[0] and checks[1] and dereferences text1 without
// checking either.
void LoadPairDefaults(SettingsWindow& window) {
    window.selected_option = 0;
    window.checks[kTriggerBox].ticked = true;
    window.checks[kSecondBox].ticked = false;
    window.text1->enabled = false;
}

// Unlike LoadPairDefaults, it tolerates a window without a text box.
void SetPairEnabled(SettingsWindow& window, bool enabled) {
    for (CheckBox& box : window.checks) box.enabled = enabled;
    if (window.text1) window.text1->enabled = enabled;
}

bool AcceptName(Program& program, std::string_view name) {
    // The length comes from CharacterCount rather than the byte size; the bounds are inclusive, so
    // 3 and 15 pass while 2 and 16 are refused.
    const std::size_t length = CharacterCount(name);
    if (length < 3) {
        program.ShowMessage("Error", "Name is too short.");
        return false;
    }
    if (length > 15) {
        program.ShowMessage("Error", "Name is too long.");
        return false;
    }
    return true;
}

const std::string* RowAt(const Table& table, int index) {
    // The sign is tested before the cast, so an index of -1 gives nullptr instead of wrapping to a
    // huge size_t.
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return nullptr;
    return &table[static_cast<std::size_t>(index)];
}

const std::string* DrawRow(Program& program, const Table& table) {
    return RowAt(table, program.RandomRow(table.size()));
}

const std::string* DrawRow(Program& program, const Table& table, UnusedRows& unused) {
    return RowAt(table, program.RandomRow(table.size(), unused));
}

PickedRow PickRow(Program& program, const Table& table, UnusedRows& unused) {
    const int index = program.PickRandomRow(table.size(), unused);
    // With no_repeats off the pointer is null, Use does nothing, and the row may be drawn again.
    return {RowAt(table, index), index, program.Choices().no_repeats ? &unused : nullptr};
}

void PressNamedTargetCommand1(Program& program, Bot& bot, std::string_view title,
                              std::string_view command) {
    SettingsWindow& w = bot.Window();
    const std::string prefix = "Parlo v1.0 -- " + std::string(title) + ": On -- ";
    program.ReadRoomOption(bot);
    // The STOP branch unlocks both boxes, but it unlocks the text box only when the second box is
    // ticked, which keeps the name editable only in single-person mode.
    if (w.ShowsStop()) {
        program.MarkStopped(bot);
        for (CheckBox& box : w.checks) box.enabled = true;
        bot.Post(Banner("Parlo v1.0 - " + std::string(title) + ": Off "));
        if (w.IsTicked(kSecondBox)) w.text1->enabled = true;
        bot.DisarmMinuteTick();
        program.HideWindow(bot);
        w.Changed();
        return;
    }
    // When RefuseIfBusy refuses, the press returns before anything changes.
    if (program.RefuseIfBusy(bot)) return;
    // The room is set before the name is checked, so a refused start has already moved it.
    program.SetRoomFromWindow(bot);
    if (w.IsTicked(kTriggerBox)) bot.Post(Banner(prefix + "Command: " + std::string(command)));
    if (w.IsTicked(kSecondBox)) {
        const std::string name = w.text1->text;
        // A refused name returns after the room is set and the command banner may already be
        // posted, but before MarkRunning, so the bot stays stopped.
        if (!AcceptName(program, name)) return;
        bot.Post(Banner(prefix + "Target: " + name));
    } else {
        // Only trigger mode arms the minute tick, so single-person mode gets no periodic
        // announcement.
        bot.ArmMinuteTick();
    }
    program.MarkRunning(bot);
    // The boxes stay locked while the bot runs; the STOP branch unlocks them again.
    SetPairEnabled(w, false);
    program.HideWindow(bot);
    w.Changed();
}

void AnnounceNamedTarget(Bot& bot, std::string_view title, std::string_view command) {
    // Posts nothing in single-person mode, even if a tick reaches it.
    if (!bot.Window().IsTicked(kTriggerBox)) return;
    bot.Post(Banner("Parlo v1.0 -- " + std::string(title) +
                    ": Running -- Command: " + std::string(command)),
             LineKind::Unprompted);
}

// Follows the named-target flow without boxes, name check or Changed call, and it arms the minute
// tick on every start.
void PressOneCommandCommand1(Program& program, Bot& bot, std::string_view title,
                             std::string_view command) {
    program.ReadRoomOption(bot);
    if (bot.Window().ShowsStop()) {
        program.MarkStopped(bot);
        bot.Post(Banner("Parlo v1.0 - " + std::string(title) + ": Off "));
        bot.DisarmMinuteTick();
        program.HideWindow(bot);
        return;
    }
    if (program.RefuseIfBusy(bot)) return;
    program.SetRoomFromWindow(bot);
    bot.Post(
        Banner("Parlo v1.0 -- " + std::string(title) + ": On -- Command: " + std::string(command)));
    program.MarkRunning(bot);
    bot.ArmMinuteTick();
    program.HideWindow(bot);
}

void AnnounceOneCommand(Bot& bot, std::string_view title, std::string_view command) {
    bot.Post(Banner("Parlo v1.0 -- " + std::string(title) +
                    ": Running -- Command: " + std::string(command)),
             LineKind::Unprompted);
}

std::optional<std::string> VictimAfter(std::string_view text, std::string_view command_word) {
    // The prefix test is byte-exact. For "!momma bob" the victim is " bob", four characters with
    // its leading blank, so it is accepted; a bare "!momma" leaves "", which gives nullopt.
    if (!text.starts_with(command_word)) return std::nullopt;
    const std::string_view victim = text.substr(command_word.size());
    const std::size_t length = CharacterCount(victim);
    if (length < 3 || length > 15) return std::nullopt;
    return std::string(victim);
}

bool IsNamedCommand(const SettingsWindow& window, std::string_view text,
                    std::string_view command_word) {
    // Only the mode and the prefix decide here; the name is judged later by VictimAfter, so
    // "!momma x" counts as a command but gets no reply.
    return window.IsTicked(kTriggerBox) && text.starts_with(command_word);
}

std::vector<std::string> NamedCommands(const SettingsWindow& window,
                                       std::string_view command_word) {
    if (!window.IsTicked(kTriggerBox)) return {};
    return {std::string(command_word)};
}

std::optional<std::string> ChooseVictim(const SettingsWindow& window, std::string_view text,
                                        std::string_view speaker, std::string_view command_word) {
    // In trigger mode the speaker plays no part.
    if (window.IsTicked(kTriggerBox)) return VictimAfter(text, command_word);
    // The speaker is returned as spoken, not as the text box spells the name.
    if (!SameName(speaker, window.text1->text)) return std::nullopt;
    return std::string(speaker);
}

}  // namespace parlo::responders
