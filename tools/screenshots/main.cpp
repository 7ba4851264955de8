// parlo-screens: starts parlo.exe beside a zone-sim room and poses its windows one at a time,
// for pictures: a bot answering in the room, the tray menu, each bot's settings window, the
// Options window, then the tray menu with two bots running at once.
// At each pose it prints "POSE NAME X Y WIDTH HEIGHT" (the part of the screen to keep) and
// waits for a line on standard input before it goes on.
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "app/win32/app_windows.h"
#include "player.h"
#include "script.h"

namespace parlo::zonesim {
namespace {

void Pose(const std::string& name, RECT r) {
    std::cout << "POSE " << name << ' ' << r.left << ' ' << r.top << ' ' << (r.right - r.left)
              << ' ' << (r.bottom - r.top) << std::endl;
    std::string answer;
    std::getline(std::cin, answer);
}

RECT Around(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

std::string FileName(std::string_view caption) {
    std::string name;
    for (char c : caption) name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_';
    return name;
}

int Run() {
    std::ostringstream transcript;
    MessagePump pump;
    Player player(transcript, pump);
    const auto run = [&](const std::string& script) {
        for (const simtool::Command& c : simtool::ParseScript(script, "screens").commands)
            player.Execute(c);
    };
    run("os 4.10 platform 1\nroom FreeLobby\nstart\nmenu EchoBOT\noption EchoBOT FreeLobby\n"
        "press EchoBOT\nwait 1s\nsay FreeLobby Ann hello, is anybody here?\nwait 2s\n"
        "say FreeLobby Bob Testing the echo~bot\nwait 2s\nfront FreeLobby\nwait 500ms\n");
    ParloDriver& parlo = player.Parlo();
    if (!parlo.Running()) {
        std::cerr << transcript.str() << "parlo.exe did not start\n";
        return 1;
    }
    const RoomWindow* room = player.World().FindRoom(RoomKind::FreeLobby);
    if (room) Pose("room", Around(room->Top()));

    // The tray menu, at a point of the screen as if the icon were there.
    const auto pose_menu = [&](const std::string& name) {
        SetCursorPos(760, 560);
        PostMessageW(FindWindowW(win32::kMainWindowClass, nullptr), win32::kTrayMessage, 0,
                     WM_RBUTTONDOWN);
        HWND menu = nullptr;
        parlo.RunUntil(
            [&] { return (menu = FindWindowW(L"#32768", nullptr)) && IsWindowVisible(menu); },
            std::chrono::seconds(5));
        if (!menu) return;
        Pose(name, Around(menu));
        PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 1);
        parlo.RunUntil([&] { return !IsWindowVisible(menu); }, std::chrono::seconds(5));
        parlo.Settle();
    };
    pose_menu("menu");  // EchoBOT ticked
    run("menu EchoBOT\npress EchoBOT\nwait 1s\n");

    const std::vector<BotId>& order = simtool::MenuOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        parlo.ChooseFromMenu(static_cast<int>(i) + 1);
        HWND window = parlo.SettingsWindow(order[i]);
        if (!window || !IsWindowVisible(window)) continue;
        parlo.RunUntil([] { return false; }, std::chrono::milliseconds(300));
        Pose(FileName(simtool::BotMenuCaption(order[i])), Around(window));
    }
    run("menu Options\ntext4 Options Mallory\nadd Options\ntext4 Options Zo\u00eb\nadd Options\n");
    if (HWND options = parlo.OptionsWindow(); options && IsWindowVisible(options)) {
        parlo.RunUntil([] { return false; }, std::chrono::milliseconds(300));
        Pose("options", Around(options));
    }
    run("close Options\n");

    // Several bots at once: two check marks.
    run("menu Options\ncheck Options 6\npress Options\nmenu GreetingBOT\noption GreetingBOT "
        "FreeLobby\npress GreetingBOT\nmenu JokeBOT\noption JokeBOT FreeLobby\npress JokeBOT\n"
        "wait 1s\n");
    pose_menu("menu_two_bots");
    run("exit\n");
    return 0;
}

}  // namespace
}  // namespace parlo::zonesim

int main() {
    return parlo::zonesim::Run();
}
