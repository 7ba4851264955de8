// parlo.exe as a user runs it, under Wine, against a zone-sim world on this thread: the time
// from launch to the Loaded banner in the room beside a trivial window program's launch, its peak
// memory beside the trivial program's under the same Wine, and the size of the .exe. Its CPU
// share is measured by scripts/bench-win.sh as Linux counts it: Wine 8 does not give another
// process's times as they are.
// Prints its own table (scripts/bench-win.sh).
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/win32/app_windows.h"
#include "message_pump.h"
#include "parlo_driver.h"
#include "process_figures.h"
#include "script.h"
#include "wine_version.h"
#include "zone_world.h"

namespace parlo::zonesim {
namespace {

using bench::PeakMemoryOf;
using bench::TrivialProgramMemory;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Session {
    MessagePump pump;
    ZoneWorld world;
    Clock::time_point banner_at{};

    Session() {
        world.on_post = [this](RoomKind, const std::string& text) {
            if (text.find("Loaded") != std::string::npos) banner_at = Clock::now();
        };
        world.OpenRoom(RoomKind::FreeLobby);
    }
};

// Launch to banner, `runs` times after one to warm Wine up; the sorted times in ms.
std::vector<double> LaunchTimes(Session& s, int runs) {
    std::vector<double> times;
    for (int i = 0; i <= runs; ++i) {
        ParloDriver parlo(s.pump, ParloWay::Process);
        s.banner_at = {};
        const Clock::time_point launched = Clock::now();
        std::string error;
        if (parlo.Start(error) != ParloDriver::Started::Running) {
            std::printf("parlo.exe did not start: %s\n", error.c_str());
            return {};
        }
        parlo.RunUntil([&] { return s.banner_at != Clock::time_point{}; }, std::chrono::seconds(5));
        if (i > 0 && s.banner_at != Clock::time_point{})
            times.push_back(Ms(s.banner_at - launched));
        parlo.ChooseFromMenu(0);
        parlo.WaitForEnd();
    }
    std::sort(times.begin(), times.end());
    return times;
}

// The same for trivial_window.exe, up to its window: the floor a launch under this Wine has.
std::vector<double> TrivialLaunchTimes(int runs) {
    std::vector<double> times;
    for (int i = 0; i <= runs; ++i) {
        const double ms = bench::TrivialProgramLaunchMs();
        if (ms < 0) return {};
        if (i > 0) times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    return times;
}

void Row(const std::string& measure, double value, const char* unit) {
    std::printf("%-62s %10.2f %s\n", measure.c_str(), value, unit);
}

void Run() {
    std::printf("%-62s %10s\n", "measure", "value");
    const std::filesystem::path exe = ProgramFolder() / L"parlo.exe";
    Row("size of parlo.exe",
        static_cast<double>(std::filesystem::file_size(exe)) / (1024.0 * 1024.0), "MB");
    const bench::PeakMemory trivial = TrivialProgramMemory();
    Row("peak working set of a trivial window program", trivial.working_set, "MB");
    Row("peak private bytes of a trivial window program", trivial.private_bytes, "MB");

    const std::vector<double> trivial_launch = TrivialLaunchTimes(10);
    if (trivial_launch.empty()) {
        std::printf("trivial_window.exe did not show its window\n");
        return;
    }
    const double trivial_median = trivial_launch[trivial_launch.size() / 2];
    Row("launch to its window, median of 10, a trivial window program", trivial_median, "ms");
    Row("launch to its window, worst of 10, a trivial window program", trivial_launch.back(), "ms");

    Session s;
    for (bool keystrokes : {false, true}) {
        WineVersionSetting version;
        if (keystrokes) version.Set("win98");
        const std::string mode = keystrokes ? "keystroke delivery (win98)" : "message delivery";
        const std::vector<double> times = LaunchTimes(s, 10);
        if (times.empty()) return;
        Row("launch to Loaded banner, median of 10, " + mode, times[times.size() / 2], "ms");
        Row("launch to Loaded banner, worst of 10, " + mode, times.back(), "ms");
        Row("  median above the trivial program's launch, " + mode,
            times[times.size() / 2] - trivial_median, "ms");
        Row("  worst above the trivial program's worst, " + mode,
            times.back() - trivial_launch.back(), "ms");

        ParloDriver parlo(s.pump, ParloWay::Process);
        std::string error;
        if (parlo.Start(error) != ParloDriver::Started::Running) return;
        HANDLE process = parlo.Process();
        const std::vector<BotId>& order = simtool::MenuOrder();
        const int echo =
            static_cast<int>(std::find(order.begin(), order.end(), BotId::Echo) - order.begin());
        parlo.ChooseFromMenu(echo + 1);
        parlo.Act(GetDlgItem(parlo.SettingsWindow(BotId::Echo), win32::kStartStopId),
                  {{BM_CLICK, 0, 0}});
        parlo.RunUntil([] { return false; }, std::chrono::seconds(2));
        const bench::PeakMemory memory = PeakMemoryOf(process);
        Row("peak working set of parlo.exe, one window shown, " + mode, memory.working_set, "MB");
        Row("peak private bytes of parlo.exe, one window shown, " + mode, memory.private_bytes,
            "MB");
    }
}

}  // namespace
}  // namespace parlo::zonesim

int main() {
    parlo::zonesim::Run();
    return 0;
}
