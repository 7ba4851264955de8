// The program object: owns all state, the platform bundle, the Zone bridge, the tables, the
// bots and their windows. Two program objects never share anything.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bots/bot.h"
#include "content/own_tables.h"
#include "content/tables.h"
#include "content/unused_rows.h"
#include "engine/game_scores.h"
#include "engine/minute_clock.h"
#include "engine/options.h"
#include "engine/output_pacer.h"
#include "engine/player_manners.h"
#include "engine/program_observer.h"
#include "engine/program_state.h"
#include "engine/run_control.h"
#include "platform/platform.h"
#include "ui/main_window.h"
#include "ui/options_window.h"
#include "ui/settings_file.h"
#include "zone/chat_poster.h"
#include "zone/chat_reader.h"
#include "zone/window_locator.h"

namespace parlo {

// The poll's rhythm: once a second until the Zone client is found, then ten times a second.
inline constexpr int kPollIntervalAbsentMs = 1000;
inline constexpr int kPollIntervalPresentMs = 100;

class Program;
using BotList = std::vector<std::unique_ptr<Bot>>;
// Makes the bots in tray-menu order.
using BotFactory = std::function<BotList(Program&)>;
BotList CreateAllBots(Program& program);

class Program {
  public:
    explicit Program(Platform platform, const BotFactory& make_bots = CreateAllBots);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // --- Events ---------------------------------------------------------------------------
    // The start-up sequence (the main window's Load): ends at once when another instance runs;
    // otherwise identifies the system, adds the tray icon, fills the start-up tables, starts
    // the timers and posts the Loaded banners.
    void Start();
    // Mouse activity on the tray icon, by mouse message number: a button press opens the menu.
    void TrayMouse(int message);
    // Exit of the tray menu: Unloaded banners, every window unloaded, the icon removed, the
    // program ended. A running bot is not stopped first. Asked for while an event is handled,
    // it runs once that handler has returned; asked for again, it runs once all the same.
    void Exit();
    // The end of the session, or a close from another program: as Exit, but Parlo.ini is saved
    // at once, even while a handler is under way, and the icon goes next, before the banners,
    // so that neither waits on a handler or a Zone client that holds up the banners.
    void Close();
    // The shell (re)started and has no icon of ours.
    void ShellRestarted();
    // Started and not ended.
    bool Running() const { return started_ && !ended_; }
    // The program has ended (by Exit, or at start-up as a second instance).
    bool Ended() const { return ended_; }
    void OnTimerTick(TimerId id);
    // One tick of the poll timer.
    void Poll();
    // Dispatches one new chat line to the bots that run in its room; normalises `text` and
    // `speaker` in place.
    void Speak(std::string& text, std::string& speaker, RoomKind room);

    // --- Window events (the views forward user actions here) ------------------------------
    // A bot item of the tray menu: shows its window, or beeps while another bot runs.
    void MenuCommand(BotId id);
    // Loads every settings window not loaded yet (defaults, table fills).
    void LoadWindows();
    void PressCommand1(BotId id);
    // Command2, Command3, Command4 as 0, 1, 2.
    void PressButton(BotId id, int index);
    void ClickCheck(BotId id, int index);
    void SelectOption(BotId id, int option);
    // Types into Text1 (box 0) or Text2 (box 1), replacing its text.
    void TypeText(BotId id, int box, std::string_view text);
    // The box now holds what was pasted (or what its edit control holds after any change).
    void PasteText(BotId id, int box, std::string_view text);
    void SelectRow(BotId id, int row);
    // The close box: hides the window, unless the program is exiting.
    void CloseWindow(BotId id);

    // --- The Options window (the views forward user actions here) -------------------------
    // "Options..." of the tray menu: shows the window with the choices that apply now.
    void OpenOptions();
    void ClickOptionsCheck(int index);
    // Text box `box` (from 0), typed into or holding what was pasted, as the bots' boxes.
    void TypeOptionsText(int box, std::string_view text);
    void PasteOptionsText(int box, std::string_view text);
    // Add and Remove of the ignore list, as 0 and 1.
    void PressOptionsButton(int index);
    void SelectOptionsRow(int row);
    // Refuses numbers out of range with a message; otherwise applies every choice at once,
    // remembers it (Parlo.ini, parlo-ignore.txt, the Run value) and hides the window.
    void PressOptionsOk();
    // The close box: hides the window; what was not applied is dropped.
    void CloseOptions();

