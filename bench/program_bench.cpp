// Start-up of the program object, and parlo-sim running an hour of a busy room.
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>

#include "engine/program.h"
#include "platform/sim/sim_world.h"
#include "runner.h"
#include "script.h"

namespace parlo {
namespace {

// Start-up with the real bots: the start-up tables filled, the OS identified, the tray icon
// added and the Loaded banner posted into four open rooms.
void BM_ProgramStartUp(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<sim::SimWorld>();
        for (RoomKind kind : kAllRoomKinds) world->zone.OpenRoom(kind);
        state.ResumeTiming();

        auto program = std::make_unique<Program>(world->platform());
        program->Start();
        benchmark::DoNotOptimize(program.get());

        state.PauseTiming();
        if (world->zone.Posts().size() != 4) state.SkipWithError("the banners were not posted");
        program.reset();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProgramStartUp)->Unit(benchmark::kMillisecond);

struct NullBuffer final : std::streambuf {
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// parlo-sim: one hour of virtual time in a Free Lobby where a player says a line every second
// while EchoBOT runs and answers each one; the transcript is written to a discarding stream.
void BM_SimHourOfChat(benchmark::State& state) {
    std::string script =
        "room FreeLobby\nstart\nmenu EchoBOT\noption EchoBOT FreeLobby\npress EchoBOT\n";
    for (int i = 0; i < 3600; ++i) {
        script += "say FreeLobby Bob line " + std::to_string(i) + " of the hour\nwait 1s\n";
    }
    const simtool::ParsedScript parsed = simtool::ParseScript(script, "bench");
    if (!parsed.errors.empty()) {
        state.SkipWithError("bad script");
        return;
    }
    int lines = 0;
    for (auto _ : state) {
        NullBuffer buffer;
        std::ostream out(&buffer);
        simtool::Runner runner(out);
        for (const simtool::Command& c : parsed.commands) runner.Execute(c);
        const auto* room = runner.World().zone.FindRoom(RoomKind::FreeLobby);
        lines = room ? runner.World().desktop.LineCount(room->display) : 0;
    }
    // At least each player's line and its echo must be in the room.
    if (lines < 7200) state.SkipWithError("the echo bot did not answer");
    state.counters["room_lines"] = lines;
}
BENCHMARK(BM_SimHourOfChat)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace parlo
