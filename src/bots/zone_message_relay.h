// The relay step of the two ZoneMessage bots, run by the poll while one of them is active:
// finds the frontmost ZoneMessage dialog, reads it, hands a message not relayed before to the
// running bot, and closes the dialog. A dialog that could not be read is left for the next poll;
// one from an ignored player is closed and nothing more.
#pragma once

#include <functional>
#include <string>

#include "zone/room_kind.h"
#include "zone/zone_message.h"

namespace parlo {

class Program;

// Called with a message whose text differs from the one last relayed.
using RelayAction = std::function<void(ZoneMessageDialogs& dialogs, WindowHandle dialog,
                                       const std::string& sender, const std::string& text)>;

// `room` is the relaying bot's, for the log.
void RelayZoneMessage(Program& program, RoomKind room, const RelayAction& relay);

// Before a dialog is read.
inline constexpr int kZoneMessageReadPauseMs = 300;

}  // namespace parlo
