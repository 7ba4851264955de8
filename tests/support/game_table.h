// One lobby where a game bot runs: players' lines, posts stamped with their virtual time, and
// stepping to the next tick of a game timer.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "program_harness.h"

namespace parlo::testing {

struct GameTable {
    static constexpr RoomKind kRoom = RoomKind::CdRomLobby;  // the windows' default option

    ProgramHarness h;
    // Every post of the program with the virtual time it appeared.
    std::vector<std::pair<std::int64_t, std::string>> stamped;

    GameTable() {
        h.Start();
        h.OpenRoom(kRoom);
        h.world.zone.on_line = [this](RoomKind, const std::string& line) {
            const std::string me = h.world.zone.UserName() + "> ";
            if (line.compare(0, me.size(), me) == 0)
                stamped.emplace_back(Now(), line.substr(me.size()));
        };
        h.RunFor(1000);
    }

    // Opens the bot's window (which loads all windows) and starts it; its On banner is read
    // back by the next polls, which arms the minute tick of the games.
    void StartBot(BotId bot) {
        h.Open(bot);
        h.Press(bot);
        h.RunFor(300);
    }
    void Press(BotId bot) {
        h.Press(bot);
        h.RunFor(300);
    }

    std::int64_t Now() const { return h.world.timers.NowMs(); }
    // A player's line, then two polls: one hands it over, the next reads back what we posted.
    void Chat(std::string_view name, std::string_view text) {
        h.Say(kRoom, name, text);
        h.RunFor(200);
    }
    std::vector<std::string> Posts() { return h.TakePosts(); }

    // Runs up to and including the next tick of a running timer.
    void NextTick(TimerId id) {
        ASSERT_TRUE(h.world.timers.IsEnabled(id)) << "timer " << static_cast<int>(id);
        h.RunFor(h.world.timers.NextDue(id) - Now());
    }
    bool On(TimerId id) const { return h.world.timers.IsEnabled(id); }

    // When `text` was last posted; -1 if never.
    std::int64_t PostedAt(std::string_view text) const {
        for (auto it = stamped.rbegin(); it != stamped.rend(); ++it) {
            if (it->second == text) return it->first;
        }
        return -1;
    }
};

}  // namespace parlo::testing
