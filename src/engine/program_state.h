// The program's global state, owned by the one program object.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/bot_id.h"
#include "zone/chat_line.h"
#include "zone/room_kind.h"

namespace parlo {

struct ProgramState {
    bool exiting = false;
    bool keystroke_delivery = false;
    // The games' listing commands' shared cool-down runs.
    bool command_cooldown = false;
    // The games' shared flags (two games never run at once). The fight and blackjack bots: the
    // minute tick was armed by an idle chat line. The scramble and trivia bots: the open
    // question was posted a second time.
    bool game_tick_armed = false;
    bool question_repeated = false;

    std::array<ChatLine, 4> current_line{};
    std::array<ChatLine, 4> last_line{};

    // The ZoneMessage relay: the last dialog's sender and message, and the message last relayed.
    std::string zm_sender;
    std::string zm_text;
    std::string zm_last_text;
};

}  // namespace parlo
