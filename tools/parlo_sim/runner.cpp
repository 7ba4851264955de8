/*
 * Runs parsed scenario commands against one simulated world and prints what happens to the
 * transcript. Execute wraps Perform, which sends each command to the simulated Zone client,
 * desktop, timers or shell, or to the running Program's window models, and then brings the desktop
 * views in line with those models. The constructor routes the world's callbacks into the
 * transcript and into queues of unchecked events: posts_, messages_, beeps_ and file_notes_. The
 * expect commands in Check consume those queues in order. Files go to a directory store wrapped by
 * a fault-injecting store, and a temporary directory the runner made itself is removed in the
 * destructor.
 */
#include "runner.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <sstream>
#include <system_error>

#include "app/startup.h"
#include "text/characters.h"

namespace parlo::simtool {
namespace {

// Window classes of the views the runner creates on the simulated desktop: one main view, one view
// per bot window and for the Options window, and one window that stands for another program.
constexpr std::string_view kMainClass = "ParloMain";
constexpr std::string_view kSettingsClass = "ParloSettings";
constexpr std::string_view kOtherClass = "OtherProgramWindow";

// Copies the name into a std::string so that callers can join it with operator+.
std::string Kind(RoomKind kind) {
    return std::string(RoomKindName(kind));
}

// Returns an empty path on any failure: no temp directory, a filesystem error, or 100 names that
// all exist already. The constructor treats an empty path as having no directory.
std::filesystem::path MakeTempDirectory() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return {};
    // A fresh name, made only by this call: create_directory fails when the name exists.
    std::random_device entropy;
    // create_directory returns false without setting ec when the name is taken, so the loop tries
    // a new random name. A real error sets ec and ends the search at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        // Eight hex digits of a 32-bit random value give names such as "parlo-sim-0a1b2c3d", 18
        // characters, which fit in the 32-byte buffer with the terminator.
        std::snprintf(name, sizeof name, "parlo-sim-%08x", static_cast<unsigned>(entropy()));
        std::filesystem::path dir = base / name;
        if (std::filesystem::create_directory(dir, ec)) return dir;
        if (ec) return {};
    }
    return {};
}

}  // namespace

// Members are built in header order, so world_ exists before transcript_. The transcript stamps
// its lines with the world's virtual time, read through world_ each time it prints.
Runner::Runner(std::ostream& out, std::optional<std::filesystem::path> directory,
               BotFactory make_bots)
    : out_(out),
      make_bots_(std::move(make_bots)),
      world_(std::make_unique<sim::SimWorld>()),
      transcript_(out, [this] { return world_->timers.NowMs(); }) {
    // A directory given by the caller is used as it is and is never removed. Only a directory this
    // runner made sets own_directory_.
    if (directory) {
        directory_ = *directory;
    } else {
        directory_ = MakeTempDirectory();
        own_directory_ = !directory_.empty();
    }
    // With no directory, files_ and faulty_files_ stay null. MakePlatform then hands the program
    // the world's own faulty_files, and ExpectFile reads world_->files.
    if (!directory_.empty()) {
        files_ = std::make_unique<DirectoryFileStore>(directory_);
        // The program writes through this wrapper, so the world's fault settings can make its file
        // operations fail. The wrapper leaves files_ itself untouched.
        faulty_files_ = std::make_unique<sim::FaultyFileStore>(*files_, world_->faults);
    }

    sim::SimWorld& w = *world_;
    // Every line shown in a room first moves all posts the client recorded since the last line
    // into posts_. Expect post checks can then find them in the order they were sent.
    w.zone.on_line = [this](RoomKind kind, const std::string& line) {
        // A line of our own is a post of the program; the client records it as it sends.
        for (auto& post : world_->zone.TakePosts()) posts_.Record(post.kind, std::move(post.text));
        Print(Kind(kind) + " " + ShowText(line));
    };
    w.zone.on_zone_message_opened = [this](const sim::SimZoneClient::ZoneMessage& m) {
        Print("[zone message] from " + ShowText(m.sender) + ": " + ShowText(m.text));
    };
    w.zone.on_zone_message_closed = [this](WindowHandle) { Print("[zone message closed]"); };
    w.zone.on_reply = [this](const sim::SimZoneClient::Reply& r) {
        Print("[zone message reply] to " + ShowText(r.to) + ": " + ShowText(r.text));
    };
    // Message boxes are queued in the order they appear. ExpectMessage takes them from the front,
    // and ExpectNothing reports whatever is left.
    w.shell.on_message = [this](const sim::SimShell::Message& m) {
        messages_.push_back(m);
        Print("[message box] " + ShowText(m.title) + " | " + ShowText(m.text));
    };
    // Beeps are only counted. Each ExpectBeep uses up one, and ExpectNothing reports the rest and
    // resets the count.
    w.shell.on_beep = [this] {
        ++beeps_;
        Print("[beep]");
    };
    w.shell.on_tray = [this](bool shown) {
        Print(shown ? "[tray icon] " + ShowText(world_->shell.tray_tip) : "[tray icon removed]");
    };
}

