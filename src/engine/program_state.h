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
    BotId active_bot = BotId::None;
    bool bot_running = false;
    RoomKind target_room = RoomKind::CdRomLobby;
    bool busy_notice_shown = false;
    bool exiting = false;
    bool keystroke_delivery = false;
    bool command_cooldown = false;
    std::int16_t minute_tick_count = 0;
    std::int16_t joke_interval = 0;
    // Shared by the fight and blackjack bots: the minute tick was armed by an idle chat line.
    bool game_tick_armed = false;
    // Shared by the scramble and trivia bots: the open question was posted a second time.
    bool question_repeated = false;

    std::array<ChatLine, 4> current_line{};
    std::array<ChatLine, 4> last_line{};

    // The ZoneMessage relay: the last dialog's sender and message, and the message last relayed.
    std::string zm_sender;
    std::string zm_text;
    std::string zm_last_text;
};

}  // namespace parlo
