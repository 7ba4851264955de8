// What a view may want to hear of the program's work, e.g. for an event log. Every hook does
// nothing by default; a hook must not call back into the program.
#pragma once

#include <string_view>

#include "engine/bot_id.h"
#include "zone/room_kind.h"

namespace parlo {

class ProgramObserver {
  public:
    virtual ~ProgramObserver() = default;
    // A new chat line, as read, before it is handed to the running bot.
    virtual void OnChatLine(RoomKind /*room*/, std::string_view /*speaker*/,
                            std::string_view /*text*/) {}
    // A line that went into the room's chat.
    // `bot` posted it; none for the program's own banners, and while one bot runs at a time.
    virtual void OnPost(RoomKind /*room*/, std::string_view /*text*/, BotId /*bot*/) {}
    // A post that could not be put into the open room's chat input (no input box, a refused
    // text, keys that could not be typed whole); nothing of it was sent.
    virtual void OnPostUnsent(RoomKind /*room*/, std::string_view /*text*/) {}
    // The pacing rule in force, at start: "on: 5 lines at once, then one every 2 s", or "off".
    virtual void OnPacingRule(std::string_view /*note*/) {}
    // The players' rules in force, at start: "cooldown 30 s; 2 players ignored", or
    // "cooldown off; nobody ignored".
    virtual void OnPlayerRules(std::string_view /*note*/) {}
    // The pacer held the first line of a burst, dropped or refused a line (reason and text),
    // or a room's queue emptied (how many held, the longest wait, how many dropped).
    virtual void OnPacing(std::string_view /*note*/) {}
    virtual void OnBotStarted(BotId /*bot*/) {}
    virtual void OnBotStopped(BotId /*bot*/) {}
    // A ZoneMessage about to be relayed.
    virtual void OnZoneMessage(std::string_view /*sender*/, std::string_view /*text*/) {}
    // The first line of a player that the ignore list or the cooldown kept from the bots.
    virtual void OnPlayerHeldBack(RoomKind /*room*/, std::string_view /*speaker*/,
                                  std::string_view /*why*/) {}
    // Something a file of the working folder held that was not taken (a bad row, a setting
    // out of range), or a file that could not be written; `line` is 0 for the whole file.
    virtual void OnFileNote(std::string_view /*file*/, int /*line*/, std::string_view /*note*/) {}
};

}  // namespace parlo
