/*
 * Replays a parsed zone-sim script command by command. Each command's op is looked up in a table
 * that maps it to a member function, and the command is refused when the way Parlo runs cannot
 * carry it. Otherwise it is performed against the simulated Zone world (world_) and the
 * ParloDriver (parlo_). After every command the pump's pending messages run and Observe drains
 * parlo.exe's log into counts of beeps, message boxes and file notes, which the expect commands
 * then consume. Waits and ExpectNothing follow a script clock, script_start_ plus script_time_,
 * rather than the real time the steps took.
 */
#include "player.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>

#include "app/win32/app_windows.h"
#include "platform/file_store.h"
#include "platform/win32/win32_text.h"
#include "ui/settings_window.h"

namespace parlo::zonesim {

using simtool::Command;
using simtool::Op;
using simtool::Quoted;
using simtool::ShowText;

namespace {

// Copies the room kind's name into a std::string so it can be joined with + to other text.
std::string Kind(RoomKind kind) {
    return std::string(RoomKindName(kind));
}

// The command as written: its first word, and the kind of check after "expect".
std::string CommandName(const Command& c) {
    // Leading blanks are skipped because in_word starts false; only "expect" lets a second word
    // in.
    std::string name;
    int words = 0;
    bool in_word = false;
    for (char ch : c.source) {
        const bool blank = ch == ' ' || ch == '\t';
        if (blank && in_word) {
            in_word = false;
            // Stops at the end of the first word unless that word is "expect": "say lobby hi"
            // gives "say", while "expect post hi" gives "expect post", ending at the second blank.
            if (++words == 2 || name != "expect") break;
            name += ' ';
        } else if (!blank) {
            in_word = true;
            name += ch;
        }
    }
    return name;
}

// Whether a check box or a room option shows its tick, as the control itself tells.
bool Ticked(HWND control) {
    DWORD_PTR state = 0;
    // A hung or slow control leaves state at 0 after the 2000 ms timeout, so it reads as not
    // ticked; BST_INDETERMINATE also counts as not ticked.
    SendMessageTimeoutW(control, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &state);
    return state == BST_CHECKED;
}

// The command as written, less its first word.
std::string Arguments(const Command& c) {
    // The first word, the blanks after it, then the rest: "say  lobby hi" gives "lobby hi". A
    // one-word command has no blank after its word, and the search from npos finds nothing, so the
    // result is empty.
    const std::string_view source = c.source;
    const std::size_t word = source.find_first_not_of(" \t");
    const std::size_t blank = source.find_first_of(" \t", word);
    const std::size_t rest = source.find_first_not_of(" \t", blank);
    return rest == std::string_view::npos ? std::string() : std::string(source.substr(rest));
}

}  // namespace

// One rule per op: the member that performs it, the text given when it is refused, and whether it
// needs Parlo on a thread. The table is a static constexpr array, so the returned pointer stays
// valid for the whole program. Add, Remove and Clear share ListButton, which tells them apart by
// op. An op missing from the table gets nullptr.
const Player::Rule* Player::RuleFor(Op op) {
    static constexpr Rule kRules[] = {
        // The world.
        {Op::Me, &Player::Me, {}},
        {Op::Os, &Player::Os, {}},
        {Op::OsFail, &Player::OsFail,
         "Wine cannot make the version query fail: run Parlo on a thread (--in-process)", true},
        {Op::Room, &Player::Room, {}},
        {Op::Leave, &Player::Leave, {}},
        {Op::FrontRoom, &Player::FrontRoom, {}},
        {Op::FrontOther, &Player::FrontOther, {}},
        {Op::Notices, &Player::Notices, {}},
        {Op::Say, &Player::Say, {}},
        {Op::Enters, &Player::Enters, {}},
        {Op::Line, &Player::Line, {}},
        {Op::Zm, &Player::Zm, {}},
        {Op::Dialog, &Player::Dialog, {}},
        {Op::DialogClose, &Player::DialogClose, {}},
        // The program.
        {Op::Start, &Player::Start, {}},
        {Op::Menu, &Player::Menu, {}},
        {Op::Exit, &Player::Exit, {}},
        {Op::Option, &Player::Option, {}},
        {Op::Check, &Player::Check, {}},
        {Op::Text, &Player::Text, {}},
        {Op::Press, &Player::Press, {}},
        {Op::Add, &Player::ListButton, {}},
        {Op::Remove, &Player::ListButton, {}},
        {Op::Clear, &Player::ListButton, {}},
        {Op::Select, &Player::Select, {}},
        {Op::Close, &Player::Close, {}},
        {Op::Show, &Player::Show, {}},
        // Time and chance.
        {Op::Wait, &Player::Wait, {}},
        {Op::Seed, &Player::Seed,
         "chance does not reach another process: run Parlo on a thread (--in-process)", true},
        {Op::Random, &Player::Random,
         "chance does not reach another process: run Parlo on a thread (--in-process)", true},
        // Checks.
        {Op::ExpectPost, &Player::ExpectPost, {}},
        {Op::ExpectPostMatch, &Player::ExpectPost, {}},
        {Op::ExpectMessage, &Player::ExpectMessage, {}},
        {Op::ExpectBeep, &Player::ExpectBeep, {}},
        {Op::ExpectNothing, &Player::ExpectNothing, {}},
        {Op::ExpectRunning, &Player::ExpectRunningOrStopped, {}},
        {Op::ExpectStopped, &Player::ExpectRunningOrStopped, {}},
        {Op::ExpectChecked, &Player::ExpectCheckBox, {}},
        {Op::ExpectUnchecked, &Player::ExpectCheckBox, {}},
        {Op::ExpectFile, &Player::ExpectFile, {}},
        {Op::ExpectLog, &Player::ExpectLog, {}},
        {Op::Help, &Player::Help, {}},
    };
    // A linear scan; the first rule with the op wins.
    for (const Rule& rule : kRules) {
        if (rule.op == op) return &rule;
    }
    return nullptr;
}

// A command is refused when it has no rule or no member, or when it is thread-only and Parlo runs
// as a process. The reason is the command's written name, then the rule's own refusal text or the
// general one.
std::optional<std::string> Player::Refusal(const Command& c, ParloWay way) {
    const Rule* rule = RuleFor(c.op);
    if (!rule || !rule->perform || (rule->thread_only && way != ParloWay::Thread)) {
        const std::string why = rule ? std::string(rule->refusal) : "not available in zone-sim";
        return CommandName(c) + ": " + why;
    }
    // On a thread, the records reach Parlo through its system-information interface: every
    // record the language allows. A process reads the system's own, which Wine must then report.
    if (c.op == Op::Os && way == ParloWay::Process) {
        if (!RunningUnderWine()) {
            return CommandName(c) + ": only under Wine, whose reported version it sets";
        }
        const WineVersionChoice choice = ChooseWineVersion(c.os, c.os_named);
        if (choice.name.empty()) return CommandName(c) + ": " + choice.refusal;
    }
    return std::nullopt;
}

// Collects one error, with file and line, for each refused command. It only calls Refusal, so the
// whole script can be checked this way before anything runs.
std::vector<simtool::ScriptError> Player::Refusals(const simtool::ParsedScript& script,
                                                   ParloWay way) {
    std::vector<simtool::ScriptError> errors;
    for (const Command& c : script.commands) {
        if (std::optional<std::string> why = Refusal(c, way))
            errors.push_back({c.file, c.line, std::move(*why)});
    }
    return errors;
}

// The transcript stamps its lines from start_, which RestartScriptTime never moves, so its times
// keep counting across script restarts.
Player::Player(std::ostream& out, MessagePump& pump, const PlayOptions& options)
    : out_(out),
      pump_(pump),
      start_(MessagePump::Clock::now()),
      script_start_(start_),
      transcript_(out,
                  [this] {
                      return std::chrono::duration_cast<std::chrono::milliseconds>(
                                 MessagePump::Clock::now() - start_)
                          .count();
                  }),
      parlo_(pump, options.way, options.dir) {
    // Each line goes out at once, so a run that hangs or crashes still shows everything up to that
    // point.
    transcript_.SetFlushEachLine(true);
    world_.on_line = [this](RoomKind kind, const std::string& line) {
        Print(Kind(kind) + " " + ShowText(line));
    };
    // Posts are recorded, not printed: ExpectPost checks them one by one, and ExpectNothing
    // reports those left unchecked.
    world_.on_post = [this](RoomKind kind, const std::string& text) { posts_.Record(kind, text); };
    world_.on_room_closed = [this](RoomKind kind) { Print("[room closed] " + Kind(kind)); };
    world_.on_zone_message_opened = [this](const std::string& sender, const std::string& text) {
        Print("[zone message] from " + ShowText(sender) + ": " + ShowText(text));
    };
    world_.on_reply = [this](const std::string& to, const std::string& text) {
        Print("[zone message reply] to " + ShowText(to) + ": " + ShowText(text));
    };
    world_.on_zone_message_closed = [this] { Print("[zone message closed]"); };
    world_.on_dialog_closed = [this](const std::string& title) {
        Print("[dialog closed] " + ShowText(title));
    };
    // Every message the pump handles passes through the world first. The filter captures this, so
    // the destructor removes it.
    pump_.SetFilter([this](MSG& msg) { return world_.PreTranslate(msg); });
    // Parlo on a thread asks the world whether another window holds the front before it takes it.
    parlo_.SetForegroundLock([this] { return world_.HoldsForegroundLock(); });
}

Player::~Player() {
    // A failed run keeps parlo.exe's folder and log for a look.
    const bool failed = !transcript_.Failures().empty();
    // A run with no failures lets the driver remove its folder.
    parlo_.KeepFolder(failed);
    if (failed && !parlo_.Folder().empty())
        out_ << "# parlo.exe's folder kept: " << parlo_.Folder().string() << '\n' << std::flush;
    pump_.SetFilter(nullptr);
}

// Refusal is checked again here, so a refused command reaching Execute fails in the transcript
// instead of running. An exception thrown by a member also becomes a failure with its message.
// current_ names the command Observe blames if Parlo ends on its own during it.
bool Player::Execute(const Command& c) {
    const Rule* rule = RuleFor(c.op);
    bool held = true;
    current_ = &c;
    try {
        if (rule && rule->perform && !Refusal(c, parlo_.Way())) {
            held = (this->*rule->perform)(c);
        } else {
            transcript_.Fail(c, "a command that zone-sim performs", "a refused one");
            held = false;
        }
    } catch (const std::exception& e) {
        transcript_.FailWithError(c, e);
        held = false;
    }
    // The windows answer between commands too.
    pump_.RunPending();
    Observe();
    current_ = nullptr;
    return held;
}

// Later waits and ExpectNothing measure from now, with script time back at zero.
void Player::RestartScriptTime() {
    script_start_ = MessagePump::Clock::now();
    script_time_ = std::chrono::milliseconds(0);
}

// Records a failure; the calling commands still return true, so the script goes on to its next
// command.
void Player::NotAnswering(const Command& c, std::string_view what) {
    // A program that hangs holds every command after it up: the script fails here.
    transcript_.Fail(c, "parlo.exe taking " + std::string(what),
                     "no answer within " + std::to_string(ParloDriver::kPatience.count()) + " ms");
}

// A command on a room that is not open is only noted, never failed.
void Player::NoRoom(const Command& c) {
    transcript_.Note(c, "no " + Kind(c.room) + " room is open");
}

bool Player::Me(const Command& c) {
    world_.SetUserName(c.name);
    return true;
}

// On a thread, the records take effect at Parlo's next start through its system-information
// interface. As a process, Wine's reported version is set for programs started afterwards, and
// failing to set it fails the command.
bool Player::Os(const Command& c) {
    if (parlo_.Way() == ParloWay::Thread) {
        parlo_.System().Set(c.os);
        Print("[os] " + ShowText(Arguments(c)) + " for Parlo from its next start");
        return true;
    }
    const WineVersionChoice choice = ChooseWineVersion(c.os, c.os_named);
    if (choice.name.empty() || !version_.Set(choice.name)) {
        transcript_.Fail(c, "Wine's Windows version set", "it could not be set");
        return false;
    }
    Print("[os] " + choice.name + " for the programs started from now on");
    return true;
}

// Thread-only by its rule, since only the scripted interface can be made to fail.
bool Player::OsFail(const Command&) {
    parlo_.System().Fail();
    Print("[os] the version queries fail for Parlo from its next start");
    return true;
}

bool Player::Room(const Command& c) {
    Print("[room opened] " + Kind(c.room));
    if (!world_.OpenRoom(c.room)) {
        transcript_.Fail(c, "a room window", "none could be made");
        return false;
    }
    return true;
}

bool Player::Leave(const Command& c) {
    if (!world_.CloseRoom(c.room)) NoRoom(c);
    return true;
}

bool Player::FrontRoom(const Command& c) {
    // The room is looked up first, so a missing one is noted rather than brought to the front.
    const RoomWindow* room = world_.FindRoom(c.room);
    if (!room) {
        NoRoom(c);
        return true;
    }
    world_.FrontRoom(c.room);
    // Whether the room really came in front is read back from the system after asking.
    Print("[front] " + Kind(c.room) +
          (ZoneWorld::InFront(room->Top()) ? "" : " (the system kept another window in front)"));
    return true;
}

bool Player::FrontOther(const Command&) {
    world_.FrontOther();
    // Wine 8 ignores the foreground lock that window takes; Parlo on a thread here is held to
    // Windows' rule at its own platform interface instead.
    Print(parlo_.Way() == ParloWay::Thread
              ? "[front] another program's window, holding the front (Windows' foreground lock, "
                "applied to Parlo on zone-sim's thread)"
              : "[front] another program's window");
    return true;
}

bool Player::Notices(const Command& c) {
    world_.SetNotices(c.on);
    return true;
}

bool Player::Say(const Command& c) {
    if (!world_.Say(c.room, c.name, c.text)) NoRoom(c);
    return true;
}

// The room is looked up before anything enters it, so a missing room only gets a note.
bool Player::Enters(const Command& c) {
    if (!world_.FindRoom(c.room)) {
        NoRoom(c);
        return true;
    }
    world_.Enters(c.room, c.name);
    // Printed only while notices are off; with them on, nothing is printed here for the entry.
    if (!world_.NoticesOn())
        Print("[enters] " + Kind(c.room) + " " + ShowText(c.name) + " (no notice)");
    return true;
}

bool Player::Line(const Command& c) {
    if (!world_.ShowLine(c.room, c.text)) NoRoom(c);
    return true;
}

bool Player::Zm(const Command& c) {
    if (!world_.OpenZoneMessage(c.name, c.text)) {
        transcript_.Fail(c, "a ZoneMessage dialog", "none could be made");
        return false;
    }
    return true;
}

bool Player::Dialog(const Command& c) {
    Print("[dialog] " + ShowText(c.name));
    if (!world_.OpenDialog(c.name)) {
        transcript_.Fail(c, "a dialog", "none could be made");
        return false;
    }
    return true;
}

bool Player::DialogClose(const Command& c) {
    if (!world_.CloseDialog()) transcript_.Note(c, "no dialog is open");
    return true;
}

// On the script's own clock: the real time that clicks, typing and checks take does not push the
// lines after a wait back.
// A step that ran later than the script's time by more than a poll moves the clock to its end,
// so the wait keeps its whole length (a cool-down waited out after slow typing is waited out).
bool Player::Wait(const Command& c) {
    // How far the real time has run past the script's time, for example 300 ms when script time is
    // 1000 ms and 1300 ms have passed.
    const auto now = MessagePump::Clock::now();
    const auto late =
        std::chrono::duration_cast<std::chrono::milliseconds>(now - (script_start_ + script_time_));
    // Being late by kLate or less is absorbed: at 1000 ms of script time, a 500 ms wait that
    // starts 20 ms late (supposing that is within kLate) ends at 1500 ms, so it lasts 480 ms. Past
    // kLate, 300 ms late say, script time becomes 1300 and the wait ends at 1800 ms.
    if (late > kLate) {
        Print("[late] " + simtool::ShowText(c.source) + ": the steps before it ended " +
              std::to_string(late.count()) + " ms after the script's time " +
              simtool::FormatTime(script_time_.count()) + "; the script's clock moves on by that");
        script_time_ += late;
    }
    script_time_ += std::chrono::milliseconds(c.number);
    // done never holds, so this runs the windows until the deadline or until the pump ends.
    RunUntil(script_start_ + script_time_, [] { return false; });
    return true;
}

bool Player::Seed(const Command& c) {
    // Thread-only. The number is cast to unsigned 64 bits, so a negative seed wraps around.
    parlo_.Random().Seed(static_cast<std::uint64_t>(c.number));
    return true;
}

bool Player::Random(const Command& c) {
    // The values are queued in the order written, for Parlo's next draws.
    for (double v : c.values) parlo_.Random().Queue(v);
    return true;
}

// ExpectPost and ExpectPostMatch both land here. It waits up to kPostGrace for an unchecked post
// from the room, then leaves the comparison to posts_.CheckNext with the whole command, which also
// fails it when none came.
bool Player::ExpectPost(const Command& c) {
    RunUntil(kPostGrace, [this, &c] { return posts_.HasUnchecked(c.room); });
    return posts_.CheckNext(c, transcript_);
}

// Looks once Parlo has handled everything sent to it so far, a handler under way (pausing
// between its posts) included, and once the script's own time has come, as the simulated
// desktop looks at that time.
bool Player::ExpectNothing(const Command& c) {
    // If Parlo does not answer the Settle, the check fails but still looks at what is left.
    if (parlo_.Running() && !parlo_.Settle()) NotAnswering(c, "the check");
    RunUntil(script_start_ + script_time_, [] { return false; });
    // Leftover posts, message boxes and beeps are reported and cleared; file notes are cleared
    // without being reported.
    std::vector<std::string> left = posts_.TakeUnchecked();
    for (const std::string& m : messages_) left.push_back("message box " + m);
    messages_.clear();
    file_notes_.clear();
    if (beeps_ > 0) left.push_back(std::to_string(beeps_) + (beeps_ == 1 ? " beep" : " beeps"));
    beeps_ = 0;
    // A box left open would hold parlo.exe up for the rest of the run.
    for (HWND box : parlo_.MessageBoxes()) parlo_.PressOk(box);
    return simtool::CheckNothingLeft(c, left, transcript_);
}

bool Player::Help(const Command&) {
    out_ << simtool::HelpText();
    out_.flush();
    return true;
}

// --- Watching parlo.exe ---------------------------------------------------------------------

void Player::RunUntil(std::chrono::milliseconds patience, const std::function<bool()>& done) {
    // Turns the patience into a deadline from now.
    RunUntil(MessagePump::Clock::now() + patience, done);
}

// Runs the pump in slices of at most 50 ms, with Observe after each, so log events, Parlo ending
// and window changes are seen while waiting. done is tested after Observe, so a condition on
// beeps_ or file_notes_ sees events just taken. It returns at once when the pump has ended.
void Player::RunUntil(MessagePump::Clock::time_point deadline, const std::function<bool()>& done) {
    constexpr auto kLook = std::chrono::milliseconds(50);
    while (!pump_.Ended()) {
        const auto now = MessagePump::Clock::now();
        pump_.RunUntil(std::min(deadline, now + kLook), done);
        Observe();
        if (done() || MessagePump::Clock::now() >= deadline) return;
    }
}

void Player::Observe() {
    // An end that Exit did not announce is blamed on the command under way; between commands the
    // flag is only cleared.
    if (parlo_expected_ && !parlo_.Running()) {
        parlo_expected_ = false;
        if (current_) transcript_.Fail(*current_, "Parlo running", parlo_.EndReason());
    }
    // Log kinds not listed here are dropped.
    for (const ParloDriver::LogEvent& e : parlo_.TakeLogEvents()) {
        if (e.kind == "beep") {
            ++beeps_;
            Print("[beep]");
        } else if (e.kind == "message") {
            messages_.push_back(e.details);
            Print("[message box] " + ShowText(e.details));
        } else if (e.kind == "tray") {
            Print("[tray] " + ShowText(e.details));
        } else if (e.kind == "start" || e.kind == "stop") {
            Print("[" + e.kind + "] " + ShowText(e.details));
        } else if (e.kind == "startup") {
            Print("[startup] " + ShowText(e.details));
        } else if (e.kind == "file") {
            file_notes_.push_back(e.details);
            Print("[log] " + ShowText(e.details));
        }
    }
    // A window seen for the first time is entered as hidden, so only a newly made window that is
    // shown gets printed. After that, only changes in visibility are printed.
    for (HWND window : parlo_.SettingsWindows()) {
        const bool shown = IsWindowVisible(window) != 0;
        auto [known, added] = windows_shown_.try_emplace(window, false);
        if (known->second == shown) continue;
        known->second = shown;
        Print((shown ? "[window shown] " : "[window hidden] ") +
              ShowText(ParloDriver::TextOf(window)));
    }
}

// --- The program ----------------------------------------------------------------------------

bool Player::Start(const Command& c) {
    // While Parlo runs, this start is a second instance; only the Running result replaces the
    // windows known and watches for an end.
    const bool second = parlo_.Running();
    if (second) Print("[second instance] starting");
    std::string error;
    switch (parlo_.Start(error)) {
        case ParloDriver::Started::Running:
            windows_shown_.clear();
            parlo_expected_ = true;
            break;
        case ParloDriver::Started::EndedAtOnce:
            Print("[second instance] ended at once");
            break;
        case ParloDriver::Started::SecondRunning:
            Print("[second instance] running (ended by zone-sim)");
            break;
        case ParloDriver::Started::Failed:
            transcript_.Fail(c, "parlo.exe started", error);
            return false;
    }
    return true;
}

bool Player::Menu(const Command& c) {
    if (!parlo_.Running()) {
        transcript_.Note(c, "Parlo is not running");
        return true;
    }
    // A bot at index 2 of MenuOrder takes 3 presses of Down, since the first press selects the top
    // item. Options passes -2, the item above Exit.
    const std::vector<BotId>& order = simtool::MenuOrder();
    const auto at = std::find(order.begin(), order.end(), c.bot);
    // "Options..." is the item above Exit, the last one.
    const int downs = c.options ? -2 : static_cast<int>(at - order.begin()) + 1;
    if (!parlo_.ChooseFromMenu(downs)) {
        transcript_.Fail(c, "the tray menu", "none came up");
        return false;
    }
    return true;
}

bool Player::Exit(const Command& c) {
    if (!parlo_.Running()) {
        transcript_.Note(c, "Parlo is not running");
        return true;
    }
    // Cleared first, so the end that follows is not counted as a failure in Observe.
    parlo_expected_ = false;
    // 0 means one press of Up, which selects Exit, the last item. Parlo must then end within
    // kPatience.
    if (!parlo_.ChooseFromMenu(0) || !parlo_.WaitForEnd()) {
        transcript_.Fail(c, "parlo.exe ended by Exit", "it still runs");
        return false;
    }
    // Takes the log lines Parlo wrote before it ended.
    Observe();
    Print("[program ended]");
    return true;
}

// A closed program or a hidden window is only noted, and nullptr tells the caller to do nothing.
HWND Player::ShownWindow(const Command& c) {
    if (!parlo_.Running()) {
        transcript_.Note(c, "Parlo is not running");
        return nullptr;
    }
    HWND window = c.options ? parlo_.OptionsWindow() : parlo_.SettingsWindow(c.bot);
    if (!window || !IsWindowVisible(window)) {
        transcript_.Note(c, "its window is not shown (open it with menu first)");
        return nullptr;
    }
    return window;
}

// Gives the dialog item of the shown window, noting `missing` when the window has no such id.
HWND Player::Control(const Command& c, int id, std::string_view missing) {
    HWND window = ShownWindow(c);
    if (!window) return nullptr;
    HWND control = GetDlgItem(window, id);
    if (!control) transcript_.Note(c, missing);
    return control;
}

void Player::Click(const Command& c, HWND button) {
    // A null button means a note was already made, so nothing is clicked.
    if (button && !parlo_.Act(button, {{BM_CLICK, 0, 0}})) NotAnswering(c, "the click");
}

bool Player::Option(const Command& c) {
    // The room option's id is its index from OptionIndexOf, counted from kFirstOptionId.
    Click(c, Control(c, win32::kFirstOptionId + OptionIndexOf(c.room),
                     "the window has no room choice"));
    return true;
}

bool Player::Check(const Command& c) {
    // Check boxes are numbered from 0 (kFirstCheckId + number), while text boxes count from 1;
    // Show prints both the same way.
    Click(c, Control(c, win32::kFirstCheckId + static_cast<int>(c.number),
                     "the window has no check box " + std::to_string(c.number)));
    return true;
}

bool Player::Press(const Command& c) {
    Click(c, Control(c, win32::kStartStopId, "the window has no START/STOP button"));
    return true;
}

bool Player::ListButton(const Command& c) {
    // Add, Remove and Clear are the first, second and third list buttons; Show prints them as
    // Command2 to Command4.
    const int index = c.op == Op::Add ? 0 : c.op == Op::Remove ? 1 : 2;
    Click(c, Control(c, win32::kFirstButtonId + index, "the window has no such button"));
    return true;
}

bool Player::Text(const Command& c) {
    // Text boxes count from 1: text box 1 is kFirstTextId.
    HWND box = Control(c, win32::kFirstTextId + static_cast<int>(c.number - 1),
                       "the window has no text box " + std::to_string(c.number));
    if (!box) return true;
    const std::wstring text = win32::Wide(c.text);
    // A control character (a line break, a TAB) cannot be typed into a one-line box: a user
    // pastes text that holds one.
    const auto untypable = [](wchar_t ch) { return ch < 0x20 || ch == 0x7F; };
    if (std::any_of(text.begin(), text.end(), untypable)) {
        if (!parlo_.Paste(box, text)) NotAnswering(c, "the paste");
        return true;
    }
    // Typed, as a user does: the box's limit and its digits-only style apply.
    std::vector<ParloDriver::Message> keys = {{EM_SETSEL, 0, -1}, {WM_CLEAR, 0, 0}};
    for (wchar_t ch : text) keys.push_back({WM_CHAR, ch, 1});
    if (!parlo_.Act(box, keys)) NotAnswering(c, "the typing");
    return true;
}

bool Player::Select(const Command& c) {
    HWND list = Control(c, win32::kListId, "the window has no list");
    if (!list) return true;
    DWORD_PTR rows = 0;
    // If the count cannot be read within 2000 ms, rows stays 0 and every row is refused.
    SendMessageTimeoutW(list, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &rows);
    if (c.number >= static_cast<std::int64_t>(rows)) {
        transcript_.Note(c, "the list has no row " + std::to_string(c.number));
        return true;
    }
    // Setting the selection sends no notification; a click would, so it is sent too.
    if (!parlo_.Act(list, {{LB_SETCURSEL, static_cast<WPARAM>(c.number), 0}}) ||
        !parlo_.Act(GetParent(list), {{WM_COMMAND, MAKEWPARAM(win32::kListId, LBN_SELCHANGE),
                                       reinterpret_cast<LPARAM>(list)}}))
        NotAnswering(c, "the selection");
    return true;
}

bool Player::Close(const Command& c) {
    if (HWND window = ShownWindow(c)) {
        // The same system command as the close box, so Parlo's own close handling runs.
        if (!parlo_.Act(window, {{WM_SYSCOMMAND, SC_CLOSE, 0}})) NotAnswering(c, "the close box");
    }
    return true;
}

bool Player::Show(const Command& c) {
    const std::string tag =
        "[window " + std::string(c.options ? "Options" : simtool::BotMenuCaption(c.bot)) + "] ";
    // Settles first, so the window shows what Parlo has made of every earlier action.
    parlo_.Settle();
    HWND window = !parlo_.Running() ? nullptr
                  : c.options       ? parlo_.OptionsWindow()
                                    : parlo_.SettingsWindow(c.bot);
    if (!window) {
        Print(tag + "not loaded");
        return true;
    }
    const auto text = [](HWND control) { return Quoted(ParloDriver::TextOf(control)); };
    const auto enabled = [](HWND control) { return IsWindowEnabled(control) ? "" : " (disabled)"; };
    HWND start_stop = GetDlgItem(window, win32::kStartStopId);
    Print(tag + (IsWindowVisible(window) ? "shown" : "hidden") + ", caption " + text(window) +
          ", Command1 " + text(start_stop) + enabled(start_stop));
    // When the first room option exists, four are printed, with their ticks.
    if (GetDlgItem(window, win32::kFirstOptionId)) {
        std::string line = "options:";
        for (int i = 0; i < 4; ++i) {
            HWND option = GetDlgItem(window, win32::kFirstOptionId + i);
            line += Ticked(option) ? " (x) " : " ( ) ";
            line += ParloDriver::TextOf(option) + enabled(option);
        }
        Print(tag + ShowText(line));
    }
    // Check box ids are probed from 0 to 9, and only those that exist are printed.
    for (int i = 0; i < 10; ++i) {
        if (HWND box = GetDlgItem(window, win32::kFirstCheckId + i)) {
            Print(tag + "Check1(" + std::to_string(i) + ") " + (Ticked(box) ? "[x] " : "[ ] ") +
                  text(box) + enabled(box));
        }
    }
    for (int i = 0; i < 10; ++i) {
        HWND box = GetDlgItem(window, win32::kFirstTextId + i);
        if (!box) continue;
        std::string line = "Text" + std::to_string(i + 1) + " " + text(box);
        DWORD_PTR limit = 0;
        SendMessageTimeoutW(box, EM_GETLIMITTEXT, 0, 0, SMTO_ABORTIFHUNG, 2000, &limit);
        // A limit of 0, or of 30000 or more, is not printed.
        if (limit > 0 && limit < 30000) line += ", at most " + std::to_string(limit);
        // ES_NUMBER is the digits-only style that typing in Text respects.
        if (GetWindowLongW(box, GWL_STYLE) & ES_NUMBER) line += ", digits only";
        Print(tag + line + enabled(box));
    }
    for (int i = 0; i < 3; ++i) {
        if (HWND button = GetDlgItem(window, win32::kFirstButtonId + i))
            Print(tag + "Command" + std::to_string(i + 2) + " " + text(button) + enabled(button));
    }
    if (HWND list = GetDlgItem(window, win32::kListId)) {
        DWORD_PTR rows = 0;
        DWORD_PTR selected = 0;
        SendMessageTimeoutW(list, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &rows);
        SendMessageTimeoutW(list, LB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 2000, &selected);
        std::string line = "List1: " + std::to_string(rows) + (rows == 1 ? " row" : " rows");
        // LB_ERR (-1) and a failed read both fail this test, so no row is shown as selected.
        if (static_cast<LRESULT>(selected) >= 0 && selected < rows)
            line += ", row " + std::to_string(selected) + " selected";
        Print(tag + line + enabled(list));
        for (DWORD_PTR i = 0; i < rows; ++i) {
            DWORD_PTR length = 0;
            SendMessageTimeoutW(list, LB_GETTEXTLEN, i, 0, SMTO_ABORTIFHUNG, 2000, &length);
            // One unit more than the length leaves room for the terminator that LB_GETTEXT writes.
            std::wstring row(length + 1, L'\0');
            DWORD_PTR copied = 0;
            SendMessageTimeoutW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(row.data()),
                                SMTO_ABORTIFHUNG, 2000, &copied);
            // Trims to what was copied, but never past the reported length, so a failed read
            // prints an empty row.
            row.resize(std::min<std::size_t>(copied, length));
            Print(tag + "  " + std::to_string(i) + ": " + Quoted(win32::Utf8(row)));
        }
    }
    return true;
}