// Detaches the runner as the program's observer before destroying the program. Errors from
// remove_all go into ec, so destruction never throws.
Runner::~Runner() {
    // Only a directory this runner created is removed.
    if (program_) program_->SetObserver(nullptr);
    program_.reset();
    if (own_directory_) {
        std::error_code ec;
        std::filesystem::remove_all(directory_, ec);
    }
}

// The simulated desktop is passed twice, once for each of two Platform slots. File access goes
// through the fault wrapper over the directory store when one exists, and otherwise through the
// world's own faulty store.
Platform Runner::MakePlatform() {
    sim::SimWorld& w = *world_;
    FileStore& files = faulty_files_ ? static_cast<FileStore&>(*faulty_files_) : w.faulty_files;
    return Platform{w.desktop, w.desktop, w.timers, w.random, w.shell, files, w.system};
}

// Keeps the formatted note for ExpectLog, which consumes notes in order, and also prints it.
void Runner::OnFileNote(std::string_view file, int line, std::string_view note) {
    file_notes_.push_back(FormatFileNote(file, line, note));
    Print("[log] " + ShowText(file_notes_.back()));
}

void Runner::OnPacing(std::string_view note) {
    Print("[pacing] " + ShowText(note));
}

void Runner::Print(std::string_view text) {
    transcript_.Print(text);
}

void Runner::Note(const Command& c, std::string_view why) {
    transcript_.Note(c, why);
}

void Runner::Fail(const Command& c, const std::string& expected, const std::string& actual) {
    transcript_.Fail(c, expected, actual);
}

// Clears both the runner's message queue and the shell's own record. Beeps and file notes are
// dropped without being returned, so a long run does not accumulate them.
Runner::Unchecked Runner::TakeUnchecked() {
    Unchecked taken;
    posts_.TakeEach([&](RoomKind kind, std::string text) {
        taken.posts.push_back({kind, std::move(text)});
    });
    taken.messages.assign(messages_.begin(), messages_.end());
    messages_.clear();
    world_->shell.messages.clear();
    taken.replies = world_->zone.TakeReplies();
    beeps_ = 0;
    file_notes_.clear();
    return taken;
}

// --- Views of the program's windows ---------------------------------------------------------

void Runner::Bind() {
    // Each bot window's on_change updates that bot's view. The lambda holds a raw Bot pointer,
    // which stays valid while program_ owns that bot, and StartProgram binds each new program
    // again.
    for (const auto& bot : program_->Bots()) {
        Bot* b = bot.get();
        b->Window().on_change = [this, b] { SyncWindow(*b); };
    }
    // The Options window has no Bot, so its fields are passed to the general SyncWindow directly,
    // through a reference into the program's model.
    program_->Main().on_change = [this] { SyncMainWindow(); };
    OptionsWindow& options = program_->OptionsWindowModel();
    options.on_change = [this, &options] {
        SyncWindow(options.handle, options.loaded, options.visible, options.caption);
    };
}

