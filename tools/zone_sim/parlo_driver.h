// parlo.exe driven as a user drives it: started in a folder of its own (as a process, or as the
// same program on a thread of zone-sim), its tray menu chosen with the keyboard, its settings
// windows clicked and typed into with posted messages, as input arrives, its message boxes read
// and closed with OK. Each action waits until parlo.exe has handled it, or until it shows a new
// message box, which holds it until OK is pressed; zone-sim's windows keep answering meanwhile,
// since parlo.exe types into them. Its event log (--log) tells the beeps, message boxes, tray
// events and notes on files.
#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/bot_id.h"
#include "message_pump.h"
#include "scripted_random.h"
#include "scripted_system.h"

namespace parlo::zonesim {

// The folder of the running program, where parlo.exe is looked for.
std::filesystem::path ProgramFolder();
// A command-line argument in double quotes, as a path with blanks needs.
std::wstring Quote(const std::wstring& argument);

// How Parlo runs: as parlo.exe, a process of its own, as a user starts it; or as the whole
// Windows program on a thread of zone-sim, where messages to the Zone client's windows are not
// carried between processes (Wine 8 carries EM_GETLINE wrongly) and chance is the script's.
enum class ParloWay { Process, Thread };

class ParloDriver {
  public:
    // How long an action may take before parlo.exe counts as not answering.
    static constexpr std::chrono::milliseconds kPatience{5000};
    static constexpr const wchar_t* kLogName = L"parlo-log.txt";

    // `fixture`, when set: the run folder starts as a copy of it.
    ParloDriver(MessagePump& pump, ParloWay way, std::filesystem::path fixture = {});
    // Ends a parlo.exe still running and removes the folder unless it is to be kept.
    ~ParloDriver();
    ParloDriver(const ParloDriver&) = delete;
    ParloDriver& operator=(const ParloDriver&) = delete;

    ParloWay Way() const { return way_; }
    // The program's chance, when it runs on a thread here.
    ScriptedRandom& Random() { return random_; }
    // The version records it reads, when it runs on a thread here.
    ScriptedSystemInfo& System() { return system_; }
    // Asked by a program on a thread here before it takes the front: while it holds, it cannot.
    void SetForegroundLock(std::function<bool()> held) { foreground_locked_ = std::move(held); }

    // The working folder of every parlo.exe started here, made at the first start.
    const std::filesystem::path& Folder() const { return folder_; }
    void KeepFolder(bool keep) { keep_folder_ = keep; }
    // From now on a start runs `command_line` (the log's option added) in `working_folder`, as
    // the system runs the Run value at logon; as a process only. Empty: parlo.exe from beside
    // this program, in Folder().
    void StartAs(std::wstring command_line, std::filesystem::path working_folder) {
        start_command_ = std::move(command_line);
        start_folder_ = std::move(working_folder);
    }

    enum class Started { Running, EndedAtOnce, SecondRunning, Failed };
    // Starts parlo.exe (from beside this program) and waits until it is up, or until it ends
    // at once. While one runs, this starts a second instance; `error` says why a start failed.
    Started Start(std::string& error);
    bool Running() const;
    // The first instance's process, while one was started as a process.
    HANDLE Process() const { return way_ == ParloWay::Process ? runner_ : nullptr; }
    // Why the program ended on its own (its exit code, a crash); empty while it runs.
    std::string EndReason() const;
    // Waits for parlo.exe to end; true when it has.
    bool WaitForEnd(std::chrono::milliseconds patience = kPatience);

    // Opens the tray menu as a right click does and chooses with the keyboard: `downs` presses
    // of Down (the first selects the top item), or `downs` 0 for one press of Up (the last item,
    // Exit). False when the menu did not come up.
    bool ChooseFromMenu(int downs);
    // An item of the tray menu as it shows: its caption (UTF-8; empty for the separator) and
    // its check mark.
    struct MenuLine {
        std::string caption;
        bool checked = false;
        bool operator==(const MenuLine&) const = default;
    };
    // Opens the tray menu as a right click does, reads its items and closes it with Escape.
    // Nothing when the menu did not come up or its items could not be read.
    std::optional<std::vector<MenuLine>> ReadMenu();

    // The settings window of the bot, hidden or shown; nothing before the windows are made.
    // The Options window, once made.
    HWND OptionsWindow() const;
    HWND SettingsWindow(BotId bot) const;
    // The settings windows, shown or not.
    std::vector<HWND> SettingsWindows() const;

    struct Message {
        UINT message;
        WPARAM wparam;
        LPARAM lparam;
    };
    // Posts the messages in order and waits until the last is handled, a new message box is up,
    // or parlo.exe has ended. False when parlo.exe did not answer in time.
    bool Act(HWND target, const std::vector<Message>& messages);
    // Pastes text into a box as Ctrl+V does: from the clipboard, past the box's typing rules,
    // over the units `from` to `until` of its text (-1: to its end). False when the clipboard
    // could not be had or parlo.exe did not answer in time.
    bool Paste(HWND box, const std::wstring& text, int from = 0, int until = -1);
    // Waits until parlo.exe has handled what was posted to it before (or shows a new message
    // box, or has ended).
    bool Settle();
    // parlo.exe's hidden main window; nothing while none runs.
    HWND MainWindow() const;

    // Waits for a message box of parlo.exe; nothing when none comes up within `patience`.
    struct Box {
        HWND window = nullptr;
        std::string title;  // UTF-8
        std::string text;
    };
    std::optional<Box> WaitForMessageBox(std::chrono::milliseconds patience);
    std::vector<HWND> MessageBoxes() const;
    // Presses OK and waits until the box is gone and parlo.exe goes on.
    bool PressOk(HWND box);

    // The lines parlo.exe added to its log since the last call: kind and details (UTF-8).
    struct LogEvent {
        std::string kind;
        std::string details;
    };
    std::vector<LogEvent> TakeLogEvents();

    // The text of a window of parlo.exe, through the window itself (UTF-8).
    static std::string TextOf(HWND window);
    // Runs zone-sim's windows until `done` holds or `patience` runs out; true when it held.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds patience);

  private:
    bool MakeFolder(std::string& error);
    // The process, or the thread, of a new program; nothing when it could not be started.
    HANDLE Launch(std::string& error);
    HANDLE LaunchThread(std::string& error);
    // Top-level windows of parlo.exe's thread, of a class, visible or all.
    std::vector<HWND> WindowsOfClass(const wchar_t* window_class, bool visible_only) const;
    // Opens the tray menu as a right click does; nothing when it did not come up.
    HWND OpenMenu();
    void End();

    MessagePump& pump_;
    const ParloWay way_;
    const std::filesystem::path fixture_;
    ScriptedRandom random_;
    ScriptedSystemInfo system_;
    std::function<bool()> foreground_locked_;
    std::filesystem::path folder_;
    // This process's working folder before the program on a thread took it.
    std::filesystem::path previous_folder_;
    bool keep_folder_ = false;
    std::wstring start_command_;
    std::filesystem::path start_folder_;
    // The process, or the thread, of the first instance, and its id.
    HANDLE runner_ = nullptr;
    DWORD runner_id_ = 0;
    std::uint64_t log_offset_ = 0;
    std::string log_partial_;
    // Receives parlo.exe's answers to Settle(): the number of the last question answered.
    HWND replies_ = nullptr;
    UINT settled_message_ = 0;
    std::uint64_t asked_ = 0;
    std::uint64_t answered_ = 0;
};

}  // namespace parlo::zonesim
