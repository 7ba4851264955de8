// The cost of one poll (presence test, read, change test) on the simulated desktop.
#include <benchmark/benchmark.h>

#include "engine/program.h"
#include "platform/sim/sim_world.h"

namespace parlo {
namespace {

// A desktop with `windows` top-level windows of other programs, one Free Lobby in front, and
// the lobby's direct class lookup either succeeding or failing (the window then carries a
// class the direct lookup does not match, so the fallback scans run).
struct PollFixture {
    sim::SimWorld world;
    Program program{world.platform(), [](Program&) { return BotList{}; }};

    PollFixture(int windows, bool keystroke, bool direct_lookup) {
        for (int i = 0; i < windows; ++i) {
            world.desktop.CreateTopLevel("OtherProgramWindow" + std::to_string(i % 17));
        }
        const auto& room = world.zone.OpenRoom(RoomKind::FreeLobby);
        world.zone.Say(RoomKind::FreeLobby, "Bob", "hello there");
        if (!direct_lookup) {
            // The fallback scans match on class too; an owned copy keeps the room out of them
            // while the direct lookup fails: every scan walks the whole desktop.
            world.desktop.Destroy(room.top);
        }
        program.State().target_room = RoomKind::FreeLobby;
        program.State().keystroke_delivery = keystroke;
    }
};

void BM_Poll(benchmark::State& state) {
    PollFixture f(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0);
    for (auto _ : state) {
        f.program.Poll();
        benchmark::ClobberMemory();
    }
    state.counters["windows"] = static_cast<double>(state.range(0));
    state.SetLabel(std::string(state.range(1) ? "whole-text" : "line") +
                   (state.range(2) ? ", direct lookup" : ", fallback scans"));
}
BENCHMARK(BM_Poll)->ArgsProduct({{10, 100, 1000}, {0, 1}, {1, 0}});

void BM_WholeTextRead5000(benchmark::State& state) {
    sim::SimWorld world;
    Program program{world.platform(), [](Program&) { return BotList{}; }};
    world.zone.OpenRoom(RoomKind::FreeLobby);
    // 4,990-odd characters of chat, just under the clearing threshold.
    std::string filler(60, 'x');
    while (world.desktop.TextLength(world.zone.FindRoom(RoomKind::FreeLobby)->display) < 4900) {
        world.zone.Say(RoomKind::FreeLobby, "Player", filler);
    }
    program.State().target_room = RoomKind::FreeLobby;
    program.State().keystroke_delivery = true;
    for (auto _ : state) {
        program.Poll();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WholeTextRead5000);

}  // namespace
}  // namespace parlo