void Runner::SyncWindow(Bot& bot) {
    SettingsWindow& w = bot.Window();
    SyncWindow(w.handle, w.loaded, w.visible, w.caption);
}

// handle is taken by reference, so the model's handle field follows its view. Example: a model
// that is loaded and visible with handle 0 gets a new hidden window, which then differs from
// visible and is shown with one "[window shown]" line.
void Runner::SyncWindow(WindowHandle& handle, bool loaded, bool visible, const std::string& title) {
    sim::SimDesktop& d = world_->desktop;
    const std::string caption = ShowText(title);
    // A view is remade when it is missing or was destroyed behind the model's back. It starts
    // hidden so that the visibility step below prints the change.
    if (loaded && (handle == 0 || !d.Exists(handle))) {
        handle = d.CreateTopLevel(std::string(kSettingsClass), title);
        d.SetVisible(handle, false);
    }
    if (handle == 0) return;
    // An unloaded model destroys its view. A close line is printed only if the view was visible,
    // so closing a hidden window prints nothing.
    if (!loaded) {
        const bool was_visible = d.IsVisible(handle);
        d.Destroy(handle);
        handle = 0;
        if (was_visible) Print("[window closed] " + caption);
        return;
    }
    // Prints only on a change, so repeated syncs after every command add no lines.
    if (visible != d.IsVisible(handle)) {
        d.SetVisible(handle, visible);
        Print((visible ? "[window shown] " : "[window hidden] ") + caption);
    }
}

void Runner::SyncMainWindow() {
    // Does nothing before the first Start or after ExitProgram, which sets main_window_ to 0.
    if (!program_ || main_window_ == 0) return;
    sim::SimDesktop& d = world_->desktop;
    const bool visible = program_->Main().visible;
    if (visible != d.IsVisible(main_window_)) {
        d.SetVisible(main_window_, visible);
        Print(visible ? "[main window shown]" : "[main window hidden]");
    }
}

// --- The program ----------------------------------------------------------------------------

void Runner::StartProgram() {
    // A second Start while one program runs builds a temporary Program on the same platform. It is
    // not observed or bound, and it is destroyed at the end of this block, so only whether it
    // ended at once is reported.
    if (ProgramRunning()) {
        Print("[second instance] starting");
        Program second(MakePlatform(), make_bots_);
        second.Start();
        Print(second.Ended() ? "[second instance] ended at once" : "[second instance] running");
        return;
    }
    sim::SimDesktop& d = world_->desktop;
    // The old program is destroyed before its main view and before the new program is built.
    program_.reset();
    if (main_window_ != 0) d.Destroy(main_window_);
    program_ = std::make_unique<Program>(MakePlatform(), make_bots_);
    program_->SetObserver(this);
    // The main view exists, hidden, before Start. Bind also comes before Start, so changes the
    // models make while starting already reach their views.
    main_window_ = d.CreateTopLevel(std::string(kMainClass), std::string(MainWindow::kCaption));
    d.SetVisible(main_window_, false);
    Bind();
    program_->Start();
    // From now on the system sees an instance running.
    world_->shell.another_instance = program_->Running();
    if (program_->Ended()) Print("[program ended]");
}

// Without a running program, only a note is printed.
void Runner::ExitProgram(const Command& c) {
    if (!ProgramRunning()) {
        Note(c, "Parlo is not running");
        return;
    }
    // A right-button press on the tray comes before Exit, the same order Menu uses before
    // MenuCommand.
    program_->TrayMouse(kTrayRightButtonDown);
    program_->Exit();
    // program_ is kept after Exit. ProgramRunning then depends on program_->Running(), and
    // Perform's final sync is skipped once the program has ended.
    world_->desktop.Destroy(main_window_);
    main_window_ = 0;
    world_->shell.another_instance = false;
    Print("[program ended]");
}

