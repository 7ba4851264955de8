// Typing into the simulated client: what a long post costs when it is delivered key by key.
#include <benchmark/benchmark.h>

#include "engine/program.h"
#include "platform/sim/sim_world.h"

namespace parlo {
namespace {

// One post of N characters typed into the Free Lobby's chat input and sent with Enter.
void BM_TypedPost(benchmark::State& state) {
    sim::SimWorld world;
    Program program{world.platform(), [](Program&) { return BotList{}; }};
    program.State().keystroke_delivery = true;
    const auto& room = world.zone.OpenRoom(RoomKind::FreeLobby);
    const WindowHandle display = room.display;
    const std::string text(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        program.PostChat(text, RoomKind::FreeLobby);
        state.PauseTiming();
        const auto posts = world.zone.TakePosts();
        if (posts.size() != 1 || posts[0].text.size() != text.size()) {
            state.SkipWithError("the post was not typed whole");
            break;
        }
        world.desktop.SetText(display, "");
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TypedPost)
    ->RangeMultiplier(10)
    ->Range(1'000, 1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace parlo
