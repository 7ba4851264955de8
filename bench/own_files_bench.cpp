// Start-up with the user's own tables in the working folder, and the first menu command, which
// makes the windows, reads the other tables and takes the remembered settings.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/own_tables.h"
#include "engine/program.h"
#include "platform/sim/sim_world.h"

namespace parlo {
namespace {

// `rows` rows for each of the six tables, each row of a usual length and shape.
void PutOwnTables(sim::MemoryFileStore& files, int rows) {
    if (rows == 0) return;
    for (OwnTable table : kAllOwnTables) {
        std::string content = "# " + std::to_string(rows) + " rows of the user's own\n";
        for (int i = 0; i < rows; ++i) {
            const std::string n = std::to_string(i);
            switch (table) {
                case OwnTable::Jokes:
                    content += "Q: What did joke number " + n + " say to the next one?\tA: You are up, " + n + ".|\n";
                    break;
                case OwnTable::Words:
                    content += "BOARD GAME\tGame of the Year " + n + "|\n";
                    break;
                case OwnTable::Trivia:
                    content += "What number comes after " + n + " in our club's own list?\t" + n +
                               " plus one\tthe next one\t" + std::to_string(i + 1) + "|\n";
                    break;
                default:
                    content += "A line of the user's own, row " + n + " of the table, with some words.|\n";
                    break;
            }
        }
        files.files[std::string(FileOf(table).name)] = std::move(content);
    }
}

void PutSettings(sim::MemoryFileStore& files) {
    sim::SimWorld world;
    Program program(world.platform());
    program.Start();
    program.MenuCommand(BotId::Joke);
    program.Exit();
    files.files[std::string(kSettingsFileName)] = world.files.files[std::string(kSettingsFileName)];
}

// From the program object's creation to the Loaded banner in four open rooms.
void BM_StartUpWithOwnTables(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    sim::MemoryFileStore files;
    PutOwnTables(files, rows);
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
        if (program->ContentTables().greetings.size() < static_cast<std::size_t>(rows))
            state.SkipWithError("the greetings were not read");
        program.reset();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpWithOwnTables)->Arg(0)->Arg(10'000)->Unit(benchmark::kMillisecond);

// The first bot command: the fifteen windows made, the joke, word and trivia files read and
// Parlo.ini taken.
void BM_FirstMenuCommandWithOwnTables(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    sim::MemoryFileStore files;
    PutOwnTables(files, rows);
    PutSettings(files);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<sim::SimWorld>();
        world->files.files = files.files;
        auto program = std::make_unique<Program>(world->platform());
        program->Start();
        state.ResumeTiming();

        program->MenuCommand(BotId::Trivia);
        benchmark::DoNotOptimize(program.get());

        state.PauseTiming();
        if (program->ContentTables().words.size() < static_cast<std::size_t>(rows))
            state.SkipWithError("the words were not read");
        program.reset();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstMenuCommandWithOwnTables)->Arg(0)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace parlo