SettingsWindow* Runner::ShownWindow(const Command& c) {
    if (!ProgramRunning()) {
        Note(c, "Parlo is not running");
        return nullptr;
    }
    // Each refusal explains itself in a note, so a script continues past a click that a user could
    // not make.
    Bot* bot = program_->FindBot(c.bot);
    if (!bot) {
        Note(c, "the program has no such bot");
        return nullptr;
    }
    SettingsWindow& w = bot->Window();
    if (!w.loaded || !w.visible) {
        Note(c, "its window is not shown (open it with menu first)");
        return nullptr;
    }
    return &w;
}

// Reports false when there is no program, no such bot, or no loaded window. ExpectRunning
// therefore fails in those cases, while ExpectStopped passes.
bool Runner::ShowsStop(BotId id) {
    if (!program_) return false;
    Bot* bot = program_->FindBot(id);
    return bot && bot->Window().loaded && bot->Window().ShowsStop();
}

// Prints the model whether its window is shown or hidden, one line per control, each tagged with
// the bot's menu caption.
void Runner::Show(const Command& c) {
    const std::string tag = "[window " + std::string(BotMenuCaption(c.bot)) + "] ";
    Bot* bot = program_ ? program_->FindBot(c.bot) : nullptr;
    if (!bot || !bot->Window().loaded) {
        Print(tag + "not loaded");
        return;
    }
    const SettingsWindow& w = bot->Window();
    const auto enabled = [](bool on) { return on ? "" : " (disabled)"; };
    Print(tag + (w.visible ? "shown" : "hidden") + ", caption " + Quoted(w.caption) +
          ", Command1 " + Quoted(w.command1.caption) + enabled(w.command1.enabled));
    if (w.has_room_options) {
        std::string line = "options:";
        // Four room options, with "(x)" at the index equal to selected_option and "( )" elsewhere.
        for (int i = 0; i < 4; ++i) {
            const auto ui = static_cast<std::size_t>(i);
            line += i == w.selected_option ? " (x) " : " ( ) ";
            line += SettingsWindow::kOptionCaptions[ui];
            line += enabled(w.option_enabled[ui]);
        }
        Print(tag + line);
    }
    // Check boxes are listed from 0 as Check1(i), the same numbers the check command uses.
    for (std::size_t i = 0; i < w.checks.size(); ++i) {
        const CheckBox& box = w.checks[i];
        Print(tag + "Check1(" + std::to_string(i) + ") " + (box.ticked ? "[x] " : "[ ] ") +
              Quoted(box.caption) + enabled(box.enabled));
    }
    const auto text_box = [&](const char* name, const std::optional<TextBox>& box) {
        if (!box) return;
        std::string line = std::string(name) + " ";
        if (!box->label.empty()) line += Quoted(box->label) + " ";
        line += Quoted(box->text);
        if (box->max_length > 0) line += ", at most " + std::to_string(box->max_length);
        if (box->digits_only) line += ", digits only";
        Print(tag + line + enabled(box->enabled));
    };
    text_box("Text1", w.text1);
    text_box("Text2", w.text2);
    // Extra buttons are numbered from Command2, because Command1 is printed on the first line.
    // Add, remove and clear press buttons 0, 1 and 2.
    for (std::size_t i = 0; i < w.buttons.size(); ++i) {
        Print(tag + "Command" + std::to_string(i + 2) + " " + Quoted(w.buttons[i].caption) +
              enabled(w.buttons[i].enabled));
    }
    if (w.list1) {
        std::string line = "List1 " + Quoted(w.list1->heading) + ": " +
                           std::to_string(w.list1->rows.size()) +
                           (w.list1->rows.size() == 1 ? " row" : " rows");
        // A negative selected value means no row is selected, and no row is named.
        if (w.list1->selected >= 0)
            line += ", row " + std::to_string(w.list1->selected) + " selected";
        Print(tag + line + enabled(w.list1->enabled));
        for (std::size_t i = 0; i < w.list1->rows.size(); ++i) {
            Print(tag + "  " + std::to_string(i) + ": " + Quoted(w.list1->rows[i]));
        }
    }
}

// --- Checks ---------------------------------------------------------------------------------

