// The one place where bots are registered, in tray-menu order.
#include "engine/program.h"

namespace parlo {

BotList CreateAllBots(Program& /*program*/) {
    BotList bots;
    return bots;
}

}  // namespace parlo
