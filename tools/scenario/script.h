// The scenario language of parlo-sim: one command per line, parsed and checked as a whole
// before anything runs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bot_id.h"
#include "platform/system_info.h"
#include "post_pattern.h"
#include "zone/room_kind.h"

namespace parlo::simtool {

enum class Op {
    // The simulated world.
    Me,
    Os,
    OsFail,
    Room,
    Leave,
    FrontRoom,
    FrontOther,
    Notices,
    Say,
    Enters,
    Line,
    Zm,
    Dialog,
    DialogClose,
    // The program.
    Start,
    Menu,
    Exit,
    Option,
    Check,
    Text,  // text box `number`, from 1
    Press,
    Add,
    Remove,
    Clear,
    Select,
    Close,
    Show,
    // Time and chance.
    Wait,
    Seed,
    Random,
    Faults,
    // Checks.
    ExpectPost,
    ExpectPostMatch,
    ExpectMessage,
    ExpectBeep,
    ExpectNothing,
    ExpectRunning,
    ExpectStopped,
    ExpectChecked,  // check box `number` of the window
    ExpectUnchecked,
    ExpectFile,
    ExpectLog,
    Help,
};

struct Command {
    Op op = Op::Help;
    std::string file;
    int line = 0;
    std::string source;  // the line as written, for reports

    BotId bot = BotId::None;
    bool options = false;  // the Options window rather than a bot's
    RoomKind room = RoomKind::CdRomLobby;
    std::string name;     // NAME, SENDER, TITLE, file name (Windows-1252)
    std::string text;     // TEXT (Windows-1252)
    std::string pattern;  // REGEX as written (UTF-8)
    std::shared_ptr<const PostPattern> regex;
    std::int64_t number = 0;  // milliseconds, seed, row, check box, text box
    bool on = false;          // notices on; a faults seed given
    std::vector<double> values;
    OsVersionRecord os;
    // The fields of `os` the line names: "platform", "build", "csd", "sp", "suite", "product".
    std::vector<std::string> os_named;
};

struct ScriptError {
    std::string file;
    int line = 0;
    std::string message;
    // "FILE:LINE: message"
    std::string Format() const;
};

struct ParsedScript {
    std::vector<Command> commands;
    std::vector<ScriptError> errors;
};

// Parses a whole script (UTF-8). Every line is checked; all errors are reported.
ParsedScript ParseScript(std::string_view text, const std::string& file);

// The bytes of a script file; nothing when it cannot be read.
std::optional<std::string> ReadScriptFile(const std::string& path);

// One line. Nothing for a blank line or a comment; `error` is set when the line is bad.
std::optional<Command> ParseLine(std::string_view line, const std::string& file, int line_number,
                                 std::optional<ScriptError>& error);

// The bot named by its tray-menu caption, case-insensitively; "_" and a blank are the same.
std::optional<BotId> ParseBotName(std::string_view name);
// The tray-menu caption of a bot.
std::string_view BotMenuCaption(BotId id);
// The fifteen bots in menu order.
const std::vector<BotId>& MenuOrder();

// "100ms", "13s", "5m", "1h", "1.5s": milliseconds.
std::optional<std::int64_t> ParseDuration(std::string_view text);

// A word of the user's for an error message: in double quotes, at most its first 80
// characters, with control characters, quotes, backslashes and bytes that are not UTF-8
// escaped, so that a huge or binary word cannot flood or drive the terminal.
std::string QuoteWord(std::string_view word);

// The command reference printed by `help` and --help.
std::string_view HelpText();

}  // namespace parlo::simtool
