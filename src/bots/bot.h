// The contract of a bot module.
//
// A bot owns its state, its settings window, its chat branch, its room while it runs, its
// minute tick and its timed steps, and its START/STOP differences; the program owns the order
// of dispatch and coordinates the shared components (run control, the pacer, the players'
// rules, the game scores). Everything runs on the one user-interface thread, one event at a
// time. What is called when:
//   OnLoad       once, when the settings window is loaded (the first bot command of the tray
//                menu loads all fifteen): set the window's defaults, fill the bot's tables.
//   OnChat       for each dispatched chat line of its room while this bot runs.
//   OnOwnLine    with pacing on, in place of OnChat for a line Parlo itself posted, read back:
//                no bot answers it, but a game may take it as the new line its next step
//                waits for.
//   OnCommand1   the START/STOP button of the bot's window.
//   OnButton     the window's other buttons (Command2, Command3, Command4 as 0, 1, 2).
//   OnMinuteTick each minute of its own minute tick (ArmMinuteTick) while this bot runs;
//                `announce` on the minutes that post the periodic announcements (every fifth).
//   OnTimer      every tick of the timers 2, 3, 6 and 7, whatever bot runs.
//   OnPoll       every poll that found the Zone client, while this bot runs, if it relays
//                ZoneMessages.
// Only Id, MenuCaption and OnCommand1 are required; the hooks do nothing by default.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/bot_id.h"
#include "engine/output_pacer.h"
#include "platform/timer_host.h"
#include "ui/settings_window.h"
#include "zone/room_kind.h"

namespace parlo {

class Program;

class Bot {
  public:
    explicit Bot(Program& program) : program_(program) {}
    virtual ~Bot() = default;
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    virtual BotId Id() const = 0;
    // The tray-menu item's caption ("GreetingBOT").
    virtual std::string_view MenuCaption() const = 0;
    // Whether the chat branch sees the text as typed, before the dispatch lower-cases it.
    virtual bool SeesTypedCase() const { return false; }
    // Whether `text` (lower-cased) is a player's command that this bot answers and that the
    // per-player cooldown holds back: the responders' commands, triggers, "!top5" and "!list";
    // never a game's move.
    virtual bool IsPlayerCommand(std::string_view /*text*/) const { return false; }
    // The commands it answers with its settings now, lower-cased, as a player would type them
    // (a command that takes a name, by its word alone): two bots in one room may not share one.
    virtual std::vector<std::string> Commands() const { return {}; }
    // Whether it answers the ZoneMessage dialogs (in OnPoll): one such bot runs at a time.
    virtual bool RelaysZoneMessages() const { return false; }

    virtual void OnLoad() {}
    virtual void OnChat(std::string& /*text*/, std::string& /*speaker*/, RoomKind /*room*/) {}
    virtual void OnOwnLine(RoomKind /*room*/) {}
    virtual void OnCommand1() = 0;
    virtual void OnButton(int /*index*/) {}
    virtual void OnMinuteTick(bool /*announce*/) {}
    virtual void OnTimer(TimerId /*id*/) {}
    virtual void OnPoll() {}

    SettingsWindow& Window() { return window_; }
    const SettingsWindow& Window() const { return window_; }

    bool Running() const;
    // The room its window chose at the last START; it posts there.
    RoomKind Room() const;
    // A post into its room, through the room's pacer.
    void Post(std::string_view text, LineKind kind = LineKind::Kept);
    // Its minute tick: arming a running tick keeps its rhythm.
    void ArmMinuteTick();
    void DisarmMinuteTick();
    // Whether a timed step, or a move a player's line asks for, waits for the room's queue.
    bool StepMustWait() const;

  protected:
    Program& program_;
    SettingsWindow window_;
};

}  // namespace parlo
