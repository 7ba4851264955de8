// Factories of the fifteen bots, each defined in the bot's own source.
#pragma once

#include <memory>

#include "bots/bot.h"

namespace parlo {

std::unique_ptr<Bot> MakeGreetingBot(Program& program);
std::unique_ptr<Bot> MakeEchoBot(Program& program);
std::unique_ptr<Bot> MakeJokeBot(Program& program);
// The interval in seconds the JokeBOT `bot` took at its last START in interval mode.
int JokeIntervalSeconds(const Bot& bot);
std::unique_ptr<Bot> MakeYomommaBot(Program& program);
std::unique_ptr<Bot> MakeInsultBot(Program& program);
std::unique_ptr<Bot> MakeFortuneBot(Program& program);
std::unique_ptr<Bot> MakeSexBot(Program& program);
std::unique_ptr<Bot> MakeFightBot(Program& program);
std::unique_ptr<Bot> MakeScrambleBot(Program& program);
std::unique_ptr<Bot> MakeTriviaBot(Program& program);
std::unique_ptr<Bot> MakeBlackJackBot(Program& program);
std::unique_ptr<Bot> MakeZmEchoBot(Program& program);
std::unique_ptr<Bot> MakeZmRedirectBot(Program& program);
std::unique_ptr<Bot> MakeCustomBotA(Program& program);
std::unique_ptr<Bot> MakeCustomBotB(Program& program);

}  // namespace parlo