// Read from the window's model, shown or hidden, as long as the window is made.
BoxState Runner::BoxOf(const Command& c) {
    // c.options chooses the Options window, and otherwise the bot given in the command.
    if (!program_) return BoxState::NoWindow;
    const Bot* bot = c.options ? nullptr : program_->FindBot(c.bot);
    const bool loaded =
        c.options ? program_->OptionsWindowModel().loaded : bot && bot->Window().loaded;
    if (!loaded) return BoxState::NoWindow;
    const std::vector<CheckBox>& checks =
        c.options ? program_->OptionsWindowModel().checks : bot->Window().checks;
    // A negative number turns into a huge size_t and so reports NoBox, just like a number past the
    // last box.
    if (static_cast<std::size_t>(c.number) >= checks.size()) return BoxState::NoBox;
    return checks[static_cast<std::size_t>(c.number)].ticked ? BoxState::Ticked
                                                             : BoxState::NotTicked;
}

void Runner::Check(const Command& c) {
    switch (c.op) {
        case Op::ExpectPost:
        case Op::ExpectPostMatch:
            posts_.CheckNext(c, transcript_);
            return;
        // The front box is removed even when it does not match, so one wrong box does not shift
        // later checks.
        case Op::ExpectMessage: {
            const std::string expected = "message box " + Quoted(c.name) + " | " + Quoted(c.text);
            if (messages_.empty()) {
                Fail(c, expected, "no message box");
                return;
            }
            const sim::SimShell::Message m = messages_.front();
            messages_.pop_front();
            if (m.title != c.name || m.text != c.text) {
                Fail(c, expected, "message box " + Quoted(m.title) + " | " + Quoted(m.text));
            }
            return;
        }
        case Op::ExpectBeep:
            if (beeps_ == 0) {
                Fail(c, "a beep", "no beep");
            } else {
                --beeps_;
            }
            return;
        // Gathers every unchecked post, message box and beep into one list and clears them. A
        // second ExpectNothing right after therefore finds nothing. File notes are not part of it.
        case Op::ExpectNothing: {
            std::vector<std::string> left = posts_.TakeUnchecked();
            for (const auto& m : messages_) {
                left.push_back("message box " + Quoted(m.title) + " | " + Quoted(m.text));
            }
            messages_.clear();
            if (beeps_ > 0)
                left.push_back(std::to_string(beeps_) + (beeps_ == 1 ? " beep" : " beeps"));
            beeps_ = 0;
            CheckNothingLeft(c, left, transcript_);
            return;
        }
        case Op::ExpectRunning:
        case Op::ExpectStopped: {
            // A bot counts as running when its window's Command1 shows Stop.
            const bool running = ShowsStop(c.bot);
            const bool want = c.op == Op::ExpectRunning;
            if (running != want) {
                const std::string name(BotMenuCaption(c.bot));
                Fail(c, name + (want ? " running (STOP)" : " stopped (START)"),
                     running ? "STOP" : "START");
            }
            return;
        }
        case Op::ExpectChecked:
        case Op::ExpectUnchecked:
            CheckBoxState(c, BoxOf(c), transcript_);
            return;
        case Op::ExpectFile: {
            const std::string expected = "file " + Quoted(c.name) + " holding " + Quoted(c.text);
            // Reads the directory store directly, not through the fault wrapper, so injected
            // faults never change what a check sees.
            FileStore& files = files_ ? static_cast<FileStore&>(*files_) : world_->files;
            const std::optional<std::string> content = files.Read(c.name);
            if (!content) {
                Fail(c, expected, "no such file");
            } else if (*content != c.text) {
                Fail(c, expected, Quoted(*content));
            }
            return;
        }
        case Op::ExpectLog:
            CheckNextFileNote(c, file_notes_, transcript_);
            return;
        // Commands that are not checks are ignored here.
        default:
            return;
    }
}

// --- Commands -------------------------------------------------------------------------------

