// "Parlo.ini": the settings windows' room choices, check boxes and text boxes as they stood at
// the last START or Exit, so that the next run begins where this one ended. A plain INI file,
// written in UTF-8 after a byte-order mark and read by the rule every file follows
// (text/file_text.h), one section per window, named by its bot's tray-menu caption:
//   [JokeBOT]
//   Room=Free Lobby
//   Check1=0
//   Check2=1
//   Text1=45
// Room is one of the option captions; Check1 and Check2 are the window's check boxes from the
// top, 1 ticked and 0 not; a text is everything after the "=", as it stands. Lines starting
// with ";" or "#" are comments. The lists are not here: they have their own files.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_store.h"
#include "ui/settings_window.h"

namespace parlo {

inline constexpr std::string_view kSettingsFileName = "Parlo.ini";

struct WindowSection {
    std::string_view name;  // the section: the bot's tray-menu caption
    SettingsWindow* window;
};

// The settings of every window given, as the file holds them.
std::string FormatSettings(std::span<const WindowSection> windows);

// Gives the windows' controls the values that the file's text holds for them, through the rules
// the user's own clicks and pastes follow (the boxes' limits, one line, the check-box pairs
// exclusive). A value that cannot be taken leaves its control as it is; every other value
// is taken all the same. Returns what was not taken, in file order.
std::vector<FileNote> ApplySettings(std::string_view text,
                                    std::span<const WindowSection> windows);

}  // namespace parlo
