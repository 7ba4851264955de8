// Which bots run where, and the steps that every bot's START/STOP composes in its own order.
#include "engine/run_control.h"

#include <algorithm>
#include <optional>

#include "engine/program.h"

namespace parlo {

namespace {

// Adds `change` to the room's count of running bots and skips a room that is not valid. The cast
// turns -1 into 255, and the sum wraps back into the byte, so a count of 2 becomes 1.
void Count(std::array<std::uint8_t, kRoomKindCount>& in_room, RoomKind room, int change) {
    if (IsValid(room))
        in_room[static_cast<std::size_t>(Index(room))] += static_cast<std::uint8_t>(change);
}

}  // namespace

// A running bot's count moves from its old room to the new one, e.g. room 0 from 1 to 0 and room 2
// from 0 to 1. A stopped bot only records the room, and every call updates last_room_.
void RunControl::SetRoom(BotId bot, RoomKind room) {
    BotRun& entry = Entry(bot);
    if (entry.running) Count(in_room_, entry.room, -1);
    entry.room = room;
    entry.has_room = true;
    if (entry.running) Count(in_room_, entry.room, +1);
    last_room_ = room;
}

// A repeated Started, and likewise a repeated Stopped, returns early, so running_count_ and
// in_room_ count each bot at most once.
void RunControl::Started(BotId bot) {
    BotRun& entry = Entry(bot);
    if (entry.running) return;
    entry.running = true;
    ++running_count_;
    // A bot with no room of its own watches the room last chosen.
    if (!entry.has_room) entry.room = last_room_;
    Count(in_room_, entry.room, +1);
}

void RunControl::Stopped(BotId bot) {
    BotRun& entry = Entry(bot);
    if (!entry.running) return;
    entry.running = false;
    --running_count_;
    Count(in_room_, entry.room, -1);
}

// With no bot running, only the last chosen room is read, or none if it is invalid. Otherwise the
// result holds the bit of each room with a count above 0; bots in rooms 1 and 3 give both bits.
unsigned RunControl::RoomsToRead() const {
    if (running_count_ == 0) return IsValid(last_room_) ? RoomBit(last_room_) : 0u;
    unsigned rooms = 0;
    for (std::size_t i = 0; i < in_room_.size(); ++i) {
        if (in_room_[i] > 0) rooms |= RoomBit(static_cast<RoomKind>(i));
    }
    return rooms;
}

// This is true only on the first call in this RunControl's life; every later call returns false.
bool RunControl::FirstBusyNotice() {
    if (busy_notice_shown_) return false;
    busy_notice_shown_ = true;
    return true;
}

void Program::ReadRoomOption(Bot& bot) {
    SettingsWindow& w = bot.Window();
    if (!w.has_room_options) return;
    // Only options 0 to 3 map to a room. Any other selection, such as -1, leaves room_variable as
    // it was.
    if (w.selected_option >= 0 && w.selected_option < 4) {
        w.room_variable = Index(RoomKindOfOption(w.selected_option));
    }
}

namespace {

// The games share the score board, its commands and their flags.
bool IsGame(BotId bot) {
    return bot == BotId::Fight || bot == BotId::Scramble || bot == BotId::Trivia ||
           bot == BotId::BlackJack;
}

// A command that both bots would answer, or nothing.
std::optional<std::string> SharedCommand(const Bot& a, const Bot& b) {
    // Looks for a command of `a` that `b` treats as a player command or also lists, then a command
    // of `b` that `a` treats as one. The first match is returned.
    const std::vector<std::string> theirs = b.Commands();
    for (const std::string& command : a.Commands()) {
        if (b.IsPlayerCommand(command) ||
            std::find(theirs.begin(), theirs.end(), command) != theirs.end()) {
            return command;
        }
    }
    for (const std::string& command : theirs) {
        if (a.IsPlayerCommand(command)) return command;
    }
    return std::nullopt;
}

}  // namespace

std::string Program::StartConflict(const Bot& bot) const {
    const SettingsWindow& w = bot.Window();
    // This is the room the bot would run in: the window's choice, or the last room for a window
    // with no room options.
    const RoomKind room =
        w.has_room_options ? static_cast<RoomKind>(w.room_variable) : runs_.LastRoom();
    for (const auto& other : bots_) {
        if (other.get() == &bot || !runs_.IsRunning(other->Id())) continue;
        const std::string name(other->MenuCaption());
        // The game and ZoneMessage clashes apply in any room; a shared command clashes only within
        // the same room.
        if (IsGame(bot.Id()) && IsGame(other->Id())) {
            return "One game runs at a time: " + name + " is running.";
        }
        // The ZoneMessage dialogs are one queue for the bots that answer them.
        if (bot.RelaysZoneMessages() && other->RelaysZoneMessages()) {
            return "One bot answers the ZoneMessages at a time: " + name + " is running.";
        }
        if (runs_.RoomOf(other->Id()) != room) continue;
        if (const std::optional<std::string> command = SharedCommand(bot, *other)) {
            return name + " already answers " + *command + " in that room.";
        }
    }
    return {};
}

bool Program::RefuseIfBusy(const Bot& bot) {
    // When several bots may run, a bot that already runs is never refused, since its button then
    // means STOP.
    if (options_.several_bots) {
        if (runs_.IsRunning(bot.Id())) return false;
        const std::string conflict = StartConflict(bot);
        if (conflict.empty()) return false;
        ShowMessage("Error:", conflict);
        return true;
    }
    // When one bot runs at a time, every refusal beeps, but the message appears only the first
    // time.
    if (!runs_.Refuses(bot.Id())) return false;
    platform_.shell.Beep();
    if (runs_.FirstBusyNotice()) {
        ShowMessage("Error:",
                    "Cannot run multiple Parlo at same time.\r\n"
                    "This message will only be displayed once.\r\n"
                    "Beep will indicate another Parlo is running. ");
    }
    return true;
}

void Program::SetRoomFromWindow(const Bot& bot) {
    // Assumes ReadRoomOption has already put the window's choice into room_variable.
    runs_.SetRoom(bot.Id(), static_cast<RoomKind>(bot.Window().room_variable));
}

void Program::MarkRunning(Bot& bot) {
    SettingsWindow& w = bot.Window();
    w.command1.caption = SettingsWindow::kStop;
    runs_.Started(bot.Id());
    if (w.has_room_options) w.SetOptionsEnabled(false);
    if (MenuItem* item = main_window_.ItemFor(bot.Id())) item->checked = true;
    observer_->OnBotStarted(bot.Id());
    w.Changed();
    main_window_.Changed();
}

void Program::MarkStopped(Bot& bot) {
    SettingsWindow& w = bot.Window();
    w.command1.caption = SettingsWindow::kStart;
    runs_.Stopped(bot.Id());
    // Before the Off banner, which every STOP posts next.
    pacer_.DropBot(bot.Id(), platform_.timers.NowMs());
    if (w.has_room_options) w.SetOptionsEnabled(true);
    if (MenuItem* item = main_window_.ItemFor(bot.Id())) item->checked = false;
    observer_->OnBotStopped(bot.Id());
    // All-time scores are saved at every stop.
    games_.SaveAllTimeScores();
    w.Changed();
    main_window_.Changed();
}

void Program::HideWindow(Bot& bot) {
    SettingsWindow& w = bot.Window();
    // Hiding a window that is already hidden does nothing and raises no Changed.
    if (!w.visible) return;
    w.visible = false;
    w.Changed();
}

}  // namespace parlo