    // --- Shared mechanisms for bots -------------------------------------------------------
    // Every post goes through the room's pacer: the lines one handler posts into a room go out
    // together, now or later (see engine/output_pacer.h).
    void PostChat(std::string_view text, RoomKind room, LineKind kind = LineKind::Kept);
    // How many posts handlers have asked for so far, sent at once or held: a dispatch that
    // sees it grow knows its line was answered.
    std::uint64_t PostsAsked() const { return posts_asked_; }
    void Pause(int milliseconds) { platform_.timers.Pause(milliseconds); }
    double Random() { return platform_.random.Next(); }
    int RandomRow(std::size_t rows) { return RandomRowIndex(rows, platform_.random); }
    // A row of a table whose rows do not come back before all were drawn, when the user chose
    // so: `unused` is that table's memory, and the row is taken as given. Otherwise the classic
    // draw, and the memory is left alone.
    int RandomRow(std::size_t rows, UnusedRows& unused) {
        if (!options_.no_repeats) return RandomRow(rows);
        return unused.Draw(rows, platform_.random.Next());
    }
    // As RandomRow, for a row that may not be given after all: the caller uses it (unused.Use)
    // once it is.
    int PickRandomRow(std::size_t rows, UnusedRows& unused) {
        if (!options_.no_repeats) return RandomRow(rows);
        return unused.Pick(rows, platform_.random.Next());
    }
    // The listing commands' shared cool-down: false while it runs; otherwise starts it. Only an
    // answer given starts it: one the pacer refuses gives it back at the end of the run.
    bool TryStartCooldown();
    // An ignored player's ZoneMessage is closed, neither relayed nor answered; the log says so
    // once per player, with the room of the bot that relays.
    bool IgnoresZoneMessage(std::string_view sender, RoomKind room);

    // --- Run-control steps, composed by each bot's START/STOP -----------------------------
    // Reads the window's room option into its room variable.
    void ReadRoomOption(Bot& bot);
    // One bot at a time: while another runs, the beep, and the busy notice once per run. Several
    // at once: an "Error:" box when StartConflict refuses it. True if refused.
    bool RefuseIfBusy(const Bot& bot);
    // Why `bot` may not start beside the bots that run, or nothing: a second game, a second
    // ZoneMessage bot, or a command a bot in the same room already answers.
    std::string StartConflict(const Bot& bot) const;
    // The bot's room is the one its window chose.
    void SetRoomFromWindow(const Bot& bot);
    // A timed step (a game's tick, an interval joke, a relayed ZoneMessage) that would post
    // into `room` waits for its next turn while its last unit still waits there, or while the
    // room's queue is full of lines that may not be dropped; a game makes no move for a
    // player's line then either, so that its news, which is never refused, stays bounded.
    bool StepMustWait(RoomKind room) const;
    // Tells the observer the choices in force: the pacing rule, the cooldown, the ignore list.
    void NoteChoicesAtStart();
    // Caption "STOP", running, menu check mark; the option group is disabled unless the window
    // has none.
    void MarkRunning(Bot& bot);
    void MarkStopped(Bot& bot);
    void HideWindow(Bot& bot);
    void ShowMessage(std::string_view title, std::string_view text);

    // --- Files of the working folder ------------------------------------------------------
    // Writes every loaded window's settings to Parlo.ini (at START and at Exit); a folder
    // that cannot be written leaves the run as it is, and the log says so. False when the file
    // does not hold this run's settings: it could not be written, or could not be read.
    bool SaveSettings();
    // Parlo.ini's text; nothing when there is none or it could not be read. One that is there
    // but could not be read is never written over in this run, and the log says so once.
    std::optional<std::string> ReadSettingsFile();
    // Tells the observer what a file held that was not taken: the first notes one by one,
    // the rest counted, so that a huge damaged file cannot flood the log.
    // `unlisted` more notes were not even kept.
    void NoteFile(std::string_view file, std::span<const FileNote> notes, std::size_t unlisted = 0);
    // The text of a file the user may write by hand (text/file_text.h), read no further than
    // the bound for such files (cut after its last whole line there, with a note); nothing when
    // there is no such file.
    std::optional<std::string> ReadHandWrittenFile(std::string_view name);
    // The user's own rows for a table, from its file: the log hears of the rows skipped, and
    // the count is kept for the bot's window. Each table's file is read once per run.
    OwnRows ReadOwnTable(OwnTable table);
    // The description line that tells how many of the user's own rows the table holds; none
    // when the user has no file for it.
    void DescribeOwnRows(SettingsWindow& window, OwnTable table) const;

    // --- Access ---------------------------------------------------------------------------
    ProgramState& State() { return state_; }
    // The choices beyond the classic behaviour (the Options window).
    Options& Choices() { return options_; }
    const Options& Choices() const { return options_; }
    OptionsWindow& OptionsWindowModel() { return options_window_; }
    // The players whose lines reach no bot, as the ignore list holds them.
    const std::vector<std::string>& IgnoredPlayers() const { return ignored_players_; }
    const OutputPacer& Pacer() const { return pacer_; }
    const ProgramState& State() const { return state_; }
    Tables& ContentTables() { return tables_; }
    // The games' scores: the session board and the all-time tables.
    GameScores& Games() { return games_; }
    const GameScores& Games() const { return games_; }
    TimerHost& Timers() { return platform_.timers; }
    Platform& Platforms() { return platform_; }
    WindowLocator& Locator() { return locator_; }
    MainWindow& Main() { return main_window_; }
    const BotList& Bots() const { return bots_; }
    Bot* FindBot(BotId id);
    // Which bots run, and where.
    RunControl& Runs() { return runs_; }
    const RunControl& Runs() const { return runs_; }
    MinuteClock& Minutes() { return minutes_; }
    // The observer outlives the program or is removed first; nullptr removes it.
    void SetObserver(ProgramObserver* observer) { observer_ = observer ? observer : &no_observer_; }
    ProgramObserver& Observer() { return *observer_; }

