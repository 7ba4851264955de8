// Which bots run where, and the steps that every bot's START/STOP composes in its own order.
#include "engine/run_control.h"

#include "engine/program.h"

namespace parlo {

void RunControl::SetRoom(BotId bot, RoomKind room) {
    Entry(bot).room = room;
    Entry(bot).has_room = true;
    last_room_ = room;
}

void RunControl::Started(BotId bot) {
    BotRun& entry = Entry(bot);
    if (entry.running) return;
    entry.running = true;
    ++running_count_;
    // A bot with no room of its own watches the room last chosen.
    if (!entry.has_room) entry.room = last_room_;
}

void RunControl::Stopped(BotId bot) {
    BotRun& entry = Entry(bot);
    if (!entry.running) return;
    entry.running = false;
    --running_count_;
}

bool RunControl::FirstBusyNotice() {
    if (busy_notice_shown_) return false;
    busy_notice_shown_ = true;
    return true;
}

void Program::ReadRoomOption(Bot& bot) {
    SettingsWindow& w = bot.Window();
    if (!w.has_room_options) return;
    if (w.selected_option >= 0 && w.selected_option < 4) {
        w.room_variable = Index(RoomKindOfOption(w.selected_option));
    }
}

bool Program::RefuseIfBusy(const Bot& bot) {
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
    games_.SaveAllTimeScores();
    w.Changed();
    main_window_.Changed();
}

void Program::HideWindow(Bot& bot) {
    SettingsWindow& w = bot.Window();
    if (!w.visible) return;
    w.visible = false;
    w.Changed();
}

}  // namespace parlo
