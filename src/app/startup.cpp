// Start-up, the tray-icon callback and Exit of the program object.
#include "app/startup.h"

#include <array>

#include "app/cls_os.h"
#include "engine/program.h"

namespace parlo {
namespace {

// Our download notice and credit line, the same in both banners.
constexpr std::string_view kNoticeAndCredit =
    " - free chat bots for the Zone - made by the Parlo team";

constexpr std::array<TimerId, kTimerCount> kAllTimers = {
    TimerId::Timer1, TimerId::Timer2, TimerId::Timer3, TimerId::Timer4,
    TimerId::Timer5, TimerId::Timer6, TimerId::Timer7};

}  // namespace

std::string LoadedBanner() {
    return Banner("Parlo v1.0 : Loaded" + std::string(kNoticeAndCredit));
}

std::string UnloadedBanner() {
    return Banner("Parlo v1.0 : Unloaded" + std::string(kNoticeAndCredit));
}

bool KeystrokeDeliveryFor(std::string_view os_name) {
    static constexpr std::array<std::string_view, 5> kKeystrokeSystems = {
        "Windows 95", "Windows 95 OSR2", "Windows 98", "Windows 98 SE", "Windows ME"};
    for (std::string_view name : kKeystrokeSystems) {
        if (os_name == name) return true;
    }
    return false;
}

void Program::Start() {
    if (started_) return;
    started_ = true;
    const HandlerScope handler(*this);

    for (MenuItem& item : main_window_.menu) item.checked = false;
    platform_.shell.HideFromTaskList();
    main_window_.visible = false;
    main_window_.Changed();

    if (platform_.shell.AnotherInstanceRuns()) {
        // The running instance keeps the icon and the rooms; this one leaves without a trace.
        ended_ = true;
        return;
    }

    platform_.timers.SetTickHandler([this](TimerId id) { OnTimerTick(id); });
    timers_wired_ = true;
    // The keep-hidden guard runs from the moment the main window exists.
    platform_.timers.Enable(TimerId::Timer2);

    platform_.random.SeedFromClock();
    {
        const ClsOs os(platform_.system);
        state_.keystroke_delivery = KeystrokeDeliveryFor(os.OS_Name());
    }
    LoadOptions();
    ShowTrayIcon();
    FillStartupTables(tables_);
    for (OwnTable table : {OwnTable::Yomomma, OwnTable::Greetings, OwnTable::Fortunes}) {
        InsertOwnRows(tables_, table, ReadOwnTable(table));
    }
    // The poll may only run once the tables it serves are filled. It starts slow whatever
    // rhythm an earlier run in this world left on the timer.
    platform_.timers.SetInterval(TimerId::Timer1, kPollIntervalAbsentMs);
    platform_.timers.Enable(TimerId::Timer1);

    NoteChoicesAtStart();
    const std::string banner = LoadedBanner();
    for (RoomKind kind : kAllRoomKinds) PostChat(banner, kind);
}

void Program::ShowTrayIcon() {
    tray_icon_shown_ = platform_.shell.AddTrayIcon(kTrayTip);
}

bool Program::TrayIconWanted() const {
    return Running() && !state_.exiting && !pending_exit_;
}

void Program::ShellRestarted() {
    const HandlerScope handler(*this);
    if (TrayIconWanted()) ShowTrayIcon();
}

void Program::TrayMouse(int message) {
    if (!Running()) return;
    const HandlerScope handler(*this);
    if (message == kTrayLeftButtonDown || message == kTrayRightButtonDown) {
        platform_.shell.PopUpTrayMenu();
    }
}

void Program::Exit() {
    RequestExit(ExitOrder::BannersFirst);
}

// The session may end as soon as this returns, whatever handler is under way: what the user set
// is kept first, then the icon goes, then the banners (after that handler).
void Program::Close() {
    if (!Running() || state_.exiting) return;
    SaveSettings();
    games_.SaveAllTimeScores();
    RequestExit(ExitOrder::IconFirst);
}

void Program::RequestExit(ExitOrder order) {
    if (!Running() || state_.exiting) return;
    // The icon goes at once, even when the rest must wait: the session may end any moment.
    if (order == ExitOrder::IconFirst) RemoveTrayIcon();
    if (handlers_running_ > 0) {
        // The handler under way finishes first; then the program ends, once.
        pending_exit_ = true;
        return;
    }
    RunExit();
}

void Program::RemoveTrayIcon() {
    if (tray_icon_shown_) platform_.shell.DeleteTrayIcon();
    tray_icon_shown_ = false;
}

void Program::RunExit() {
    if (!Running() || state_.exiting) return;
    state_.exiting = true;

    // Nothing waits past Exit: the Unloaded banners are the last lines, and they go at once.
    pacer_.DropAll(platform_.timers.NowMs());
    const std::string banner = UnloadedBanner();
    for (RoomKind kind : kAllRoomKinds) PostChat(banner, kind);

    SaveSettings();
    games_.SaveAllTimeScores();
    for (const auto& bot : bots_) {
        if (bot->Window().loaded) CloseWindow(bot->Id());
    }
    CloseOptions();
    // The main window unloads last and takes the tray icon with it.
    RemoveTrayIcon();

    for (TimerId id : kAllTimers) platform_.timers.Disable(id);
    platform_.timers.SetTickHandler(nullptr);
    timers_wired_ = false;
    ended_ = true;
}

}  // namespace parlo
