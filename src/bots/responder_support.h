// Pieces shared by the responder bots (greeting, echo, joke, insult, yo-momma, fortune, sex):
// the settings-window layout they have in common and the checks their START buttons make.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/tables.h"
#include "content/unused_rows.h"
#include "ui/settings_window.h"

namespace parlo {

class Bot;
class Program;

namespace responders {

inline constexpr std::size_t kTriggerBox = 0;  // Check1(0)
inline constexpr std::size_t kSecondBox = 1;   // Check1(1), the one that owns Text1

// Caption, headings and description of a window with the room-kind option group.
void LayOutWindow(SettingsWindow& window, std::string_view caption,
                  std::vector<std::string> headings, std::vector<std::string> description);

// A text box with its initial text and maximum length, and the label that follows it.
TextBox MakeTextBox(std::string_view text, int max_length, std::string_view label = {});

// Adds the exclusive check pair and the text box that belongs to the second box.
void AddCheckPair(SettingsWindow& window, std::string_view first, std::string_view second,
                  TextBox text1);

// Defaults at load of a window with a check pair: first option, first box ticked, text box off.
void LoadPairDefaults(SettingsWindow& window);

// Both boxes and the text box, switched together while such a bot runs.
void SetPairEnabled(SettingsWindow& window, bool enabled);

// The single-person name must be 3 to 15 characters; otherwise says why and returns false.
bool AcceptName(Program& program, std::string_view name);

// Row `index` of a table, or nullptr when the table has no such row (the step is skipped).
const std::string* RowAt(const Table& table, int index);

// Draws a row by the program's one rule; nullptr when the table is empty.
const std::string* DrawRow(Program& program, const Table& table);
// The same for a table whose rows do not come back before all were drawn, when the user chose
// so (`unused` is its memory).
const std::string* DrawRow(Program& program, const Table& table, UnusedRows& unused);

// A row drawn for a line that may go unanswered: it counts as given (Use) only once it is
// posted.
struct PickedRow {
    const std::string* text = nullptr;  // nullptr when the table is empty
    int index = 0;
    UnusedRows* unused = nullptr;  // nullptr when rows may come back
    void Use() const {
        if (unused) unused->Use(index);
    }
};
PickedRow PickRow(Program& program, const Table& table, UnusedRows& unused);

// The insult-style bots (a trigger "!command NAME" or one player insulted whenever he speaks)
// share their START/STOP; `title` is the bot's name in its banners ("InsultBOT"), `command`
// the trigger as the banners quote it ("!insult NAME").
void PressNamedTargetCommand1(Program& program, Bot& bot, std::string_view title,
                              std::string_view command);
void AnnounceNamedTarget(Bot& bot, std::string_view title, std::string_view command);

// The one-command bots (SexBOT, FortuneBOT) start and stop alike and announce themselves
// on every fifth minute tick; `command` as the banners quote it ("!sex").
void PressOneCommandCommand1(Program& program, Bot& bot, std::string_view title,
                             std::string_view command);
void AnnounceOneCommand(Bot& bot, std::string_view title, std::string_view command);

// The victim named after a command word: the rest of the line as typed, blank included, when
// it is 3 to 15 characters long.
std::optional<std::string> VictimAfter(std::string_view text, std::string_view command_word);

// A line of the trigger mode's command ("!insult NAME"), with or without a usable name.
bool IsNamedCommand(const SettingsWindow& window, std::string_view text,
                    std::string_view command_word);
// The command word while the trigger mode answers it; none in the one-player mode.
std::vector<std::string> NamedCommands(const SettingsWindow& window, std::string_view command_word);

// Who a line insults: in trigger mode the victim named after the command word; otherwise the
// speaker, when it is the window's single person (letter case aside). Nothing for other lines.
std::optional<std::string> ChooseVictim(const SettingsWindow& window, std::string_view text,
                                        std::string_view speaker, std::string_view command_word);

}  // namespace responders
}  // namespace parlo
