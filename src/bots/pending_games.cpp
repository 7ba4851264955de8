// Stand-ins until these bots are written; each moves to its own source.
#include "bots/all_bots.h"
#include "bots/stub_bot.h"

namespace parlo {

std::unique_ptr<Bot> MakeFightBot(Program& p) { return MakeStubBot(p, BotId::Fight, "FightBOT"); }
std::unique_ptr<Bot> MakeScrambleBot(Program& p) { return MakeStubBot(p, BotId::Scramble, "ScrambleBOT"); }
std::unique_ptr<Bot> MakeTriviaBot(Program& p) { return MakeStubBot(p, BotId::Trivia, "TriviaBOT"); }
std::unique_ptr<Bot> MakeBlackJackBot(Program& p) { return MakeStubBot(p, BotId::BlackJack, "BlackJackBOT"); }

}  // namespace parlo
