// Bots running at once, one in each of the first 1 to 4 room kinds, none of them answering what
// players say: the setting of the figures of a poll that reads several rooms.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/program.h"

namespace parlo::bench {

inline constexpr std::array<BotId, 4> kRoomBots = {BotId::Joke, BotId::Insult, BotId::Fortune,
                                                   BotId::Yomomma};

// With the rooms open and the program started: lets several bots run and starts one in each of
// the first `rooms` kinds. A room is read once it has been in front at a poll, so each is
// brought to the front (`bring_to_front(kind)`) and polled in turn.
template <typename BringToFront>
void StartBotsInRooms(Program& program, std::size_t rooms, BringToFront bring_to_front) {
    program.Choices().several_bots = true;
    for (std::size_t i = 0; i < rooms; ++i) {
        program.MenuCommand(kRoomBots[i]);
        program.SelectOption(kRoomBots[i], OptionIndexOf(kAllRoomKinds[i]));
        program.PressCommand1(kRoomBots[i]);
    }
    for (std::size_t i = 0; i < rooms; ++i) {
        bring_to_front(kAllRoomKinds[i]);
        program.Poll();
    }
}

// Counts the chat lines the poll hands on, as a check that every room was read.
struct LineCount : ProgramObserver {
    void OnChatLine(RoomKind, std::string_view, std::string_view) override { ++lines; }
    std::uint64_t lines = 0;
};

}  // namespace parlo::bench
