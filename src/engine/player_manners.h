// What a player may ask of the bots: the per-player command cooldown and the ignore list. Names
// are compared as the program compares names, Unicode case aside. The user's own lines are
// never held back: the user is known by the name under which the program's own posts come back.
// Everything here stays bounded whatever the chat holds.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "zone/room_kind.h"

namespace parlo {

inline constexpr std::string_view kIgnoreFileName = "parlo-ignore.txt";

// Whether `names` holds `name`, letter case aside.
bool ListsName(const std::vector<std::string>& names, std::string_view name);
// A list of names as typed or edited by hand: the blanks around each name go, and so do empty
// lines and a name listed before.
std::vector<std::string> TidyNames(const std::vector<std::string>& names);

class PlayerManners {
  public:
    // The players whose lines reach no bot.
    void SetIgnored(const std::vector<std::string>& names);
    bool IsIgnored(std::string_view speaker) const;

    // `speaker` said what the program posted last: the user's own chat name, taken once.
    void OwnPostReadBack(std::string_view speaker);
    bool IsUser(std::string_view speaker) const;

    // Whether the player's commands are not answered at `now_ms` with a cooldown of `seconds`:
    // a changed cooldown holds for the players already cooling, from when theirs began.
    bool IsCooling(std::string_view speaker, std::int64_t now_ms, int seconds);
    void StartCooldown(std::string_view speaker, std::int64_t now_ms);

    // Whether the newest line dispatched in the room was a command the cooldown held back.
    void NoteNewestLine(RoomKind room, bool cooled) {
        if (IsValid(room)) newest_line_cooled_[static_cast<std::size_t>(Index(room))] = cooled;
    }
    bool NewestLineCooled(RoomKind room) const {
        return IsValid(room) && newest_line_cooled_[static_cast<std::size_t>(Index(room))];
    }

    // True the first time a player is held back, so that the log says it once per player: once
    // for the chat lines, once for the ZoneMessages.
    enum class Held { Line, ZoneMessage };
    bool FirstHeldBack(std::string_view speaker, Held held = Held::Line);

  private:
    struct Cooling {
        std::string name;
        std::int64_t began_ms;
    };
    void DropExpired(std::int64_t now_ms);

    std::unordered_set<std::string> ignored_;
    std::string user_;
    bool user_known_ = false;
    // When each player's cooldown began, by name, and in the order they began.
    std::unordered_map<std::string, std::int64_t> cooling_since_;
    std::deque<Cooling> cooling_order_;
    std::unordered_set<std::string> held_back_;
    std::unordered_set<std::string> zone_messages_held_back_;
    std::array<bool, kRoomKindCount> newest_line_cooled_{};
};

}  // namespace parlo
