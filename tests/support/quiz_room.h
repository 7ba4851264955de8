// One lobby with the program watching it, for the question games: start a bot on small tables,
// force which row is drawn, move virtual time to a point relative to START.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "program_harness.h"

namespace parlo::testing {

struct QuizRoom {
    static constexpr RoomKind kRoom = RoomKind::CdRomLobby;  // the windows' default option

    ProgramHarness h;
    std::int64_t started_at = 0;  // when the last START enabled the minute tick

    QuizRoom() {
        h.Start();
        h.OpenRoom(kRoom);
        h.RunFor(1000);
    }

    // Loads every settings window through the tray menu, as the first bot command does.
    void LoadWindows(BotId bot) { h.Open(bot); }
    Tables& T() { return h.P().ContentTables(); }

    // The next draw picks `row` of a table of `rows` rows.
    void ForceRow(std::size_t row, std::size_t rows) {
        h.world.random.Queue((static_cast<double>(row) + 0.5) / static_cast<double>(rows - 1));
    }

    void Press(BotId bot) {
        h.Press(bot);
        started_at = Now();
    }
    std::int64_t Now() const { return h.world.timers.NowMs(); }
    // Runs until `ms` after the last START.
    void RunToAfterStart(std::int64_t ms) {
        if (started_at + ms > Now()) h.RunFor(started_at + ms - Now());
    }
    // Lets the program read back its own posts.
    void Settle() { h.RunFor(1000); }
    void Say(std::string_view name, std::string_view text) {
        h.Say(kRoom, name, text);
        Settle();
    }
    std::vector<std::string> Posts() { return h.TakePosts(); }
};

}  // namespace parlo::testing
