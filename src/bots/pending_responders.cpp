// Stand-ins until these bots are written; each moves to its own source.
#include "bots/all_bots.h"
#include "bots/stub_bot.h"

namespace parlo {

// Each factory passes MakeStubBot the bot's BotId together with its caption, which is the same
// caption the full bots return from MenuCaption, such as "GreetingBOT" for BotId::Greeting.
std::unique_ptr<Bot> MakeGreetingBot(Program& p) { return MakeStubBot(p, BotId::Greeting, "GreetingBOT"); }
std::unique_ptr<Bot> MakeEchoBot(Program& p) { return MakeStubBot(p, BotId::Echo, "EchoBOT"); }
std::unique_ptr<Bot> MakeJokeBot(Program& p) { return MakeStubBot(p, BotId::Joke, "JokeBOT"); }
std::unique_ptr<Bot> MakeYomommaBot(Program& p) { return MakeStubBot(p, BotId::Yomomma, "Yo_MommaBOT"); }
std::unique_ptr<Bot> MakeInsultBot(Program& p) { return MakeStubBot(p, BotId::Insult, "InsultBOT"); }
std::unique_ptr<Bot> MakeFortuneBot(Program& p) { return MakeStubBot(p, BotId::Fortune, "FortuneBOT"); }
std::unique_ptr<Bot> MakeSexBot(Program& p) { return MakeStubBot(p, BotId::Sex, "SexBOT"); }

}  // namespace parlo