  private:
    enum class ExitOrder { BannersFirst, IconFirst };
    // Counts the handlers under way: one event never runs inside another's handler.
    class HandlerScope {
      public:
        explicit HandlerScope(Program& program);
        ~HandlerScope();
        HandlerScope(const HandlerScope&) = delete;
        HandlerScope& operator=(const HandlerScope&) = delete;

      private:
        Program& program_;
    };

    // The lines one handler posts in one run form its units; a scope inside another is part
    // of the outer run.
    class RunScope {
      public:
        RunScope(Program& program, UnitSource source, BotId bot, std::string_view player = {});
        ~RunScope();
        RunScope(const RunScope&) = delete;
        RunScope& operator=(const RunScope&) = delete;

      private:
        Program& program_;
        bool began_;
    };

    PacingRule Rule() const;
    // Reads the room's newest line into its last line; true when it is one to dispatch.
    bool ReadRoom(RoomKind room);
    // The bots that run in `room`, in tray-menu order.
    std::vector<Bot*> BotsIn(RoomKind room);
    void MinuteTicks();
    // The end of a handler's run: its held lines are queued, or refused.
    void EndRun();
    // One post into the chat, now: the observer hears what came of it.
    PostResult Deliver(std::string_view text, RoomKind room, BotId bot);
    // What follows from the choices just taken (at start-up and at OK).
    void ApplyChoices();
    // The held units that may go now, at the end of a poll.
    void ReleaseHeldLines();
    void EnterText(BotId id, int box, std::string_view text,
                   void (*enter)(TextBox&, std::string_view));
    void RequestExit(ExitOrder order);
    void RunExit();
    bool TrayIconWanted() const;
    void ShowTrayIcon();
    void RemoveTrayIcon();
    // The windows just loaded take what Parlo.ini remembers for them.
    void RestoreSettings(std::span<const WindowSection> windows);
    std::vector<WindowSection> LoadedWindows();
    // The choices of the Options window at start-up: Parlo.ini's [Options] and the ignore list.
    void LoadOptions();
    // Whether the cooldown or the ignore list keeps this line from the bots; said once per
    // player.
    bool HeldBack(std::string_view text, std::string_view speaker, RoomKind room,
                  const std::vector<Bot*>& bots, bool& command);
    // Whether the all-time tables take points now; reads parlo-scores.txt the first time.
    bool AllTimeTablesReady();
    void ReadAllTimeScores();
    // On the one-second tick: the minute tick is the games' own, and stops and starts with them.
    void SaveAllTimeScoresWhenDue();
    // What the Options window's OK remembers beyond the program object; a message on failure.
    void RememberOptions(bool start_at_logon, bool ignore_list_changed);

    Platform platform_;
    ProgramState state_;
    RunControl runs_;
    MinuteClock minutes_;
    Options options_;
    // Parlo.ini has an [Options] section, or the user applied the Options window: from then on
    // every rewrite of the file keeps the section.
    bool options_in_file_ = false;
    // parlo-ignore.txt is there but could not be read: it is left as it is.
    bool ignore_file_unreadable_ = false;
    // Parlo.ini is there but could not be read: it is left as it is.
    bool settings_file_unreadable_ = false;
    OptionsWindow options_window_;
    std::vector<std::string> ignored_players_;
    PlayerManners manners_;
    Tables tables_;
    GameScores games_;
    WindowLocator locator_;
    ChatReader reader_;
    ChatPoster poster_;
    OutputPacer pacer_;
    MainWindow main_window_;
    BotList bots_;
    // The bots by id, for the lookups of every poll and tick.
    std::array<Bot*, kBotIdSlots> bots_by_id_{};
    ProgramObserver no_observer_;
    ProgramObserver* observer_ = &no_observer_;
    std::array<std::optional<std::size_t>, kAllOwnTables.size()> own_row_counts_;
    std::uint64_t posts_asked_ = 0;
    // The run under way started the listing commands' cool-down.
    bool cooldown_started_in_run_ = false;
    bool started_ = false;
    bool ended_ = false;
    bool tray_icon_shown_ = false;
    int handlers_running_ = 0;
    bool pending_exit_ = false;
    // The tick handler is ours to remove (a second instance never installs one).
    bool timers_wired_ = false;
};

// Frames a banner: bullets, a blank, the words, a blank, bullets.
inline constexpr std::string_view kBannerBullets = "\u2022\u2022\u2022";
std::string Banner(std::string_view words);

}  // namespace parlo
