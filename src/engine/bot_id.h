#pragma once

#include <cstddef>
#include <cstdint>

namespace parlo {

// The values of `ActiveBot`; 11 is never used.
enum class BotId : std::int16_t {
    None = 0,
    Greeting = 1,
    Echo = 2,
    Joke = 3,
    Insult = 4,
    Sex = 5,
    Fight = 6,
    Scramble = 7,
    ZmRedirect = 8,
    Fortune = 9,
    Trivia = 10,
    Yomomma = 12,
    ZmEcho = 13,
    BlackJack = 14,
    CustomA = 15,
    CustomB = 16,
};
// Room for every id, None included, in tables indexed by id.
inline constexpr std::size_t kBotIdSlots = 17;

}  // namespace parlo