// --- Checks of the program ----------------------------------------------------------------------

bool Player::ExpectMessage(const Command& c) {
    const std::string expected = "message box " + Quoted(c.name) + " | " + Quoted(c.text);
    // The box is closed before the comparison, so a mismatch does not leave it holding Parlo up.
    const std::optional<ParloDriver::Box> box = parlo_.WaitForMessageBox(kPostGrace);
    if (!box) {
        transcript_.Fail(c, expected, "no message box");
        return false;
    }
    parlo_.PressOk(box->window);
    Observe();
    // The box's log line is taken as checked, so ExpectNothing does not report it again.
    if (!messages_.empty()) messages_.pop_front();
    if (box->title != c.name || box->text != c.text) {
        transcript_.Fail(c, expected,
                         "message box " + Quoted(box->title) + " | " + Quoted(box->text));
        return false;
    }
    return true;
}

bool Player::ExpectLog(const Command& c) {
    // Waits up to kPostGrace for a file note, then leaves the check of the next one to simtool.
    RunUntil(kPostGrace, [this] { return !file_notes_.empty(); });
    return simtool::CheckNextFileNote(c, file_notes_, transcript_);
}

bool Player::ExpectBeep(const Command& c) {
    // Each beep satisfies one ExpectBeep: the count drops by one.
    RunUntil(kPostGrace, [this] { return beeps_ > 0; });
    if (beeps_ == 0) {
        transcript_.Fail(c, "a beep", "no beep");
        return false;
    }
    --beeps_;
    return true;
}

