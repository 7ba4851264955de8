// Which bots run, and in which room. Only one bot runs at a time, unless the user lets several
// run at once (then Program::StartConflict tells which START is refused).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/bot_id.h"
#include "zone/room_kind.h"

namespace parlo {

class RunControl {
  public:
    bool IsRunning(BotId bot) const { return Entry(bot).running; }
    bool AnyRunning() const { return running_count_ > 0; }
    std::size_t RunningCount() const { return running_count_; }
    // The room the bot's window chose at its last START; for a bot with no room choice, the
    // room last chosen when it started.
    RoomKind RoomOf(BotId bot) const { return Entry(bot).room; }
    // The room of the START last pressed: the poll reads it while no bot runs.
    RoomKind LastRoom() const { return last_room_; }
    // The rooms the poll reads, as a set of bits by room Index: of every running bot, or the
    // room last chosen while none runs.
    unsigned RoomsToRead() const;
    // Visits the running bots in the order of their ids.
    template <typename Visit>
    void ForEachRunning(Visit visit) const {
        if (running_count_ == 0) return;
        for (std::size_t i = 0; i < kSlots; ++i) {
            if (bots_[i].running) visit(static_cast<BotId>(i));
        }
    }

    // START has chosen the bot's room, whether or not the bot then runs.
    void SetRoom(BotId bot, RoomKind room);
    void Started(BotId bot);
    void Stopped(BotId bot);

    // Whether a START of `bot` is refused because another runs, one bot at a time.
    bool Refuses(BotId bot) const { return AnyRunning() && !IsRunning(bot); }
    // The busy notice is shown once per run of the program: true the first time.
    bool FirstBusyNotice();
    bool BusyNoticeShown() const { return busy_notice_shown_; }

  private:
    struct BotRun {
        bool running = false;
        RoomKind room = RoomKind::CdRomLobby;
        bool has_room = false;  // its window chose one at a START
    };
    static constexpr std::size_t kSlots = kBotIdSlots;
    BotRun& Entry(BotId bot) { return bots_[static_cast<std::size_t>(bot) % kSlots]; }
    const BotRun& Entry(BotId bot) const { return bots_[static_cast<std::size_t>(bot) % kSlots]; }

    std::array<BotRun, kSlots> bots_{};
    std::size_t running_count_ = 0;
    // How many running bots each room has.
    std::array<std::uint8_t, kRoomKindCount> in_room_{};
    RoomKind last_room_ = RoomKind::CdRomLobby;
    bool busy_notice_shown_ = false;
};

}  // namespace parlo
