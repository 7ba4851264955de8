// Stand-ins until these bots are written; each moves to its own source.
#include "bots/all_bots.h"
#include "bots/stub_bot.h"

namespace parlo {

std::unique_ptr<Bot> MakeZmEchoBot(Program& p) { return MakeStubBot(p, BotId::ZmEcho, "ZM_EchoBOT"); }
std::unique_ptr<Bot> MakeZmRedirectBot(Program& p) { return MakeStubBot(p, BotId::ZmRedirect, "ZM_RedirectBOT"); }
std::unique_ptr<Bot> MakeCustomBotA(Program& p) { return MakeStubBot(p, BotId::CustomA, "CustomBOT A"); }
std::unique_ptr<Bot> MakeCustomBotB(Program& p) { return MakeStubBot(p, BotId::CustomB, "CustomBOT B"); }

}  // namespace parlo
