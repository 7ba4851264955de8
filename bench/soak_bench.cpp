// The virtual week of the soak (healthy and with fault bursts), and the poll's cost while
// ZoneMessage dialogs pile up on the desktop.
#include <benchmark/benchmark.h>

#include "engine/program.h"
#include "platform/sim/sim_world.h"
#include "soak.h"

namespace parlo {
namespace {

// parlo-soak's seven days: all fifteen bots in turn with players, ZoneMessages, restarts.
void BM_SoakWeek(benchmark::State& state) {
    soak::Options options;
    options.days = 7;
    options.fault_rate = state.range(0) == 0 ? 0.0 : 0.05;
    soak::Report report;
    for (auto _ : state) report = soak::Run(options);
    if (!report.Passed()) state.SkipWithError(report.problems.front().c_str());
    state.counters["virtual_days"] = static_cast<double>(report.virtual_ms) / 86'400'000.0;
    state.counters["peak_rss_MB"] = static_cast<double>(report.peak_resident_kb) / 1024.0;
    state.SetLabel(options.fault_rate > 0 ? "fault bursts at 0.05" : "healthy");
}
BENCHMARK(BM_SoakWeek)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// ZM_RedirectBOT runs in a Free Lobby while `dialogs` ZoneMessage pop-ups wait behind another
// program's dialog: every poll asks for the frontmost dialog and finds the other program's.
void BM_PollWithZoneMessagesOpen(benchmark::State& state) {
    sim::SimWorld world;
    Program program(world.platform());
    world.zone.OpenRoom(RoomKind::FreeLobby);
    program.Start();
    program.MenuCommand(BotId::ZmRedirect);
    program.SelectOption(BotId::ZmRedirect, 2);
    program.PressCommand1(BotId::ZmRedirect);
    for (int64_t i = 0; i < state.range(0); ++i) {
        world.zone.OpenZoneMessage("Bob", "message " + std::to_string(i));
    }
    world.desktop.Activate(world.desktop.CreateTopLevel("#32770", "Save As"));
    for (auto _ : state) {
        program.Poll();
        benchmark::ClobberMemory();
    }
    if (world.zone.OpenZoneMessages() != static_cast<std::size_t>(state.range(0))) {
        state.SkipWithError("a dialog was handled");
    }
}
BENCHMARK(BM_PollWithZoneMessagesOpen)->Arg(0)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace parlo