bool Player::ExpectRunningOrStopped(const Command& c) {
    parlo_.Settle();
    HWND window = parlo_.Running() ? parlo_.SettingsWindow(c.bot) : nullptr;
    const std::string caption =
        window ? ParloDriver::TextOf(GetDlgItem(window, win32::kStartStopId)) : "";
    // A window whose button reads anything but kStart, STOP or empty, counts as running; with no
    // window (Parlo stopped, or the bot's window never made) the bot counts as stopped.
    const bool running = window && caption != SettingsWindow::kStart;
    const bool want = c.op == Op::ExpectRunning;
    if (running == want) return true;
    const std::string name(simtool::BotMenuCaption(c.bot));
    transcript_.Fail(c, name + (want ? " running (STOP)" : " stopped (START)"),
                     window ? caption : "no window");
    return false;
}

// The real check box, numbered as `check` clicks it, shown or hidden: a settings window is made
// when first shown, so a bot's that never was has no boxes to read.
bool Player::ExpectCheckBox(const Command& c) {
    // Settles first, so a click posted earlier has been handled before the tick is read.
    parlo_.Settle();
    HWND window = !parlo_.Running() ? nullptr
                  : c.options       ? parlo_.OptionsWindow()
                                    : parlo_.SettingsWindow(c.bot);
    HWND box =
        window ? GetDlgItem(window, win32::kFirstCheckId + static_cast<int>(c.number)) : nullptr;
    const simtool::BoxState state = !window       ? simtool::BoxState::NoWindow
                                    : !box        ? simtool::BoxState::NoBox
                                    : Ticked(box) ? simtool::BoxState::Ticked
                                                  : simtool::BoxState::NotTicked;
    return simtool::CheckBoxState(c, state, transcript_);
}

bool Player::ExpectFile(const Command& c) {
    parlo_.Settle();
    const std::string expected = "file " + Quoted(c.name) + " holding " + Quoted(c.text);
    std::optional<std::string> content;
    // Only a bare file name is read, and only from Parlo's folder. It is read in binary and must
    // match the text byte for byte; a missing folder or file fails as "no such file".
    if (IsBareFileName(c.name) && !parlo_.Folder().empty()) {
        std::ifstream in(parlo_.Folder() / win32::Wide(c.name), std::ios::binary);
        if (in)
            content.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!content) {
        transcript_.Fail(c, expected, "no such file");
        return false;
    }
    if (*content != c.text) {
        transcript_.Fail(c, expected, Quoted(*content));
        return false;
    }
    return true;
}

}  // namespace parlo::zonesim
