// Figures of Parlo on the real platform (under Wine in this repository's runs), side by side with
// the simulated desktop: the cost of one poll, the time from a player's line to the bot's answer,
// the program's idle CPU share and its memory. Prints a table; asserts nothing.
//   win32_bench.exe [idle-seconds]
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/startup.h"
#include "bots_in_rooms.h"
#include "engine/program.h"
#include "platform/counting_window_system.h"
#include "platform/sim/sim_world.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_text.h"
#include "process_figures.h"
#include "support/fixed_system_info.h"
#include "support/gui_thread.h"
#include "support/zone_sim_process.h"
#include "zone/window_locator.h"

namespace parlo::win32 {
namespace {

using bench::ProcessCpuSeconds;
using bench::TrivialProgramMemory;
using testing::FixedSystemInfo;
using testing::PumpFor;
using testing::PumpUntil;
using testing::ZoneSimProcess;

double Seconds() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Microseconds per poll of a started program whose room is open, with EchoBOT running.
double PollMicros(Program& program, int polls) {
    const double start = Seconds();
    for (int i = 0; i < polls; ++i) program.Poll();
    return (Seconds() - start) * 1e6 / polls;
}

// Round trips per poll through the counting window system the program was given.
double PollRoundTrips(Program& program, const CountingWindowSystem& counted, int polls) {
    const std::uint64_t before = counted.RoundTrips();
    for (int i = 0; i < polls; ++i) program.Poll();
    return static_cast<double>(counted.RoundTrips() - before) / polls;
}

// Microseconds of one round trip to zone-sim.exe: a message its chat display answers.
double RoundTripMicros(Win32WindowSystem& windows, RoomKind room) {
    WindowLocator locator(windows);
    const WindowHandle top = locator.FindRoomWindow(room);
    const WindowHandle display = top ? locator.FindChatDisplay(room, top) : 0;
    constexpr int kCalls = 1000;
    const double start = Seconds();
    for (int i = 0; i < kCalls; ++i) windows.LineCount(display);
    return (Seconds() - start) * 1e6 / kCalls;
}

void StartEcho(Program& program, RoomKind room) {
    program.MenuCommand(BotId::Echo);
    for (int i = 0; i < 4; ++i)
        if (RoomKindOfOption(i) == room) program.SelectOption(BotId::Echo, i);
    program.PressCommand1(BotId::Echo);
}

// EchoBOT, running, made to echo only `player`. Echoing everyone it would echo its own echo as
// well, and that second post, with the pause after it, would hold up the program when the next
// line comes.
void EchoOnly(Program& program, std::string_view player) {
    program.MenuCommand(BotId::Echo);
    program.PressCommand1(BotId::Echo);  // STOP
    program.MenuCommand(BotId::Echo);
    program.ClickCheck(BotId::Echo, 1);
    program.TypeText(BotId::Echo, 0, player);
    program.PressCommand1(BotId::Echo);  // START
}

HWND ChatDisplay(Win32WindowSystem& windows, RoomKind room) {
    WindowLocator locator(windows);
    const WindowHandle top = locator.FindRoomWindow(room);
    return ToHwnd(top ? locator.FindChatDisplay(room, top) : 0);
}

std::wstring TextOf(HWND display) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(display, WM_GETTEXTLENGTH, 0, 0)) + 1,
                      L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(display, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

// The moment `answer` shows in zone-sim's `display` (Seconds()), or -1 when it does not within
// 3 s. It is watched from a thread of its own, while this one pumps: this thread runs the
// program, which EchoBOT holds for 50 ms after each echo, so it would see the answer only
// then.
double WhenShown(HWND display, const std::wstring& answer) {
    std::atomic<double> shown{-1};
    std::atomic<bool> watching{true};
    std::thread watcher([&] {
        const double limit = Seconds() + 3;
        LRESULT length_seen = -1;
        while (Seconds() < limit) {
            const LRESULT length = SendMessageW(display, WM_GETTEXTLENGTH, 0, 0);
            if (length != length_seen && TextOf(display).find(answer) != std::wstring::npos) {
                shown = Seconds();
                break;
            }
            length_seen = length;
            Sleep(1);
        }
        watching = false;
    });
    PumpUntil([&] { return !watching; }, 4000);
    watcher.join();
    return shown;
}

// Microseconds per poll of bots running in every room of `rooms` (bench::StartBotsInRooms),
// all idle, then with a new line in each room at every poll (`say(kind, text)` shows it, before
// the poll's time starts); the lines handed on per poll check that every room was read.
struct RoomsPoll {
    double idle_us;
    double new_line_us;
    double lines_per_poll;
};
template <typename Say>
RoomsPoll PollRooms(Program& program, std::size_t rooms, Say say, int polls) {
    RoomsPoll figures{PollMicros(program, polls), 0, 0};
    bench::LineCount heard;
    program.SetObserver(&heard);
    double spent = 0;
    for (int i = 0; i < polls; ++i) {
        for (std::size_t r = 0; r < rooms; ++r)
            say(kAllRoomKinds[r], i % 2 ? "how are you" : "hello there");
        const double start = Seconds();
        program.Poll();
        spent += Seconds() - start;
    }
    program.SetObserver(nullptr);
    figures.new_line_us = spent * 1e6 / polls;
    figures.lines_per_poll = static_cast<double>(heard.lines) / polls;
    return figures;
}

void PrintRooms(const std::string& where, std::size_t rooms, const RoomsPoll& figures) {
    const std::string label =
        where + ", " + std::to_string(rooms) + (rooms > 1 ? " rooms" : " room");
    std::printf("%-58s %9.2f us\n", (label + ", idle").c_str(), figures.idle_us);
    std::printf("%-58s %9.2f us, %.0f lines a poll\n", (label + ", a new line in each").c_str(),
                figures.new_line_us, figures.lines_per_poll);
}

// Bots running at once in 1, 2 and 4 rooms, on the simulated desktop and under Wine.
void RunRooms() {
    for (std::size_t rooms : {1, 2, 4}) {
        sim::SimWorld world;
        for (std::size_t r = 0; r < rooms; ++r) world.zone.OpenRoom(kAllRoomKinds[r]);
        Program program(world.platform());
        program.Start();
        bench::StartBotsInRooms(program, rooms, [&world](RoomKind kind) {
            world.desktop.Activate(world.zone.FindRoom(kind)->top);
        });
        PrintRooms("poll, simulated desktop", rooms,
                   PollRooms(
                       program, rooms,
                       [&world](RoomKind kind, std::string_view text) {
                           world.zone.Say(kind, "Bob", text);
                       },
                       20000));
    }
    for (std::size_t rooms : {1, 2, 4}) {
        ZoneSimProcess zone;
        if (!zone.Ready()) {
            std::printf("zone-sim.exe did not start\n");
            return;
        }
        for (std::size_t r = 0; r < rooms; ++r)
            zone.Do("room " + std::string(RoomKindName(kAllRoomKinds[r])));
        Win32Platform platform;
        FixedSystemInfo system(false);
        Program program(Platform{platform.windows, platform.input, platform.timers, platform.random,
                                 platform.shell, platform.files, system});
        program.Start();
        bench::StartBotsInRooms(program, rooms, [&zone](RoomKind kind) {
            zone.Do("front " + std::string(RoomKindName(kind)));
        });
        PrintRooms(
            "poll, Win32 under Wine", rooms,
            PollRooms(
                program, rooms,
                [&zone](RoomKind kind, std::string_view text) {
                    zone.Do("say " + std::string(RoomKindName(kind)) + " Bob " + std::string(text));
                },
                300));
    }
}

void Run(int idle_seconds) {
    const RoomKind room = RoomKind::FreeLobby;
    std::printf("%-58s %12s\n", "measure", "value");

    // The simulated desktop, for comparison.
    for (bool keystrokes : {false, true}) {
        sim::SimWorld world;
        if (keystrokes) {
            world.system.record.major = 4;
            world.system.record.minor = 10;
            world.system.record.platform = 1;
        }
        Program program(world.platform());
        world.zone.OpenRoom(room);
        program.Start();
        StartEcho(program, room);
        world.zone.Say(room, "Bob", "hello");
        std::printf("%-58s %9.2f us\n",
                    keystrokes ? "poll, simulated desktop, whole-text method"
                               : "poll, simulated desktop, line method",
                    PollMicros(program, 20000));
    }

    std::printf("%-58s %9.1f MB\n", "peak working set of a trivial program",
                TrivialProgramMemory().working_set);
    for (bool keystrokes : {false, true}) {
        ZoneSimProcess zone;
        if (!zone.Ready()) {
            std::printf("zone-sim.exe did not start\n");
            return;
        }
        zone.Do("room FreeLobby");
        Win32Platform platform;
        CountingWindowSystem counted(platform.windows);
        FixedSystemInfo system(keystrokes);
        Program program(Platform{counted, platform.input, platform.timers, platform.random,
                                 platform.shell, platform.files, system});
        program.Start();
        // A hundred lines back to back are a flood that pacing holds to a line every 2 s: the
        // figures measure reading and posting, so pacing is off here. Start reads the choices
        // from the Parlo.ini the run before saved, so this comes after it.
        program.Choices().pacing = false;
        StartEcho(program, room);
        zone.Do("say FreeLobby Bob hello");
        PumpUntil([] { return false; }, 1500);
        const double round_trip = RoundTripMicros(platform.windows, room);
        const double poll = PollMicros(program, 300);
        if (!keystrokes) {
            std::printf("%-58s %9.2f us\n",
                        "one round trip to zone-sim.exe (a chat display message)", round_trip);
            std::printf("%-58s %9s\n", "searches kept between polls",
                        platform.windows.KeepsSearches() ? "yes" : "no");
        }
        std::printf("%-58s %9.2f us = %5.1f round trips\n",
                    keystrokes ? "poll, Win32 under Wine, whole-text method"
                               : "poll, Win32 under Wine, line method",
                    poll, poll / round_trip);
        std::printf("%-58s %9.1f\n",
                    keystrokes ? "round trips per poll, steady, whole-text method"
                               : "round trips per poll, steady, line method",
                    PollRoundTrips(program, counted, 300));
        // The line is shown before zone-sim answers, and no timer of ours runs meanwhile: the
        // next poll is the one that finds it (and EchoBOT's answer is part of it).
        zone.Do("say FreeLobby Bob counted");
        std::printf("%-58s %9.1f\n",
                    keystrokes ? "round trips of a poll with new chat and its echo, whole text"
                               : "round trips of a poll with new chat and its echo, line method",
                    PollRoundTrips(program, counted, 1));

        // From the line appearing to the answer appearing; the poll runs every 100 ms. Each line
        // comes at a random moment of the poll's period, as a player's would: right after an
        // answer would be just after a poll. The seed is fixed so that runs compare.
        std::mt19937 arrival(27);
        std::uniform_int_distribution<unsigned> pause_ms(0, kPollIntervalPresentMs - 1);
        EchoOnly(program, "Bob");
        const HWND display = ChatDisplay(platform.windows, room);
        std::vector<double> latencies;
        for (int i = 0; i < 100; ++i) {
            const std::string text = "line" + std::to_string(i) + (keystrokes ? "k" : "m");
            const std::wstring answer = L"Me> " + Wide(text);
            PumpFor(pause_ms(arrival));
            zone.Do("say FreeLobby Bob " + text);
            const double said = Seconds();
            const double shown = WhenShown(display, answer);
            latencies.push_back(shown < 0 ? 3000 : (shown - said) * 1000);
        }
        std::sort(latencies.begin(), latencies.end());
        std::printf("%-58s %9.1f ms\n",
                    keystrokes ? "line to answer, median, keystroke delivery"
                               : "line to answer, median, message delivery",
                    latencies[latencies.size() / 2]);
        std::printf("%-58s %9.1f ms\n",
                    keystrokes ? "line to answer, worst of 100, keystroke delivery"
                               : "line to answer, worst of 100, message delivery",
                    latencies.back());

        if (!keystrokes && idle_seconds > 0) {
            const double cpu_before = ProcessCpuSeconds();
            const double wall_before = Seconds();
            PumpUntil([] { return false; }, static_cast<unsigned>(idle_seconds) * 1000);
            const double share =
                (ProcessCpuSeconds() - cpu_before) / (Seconds() - wall_before) * 100;
            std::printf("%-58s %9.3f %%\n", "CPU share of one core, EchoBOT in an idle room",
                        share);
        }
        PROCESS_MEMORY_COUNTERS memory{};
        GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
        std::printf("%-58s %9.1f MB\n", "peak working set of this process",
                    static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0));
    }
    RunRooms();
}

}  // namespace
}  // namespace parlo::win32

int main(int argc, char** argv) {
    parlo::win32::Run(argc > 1 ? std::atoi(argv[1]) : 60);
    return 0;
}
