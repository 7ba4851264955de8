// The cost of one poll (presence test, read, change test) on the simulated desktop.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "bots_in_rooms.h"
#include "engine/program.h"
#include "platform/sim/sim_world.h"

namespace parlo {
namespace {

enum class Lookup {
    Direct,       // the room's class is found by the direct lookup
    AtlFallback,  // a CD-Rom game room of another "atl:" class, at the back: the scan walks all
    Absent,       // no Zone client: the presence test scans every window twice
};

struct PollFixture {
    sim::SimWorld world;
    Program program{world.platform(), [](Program&) { return BotList{}; }};

    PollFixture(int windows, bool keystroke, Lookup lookup) {
        sim::SimDesktop& d = world.desktop;
        RoomKind room = RoomKind::CdRomLobby;
        if (lookup == Lookup::Direct) {
            world.zone.OpenRoom(room);
            world.zone.Say(room, "Bob", "hello there");
        } else if (lookup == Lookup::AtlFallback) {
            room = RoomKind::CdRomGameroom;
            d.CreateTopLevel("ZoneClient");
            const WindowHandle top = d.CreateTopLevel("ATL:0042ABCD");
            d.CreateChild(top, "AtlAxWin");
            const WindowHandle control = d.CreateChild(d.CreateChild(top, "AtlAxWin"), "ChatControl");
            const WindowHandle chat = d.CreateChild(d.CreateChild(control, "AtlAxWin"), "ZoneChat");
            d.CreateChild(chat, "RichEdit20W");
            d.AppendLine(d.CreateChild(chat, "RichEdit20W"), "Bob> hello there");
            d.Activate(top);
        }
        program.Runs().SetRoom(BotId::None, room);
        program.State().keystroke_delivery = keystroke;
        program.Poll();  // the room was in front: it is followed from now on
        // Other programs' windows, all in front of the room.
        for (int i = 0; i < windows; ++i) {
            d.CreateTopLevel("OtherProgramWindow" + std::to_string(i % 17));
        }
    }
};

void BM_Poll(benchmark::State& state) {
    const auto lookup = static_cast<Lookup>(state.range(2));
    PollFixture f(static_cast<int>(state.range(0)), state.range(1) != 0, lookup);
    for (auto _ : state) {
        f.program.Poll();
        benchmark::ClobberMemory();
    }
    const char* names[] = {"direct lookup", "atl fallback scan", "client absent: two scans"};
    state.SetLabel(std::string(state.range(1) ? "whole-text, " : "line, ") +
                   names[state.range(2)]);
}
BENCHMARK(BM_Poll)->ArgsProduct({{10, 100, 1000}, {0, 1}, {0, 1, 2}});

// Bots running at once in 1, 2 or 4 open rooms (bench::StartBotsInRooms): the poll reads every
// room of a running bot. Idle, no room has a new line; otherwise every room has one at each
// poll, which its bot is handed.
void BM_PollRooms(benchmark::State& state) {
    const auto rooms = static_cast<std::size_t>(state.range(0));
    const bool new_lines = state.range(1) != 0;
    sim::SimWorld world;
    Program program(world.platform());
    for (std::size_t i = 0; i < rooms; ++i) world.zone.OpenRoom(kAllRoomKinds[i]);
    program.Start();
    bench::StartBotsInRooms(program, rooms, [&world](RoomKind kind) {
        world.desktop.Activate(world.zone.FindRoom(kind)->top);
    });
    bench::LineCount heard;
    program.SetObserver(&heard);
    // Two lines in turn: each is new to the poll after the other.
    const std::array<std::string, 2> lines = {"hello there", "how are you"};
    std::size_t next = 0;
    for (auto _ : state) {
        if (new_lines) {
            state.PauseTiming();
            for (std::size_t i = 0; i < rooms; ++i)
                world.zone.Say(kAllRoomKinds[i], "Bob", lines[next]);
            next ^= 1;
            state.ResumeTiming();
        }
        program.Poll();
        benchmark::ClobberMemory();
    }
    program.SetObserver(nullptr);
    // What the bots were handed, as a check of the setting: `rooms` a poll, or none.
    state.counters["lines/poll"] =
        static_cast<double>(heard.lines) / static_cast<double>(state.iterations());
    state.SetLabel(new_lines ? "a new line in every room" : "idle rooms");
}
BENCHMARK(BM_PollRooms)->ArgsProduct({{1, 2, 4}, {0, 1}});

void BM_WholeTextRead5000(benchmark::State& state) {
    sim::SimWorld world;
    Program program{world.platform(), [](Program&) { return BotList{}; }};
    world.zone.OpenRoom(RoomKind::FreeLobby);
    const std::string filler(60, 'x');
    // Just under the size at which the reader clears the display.
    while (world.desktop.TextLength(world.zone.FindRoom(RoomKind::FreeLobby)->display) < 4900) {
        world.zone.Say(RoomKind::FreeLobby, "Player", filler);
    }
    program.Runs().SetRoom(BotId::None, RoomKind::FreeLobby);
    program.State().keystroke_delivery = true;
    for (auto _ : state) {
        program.Poll();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WholeTextRead5000);

}  // namespace
}  // namespace parlo
