// The one place where bots are registered, in tray-menu order.
#include "bots/all_bots.h"
#include "engine/program.h"

namespace parlo {

BotList CreateAllBots(Program& program) {
    BotList bots;
    for (auto make : {MakeGreetingBot, MakeEchoBot, MakeJokeBot, MakeYomommaBot, MakeInsultBot,
                      MakeFortuneBot, MakeSexBot, MakeFightBot, MakeScrambleBot, MakeTriviaBot,
                      MakeBlackJackBot, MakeZmEchoBot, MakeZmRedirectBot, MakeCustomBotA,
                      MakeCustomBotB}) {
        bots.push_back(make(program));
    }
    return bots;
}

}  // namespace parlo