void Runner::Execute(const Command& c) {
    // Only std::exception is caught. The failure is recorded against the command, and later
    // commands still run.
    try {
        Perform(c);
    } catch (const std::exception& e) {
        // A fault of the program must not end the run; it counts as a failed check.
        transcript_.FailWithError(c, e);
    }
}

void Runner::Perform(const Command& c) {
    // Every command on the Options window goes to runner_options.cpp, which returns before the
    // view sync at the end.
    if (c.options) return PerformOnOptions(c);
    sim::SimWorld& w = *world_;
    switch (c.op) {
        case Op::Me:
            w.zone.SetUserName(c.name);
            break;
        case Op::Os:
            // A new system record also clears both failure switches, so an earlier os-fail does
            // not carry over.
            w.system.record = c.os;
            w.system.fail = false;
            w.system.fail_extended = false;
            break;
        case Op::OsFail:
            w.system.fail = true;
            break;
        case Op::Room:
            Print("[room opened] " + Kind(c.room));
            w.zone.OpenRoom(c.room);
            break;
        case Op::Leave:
            if (w.zone.CloseRoom(c.room)) {
                Print("[room closed] " + Kind(c.room));
            } else {
                Note(c, "no " + Kind(c.room) + " room is open");
            }
            break;
        case Op::FrontRoom:
            if (const auto* room = w.zone.FindRoom(c.room)) {
                w.desktop.Activate(room->top);
                Print("[front] " + Kind(c.room));
            } else {
                Note(c, "no " + Kind(c.room) + " room is open");
            }
            break;
        case Op::FrontOther:
            if (!w.desktop.Exists(other_program_)) {
                other_program_ =
                    w.desktop.CreateTopLevel(std::string(kOtherClass), "Another program");
                w.desktop.SetHoldsForegroundLock(other_program_, true);
            }
            w.desktop.Activate(other_program_);
            Print("[front] another program's window");
            break;
        case Op::Notices:
            notices_ = c.on;
            w.zone.SetNotices(c.on);
            break;
        case Op::Say:
            if (!w.zone.Say(c.room, c.name, c.text))
                Note(c, "no " + Kind(c.room) + " room is open");
            break;
        case Op::Enters:
            if (!w.zone.FindRoom(c.room)) {
                Note(c, "no " + Kind(c.room) + " room is open");
            } else {
                w.zone.Enters(c.room, c.name);
                // While notices are off, an entering user is still printed, marked as having no
                // notice.
                if (!notices_)
                    Print("[enters] " + Kind(c.room) + " " + ShowText(c.name) + " (no notice)");
            }
            break;
        case Op::Line:
            if (!w.zone.ShowLine(c.room, c.text)) Note(c, "no " + Kind(c.room) + " room is open");
            break;
        case Op::Zm:
            w.zone.OpenZoneMessage(c.name, c.text);
            break;
        case Op::Dialog: {
            const WindowHandle dialog = w.desktop.CreateTopLevel("#32770", c.name);
            w.desktop.Activate(dialog);
            dialogs_.push_back(dialog);
            Print("[dialog] " + ShowText(c.name));
            break;
        }
        case Op::DialogClose: {
            while (!dialogs_.empty() && !w.desktop.Exists(dialogs_.back())) dialogs_.pop_back();
            if (dialogs_.empty()) {
                Note(c, "no dialog is open");
                break;
            }
            const std::string title = w.desktop.TitleOf(dialogs_.back());
            w.desktop.Destroy(dialogs_.back());
            dialogs_.pop_back();
            Print("[dialog closed] " + ShowText(title));
            break;
        }
        case Op::Start:
            StartProgram();
            break;
        case Op::Exit:
            ExitProgram(c);
            break;
        case Op::Menu:
            if (!ProgramRunning()) {
                Note(c, "Parlo is not running");
                break;
            }
            // Opens the tray menu with a right-button press before choosing the bot's item.
            program_->TrayMouse(kTrayRightButtonDown);
            program_->MenuCommand(c.bot);
            break;
        case Op::Option:
            if (SettingsWindow* win = ShownWindow(c)) {
                if (!win->has_room_options) {
                    Note(c, "the window has no room choice");
                } else {
                    program_->SelectOption(c.bot, OptionIndexOf(c.room));
                }
            }
            break;
        case Op::Check:
            if (SettingsWindow* win = ShownWindow(c)) {
                if (static_cast<std::size_t>(c.number) >= win->checks.size()) {
                    Note(c, "the window has no check box " + std::to_string(c.number));
                } else {
                    program_->ClickCheck(c.bot, static_cast<int>(c.number));
                }
            }
            break;
        case Op::Text:
            if (SettingsWindow* win = ShownWindow(c)) {
                // Text boxes are numbered from 1 in the script and from 0 in TypeText, so text 2
                // types into index 1.
                const std::optional<TextBox>& box = c.number == 1 ? win->text1 : win->text2;
                if (c.number > 2 || !box) {
                    Note(c, "the window has no text box " + std::to_string(c.number));
                } else {
                    program_->TypeText(c.bot, static_cast<int>(c.number - 1), c.text);
                }
            }
            break;
        case Op::Press:
            if (ShownWindow(c)) program_->PressCommand1(c.bot);
            break;
        case Op::Add:
        case Op::Remove:
        case Op::Clear:
            if (SettingsWindow* win = ShownWindow(c)) {
                // Add, Remove and Clear map to buttons 0, 1 and 2 of the bot window.
                const int index = c.op == Op::Add ? 0 : c.op == Op::Remove ? 1 : 2;
                if (static_cast<std::size_t>(index) >= win->buttons.size()) {
                    Note(c, "the window has no such button");
                } else {
                    program_->PressButton(c.bot, index);
                }
            }
            break;
        case Op::Select:
            if (SettingsWindow* win = ShownWindow(c)) {
                if (!win->list1 || c.number >= static_cast<std::int64_t>(win->list1->rows.size())) {
                    Note(c, "the list has no row " + std::to_string(c.number));
                } else {
                    program_->SelectRow(c.bot, static_cast<int>(c.number));
                }
            }
            break;
        case Op::Close:
            if (ShownWindow(c)) program_->CloseWindow(c.bot);
            break;
        case Op::Show:
            Show(c);
            break;
        case Op::Wait:
            // Advances virtual time by the command's number, running any timers that fall due.
            w.timers.RunFor(c.number);
            break;
        case Op::Seed:
            w.random.Seed(static_cast<std::uint64_t>(c.number));
            break;
        case Op::Random:
            // Queued values are handed out by the simulated random source.
            for (double v : c.values) w.random.Queue(v);
            break;
        case Op::Faults: {
            // The fault source is reseeded only when the command asks for it, and the first value
            // is the rate. Example: a rate of 0.1 prints "[faults on] rate 0.1". A rate of 0
            // prints a summary only if faults were on before.
            if (c.on) w.faults.Seed(static_cast<std::uint64_t>(c.number));
            const double rate = c.values.front();
            if (rate > 0) {
                std::ostringstream shown;
                shown << rate;
                Print("[faults on] rate " + shown.str());
            } else if (w.faults.Rate() > 0) {
                Print("[faults off] failed so far: " + w.faults.Summary());
            }
            w.faults.SetRate(rate);
            break;
        }
        case Op::ExpectPost:
        case Op::ExpectPostMatch:
        case Op::ExpectMessage:
        case Op::ExpectBeep:
        case Op::ExpectNothing:
        case Op::ExpectRunning:
        case Op::ExpectStopped:
        case Op::ExpectChecked:
        case Op::ExpectUnchecked:
        case Op::ExpectFile:
        case Op::ExpectLog:
            Check(c);
            break;
        case Op::Help:
            out_ << HelpText();
            break;
    }
    // Views follow the models, whatever path changed them.
    if (program_ && !program_->Ended()) {
        for (const auto& bot : program_->Bots()) SyncWindow(*bot);
        SyncMainWindow();
    }
}

}  // namespace parlo::simtool
