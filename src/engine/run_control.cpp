// The steps that every bot's START/STOP composes in its own order.
#include "engine/program.h"

namespace parlo {

void Program::ReadRoomOption(Bot& bot) {
    SettingsWindow& w = bot.Window();
    if (!w.has_room_options) return;
    if (w.selected_option >= 0 && w.selected_option < 4) {
        w.room_variable = Index(RoomKindOfOption(w.selected_option));
    }
}

bool Program::RefuseIfBusy() {
    if (!state_.bot_running) return false;
    platform_.shell.Beep();
    if (!state_.busy_notice_shown) {
        state_.busy_notice_shown = true;
        ShowMessage("Error:",
                    "Cannot run multiple Parlo at same time.\r\n"
                    "This message will only be displayed once.\r\n"
                    "Beep will indicate another Parlo is running. ");
    }
    return true;
}

void Program::SetTargetRoomFromWindow(Bot& bot) {
    state_.target_room = static_cast<RoomKind>(bot.Window().room_variable);
}

void Program::MarkRunning(Bot& bot) {
    SettingsWindow& w = bot.Window();
    w.command1.caption = SettingsWindow::kStop;
    state_.active_bot = bot.Id();
    state_.bot_running = true;
    if (w.has_room_options) w.SetOptionsEnabled(false);
    if (MenuItem* item = main_window_.ItemFor(bot.Id())) item->checked = true;
    observer_->OnBotStarted(bot.Id());
    w.Changed();
    main_window_.Changed();
}

void Program::MarkStopped(Bot& bot) {
    SettingsWindow& w = bot.Window();
    w.command1.caption = SettingsWindow::kStart;
    state_.active_bot = BotId::None;
    state_.bot_running = false;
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
