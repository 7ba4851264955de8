// Start-up and the first START of a game with "Keep all-time scores" ticked and a
// parlo-scores.txt of many players in the working folder: the file is read at that START, not
// at start-up.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bots/all_time_scores.h"
#include "engine/program.h"
#include "platform/sim/sim_world.h"
#include "ui/settings_file.h"

namespace parlo {
namespace {

// `rows` players spread over the four games, with names and points of usual lengths.
sim::MemoryFileStore FolderWithScores(int rows) {
    constexpr std::string_view kGames[] = {"FightBOT", "ScrambleBOT", "TriviaBOT", "BlackJackBOT"};
    sim::MemoryFileStore files;
    files.files[std::string(kSettingsFileName)] = "[Options]\r\nAllTimeScores=1\r\n";
    std::string content;
    for (int i = 0; i < rows; ++i) {
        content += kGames[i % 4];
        content += "\tPlayer_" + std::to_string(i) + "\t" + std::to_string(i % 977) + "\r\n";
    }
    files.files[std::string(kScoresFileName)] = std::move(content);
    return files;
}

// From the program object's creation to the Loaded banner in four open rooms.
void BM_StartUpWithScoresFile(benchmark::State& state) {
    const sim::MemoryFileStore files = FolderWithScores(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<sim::SimWorld>();
        world->files.files = files.files;
        for (RoomKind kind : kAllRoomKinds) world->zone.OpenRoom(kind);
        state.ResumeTiming();

        auto program = std::make_unique<Program>(world->platform());
        program->Start();
        benchmark::DoNotOptimize(program.get());

        state.PauseTiming();
        if (world->zone.Posts().size() != 4) state.SkipWithError("the banners were not posted");
        if (!program->Choices().all_time_scores) state.SkipWithError("the choice is not on");
        program.reset();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpWithScoresFile)->Arg(0)->Arg(100'000)->Unit(benchmark::kMillisecond);

// FightBOT's START, the first of a game in the run: the file read, its rows taken.
void BM_FirstGameStartWithScoresFile(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const sim::MemoryFileStore files = FolderWithScores(rows);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<sim::SimWorld>();
        world->files.files = files.files;
        world->zone.OpenRoom(RoomKind::CdRomLobby);
        auto program = std::make_unique<Program>(world->platform());
        program->Start();
        program->MenuCommand(BotId::Fight);
        state.ResumeTiming();

        program->PressCommand1(BotId::Fight);
        benchmark::DoNotOptimize(program.get());

        state.PauseTiming();
        if (program->Games().AllTime().Table("FightBOT")->size() != static_cast<std::size_t>(rows / 4))
            state.SkipWithError("the scores were not read");
        program.reset();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstGameStartWithScoresFile)->Arg(0)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace parlo
