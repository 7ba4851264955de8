// Output pacing: one budget and one queue per room kind in front of the chat poster, so that a
// busy room does not get the user gagged for posting too much too fast.
//
// The lines one handler posts into a room in one run form a unit (a joke's question and answer,
// a blackjack deal, the banners of one START). A unit starts when the room's budget holds at
// least one line and nothing waits there; a unit of a burst or less then goes out whole, with
// its own pauses, and what it overdraws delays the next unit. A longer unit goes at the rule's
// pace: its first burst at once, then a line whenever the budget holds one, before anything
// else. A unit that may not start is held, and goes out later the same way when the poll asks
// for it (after its read, so that no held post hides a player's line). The budget holds
// `burst` lines and refills one line every interval, in whole milliseconds; what was spent is
// counted in lines, so a changed rule applies at once to what waits.
//
// What waits is bounded. Answers and unprompted lines are refused (or dropped) once
// kMaxWaitingLines lines that may not be dropped wait in the room, so at most that many less
// one, and one unit, wait. A game's news is never refused: instead a game makes no move while
// the room is that full (StepMustWait), so its news adds one unit at most. Kept lines are never
// dropped once queued and go first; unprompted lines are dropped when they could not start
// within kUnpromptedWaitMs, or oldest first when room is needed. Every line dropped or refused
// is told, with its reason and text.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/bot_id.h"
#include "zone/room_kind.h"

namespace parlo {

enum class LineKind : std::uint8_t {
    Kept,        // answers to a command (one waits per player), banners, ZoneMessage relays
    Unprompted,  // greetings, echoes, interval jokes, reminders: may be dropped
    GameNews,    // a game's move and the lines that tell it: may wait, never refused or dropped
};

// What runs the handler. A timed source (and the ZoneMessage relay) skips its next step while
// its last unit still waits.
enum class UnitSource : std::uint8_t { Other, Chat, Relay, JokeTick, Blow, MinuteTick, Deal, Turn };

struct PacingRule {
    int burst_lines = 5;
    std::int64_t interval_ms = 2000;
};

class OutputPacer {
  public:
    static constexpr std::size_t kMaxWaitingLines = 10;
    static constexpr std::int64_t kUnpromptedWaitMs = 10000;

    struct Line {
        std::string text;
        std::int64_t asked_ms = 0;
    };
    struct Unit {
        std::deque<Line> lines;
        LineKind kind = LineKind::Kept;
        UnitSource source = UnitSource::Other;
        BotId bot = BotId::None;
        std::string player;  // whose chat line it answers, for a unit of the dispatch
    };

    // Hears each note for the log: a line held, dropped or refused, a room caught up.
    using NoteSink = std::function<void(std::string_view note)>;
    explicit OutputPacer(NoteSink notes) : notes_(std::move(notes)) {}

    // A handler's run. A run begun inside another is part of it: false then, and only the
    // outer one ends it. At its end the held units are queued, or refused: false when one was.
    bool BeginRun(UnitSource source, BotId bot, std::string_view player = {});
    bool EndRun(std::int64_t now);
    bool InRun() const { return in_run_; }
    // The bot whose handler runs; none outside a run.
    BotId RunBot() const { return in_run_ ? run_bot_ : BotId::None; }
    // Names the bot of each held, dropped or refused line in the notes (several bots at once);
    // nullptr names none.
    using BotNames = std::function<std::string_view(BotId)>;
    void NameBots(BotNames names) { bot_names_ = std::move(names); }

    // A line asked for in the run under way: true when it goes into the chat now (the caller
    // posts it and, once it went in, spends it); false when it is held.
    bool PassesNow(RoomKind room, LineKind kind, std::string_view text, std::int64_t now,
                   const PacingRule& rule);
    // A line went into the room's chat: the budget pays for it.
    void Spend(RoomKind room, std::int64_t now, const PacingRule& rule);

    // Whether the step of the run under way must wait for its next tick rather than post into
    // `room` (a game's move by a player's line is then not made): its source's last unit still
    // waits there, or the lines that may not be dropped fill it.
    bool StepMustWait(RoomKind room) const;

    bool AnyWaiting() const { return waiting_total_ > 0; }
    std::size_t WaitingLines(RoomKind room) const;
    // Drops the unprompted units that could not start in time, then takes the lines of the
    // room that may go now (all of them, without a rule): the rest of the unit under way, or
    // the next unit when the budget lets it start, kept units first. The lines are one unit's,
    // in order, with the times they were asked for.
    std::optional<Unit> TakeDue(RoomKind room, std::int64_t now, const PacingRule* rule);

    // STOP: the stopped bot's waiting lines go. Exit: everything goes.
    void DropBot(BotId bot, std::int64_t now);
    void DropAll(std::int64_t now);

    // "on: 5 lines at once, then one every 2 s", or "off".
    static std::string RuleNote(bool on, const PacingRule& rule);

  private:
    // Held: the unit waits whole; Rest: its first lines went, the others wait as its rest.
    enum class Start : std::uint8_t { NotYet, Now, Held, Rest };
    struct Staged {
        Start start = Start::NotYet;
        std::size_t passed = 0;  // lines that went at once
        Unit unit;
    };
    struct Room {
        // The moment the budget is full again; each line spent moves it one interval on. It is
        // counted in `debt_interval_ms`, the interval of the rule it was spent under.
        std::int64_t refilled_at_ms = 0;
        std::int64_t debt_interval_ms = 0;
        // The unit under way: its first lines went, these go before anything else.
        Unit rest;
        std::deque<Unit> kept;
        std::deque<Unit> unprompted;
        std::size_t kept_lines = 0;
        std::size_t unprompted_lines = 0;
        // Figures of the burst under way (since the queue last held nothing).
        bool burst = false;
        std::size_t held = 0;
        std::size_t dropped = 0;
        std::size_t refused = 0;
        std::int64_t longest_wait_ms = 0;
        Staged staged;
    };
    enum class Loss : std::uint8_t { Dropped, Refused };

    Room& At(RoomKind room) { return rooms_[static_cast<std::size_t>(Index(room))]; }
    const Room& At(RoomKind room) const { return rooms_[static_cast<std::size_t>(Index(room))]; }
    static std::size_t Waiting(const Room& r) {
        return r.rest.lines.size() + r.kept_lines + r.unprompted_lines;
    }
    // The lines that may not be dropped fill the room: answers are refused, games make no move.
    static bool Full(const Room& r) {
        return r.rest.lines.size() + r.kept_lines >= kMaxWaitingLines;
    }
    // How many lines the budget holds at `now`, the debt counted in `rule`'s interval.
    static std::int64_t LinesHeld(Room& r, std::int64_t now, const PacingRule& rule);
    template <typename Test>
    static bool AnyUnitWaits(const Room& r, Test test);
    // Why a held unit may not wait in the room; empty when it may.
    static std::string Refusal(const Room& r, const Unit& unit);
    bool Commit(RoomKind room, Room& r, std::int64_t now);
    void Queue(RoomKind room, Room& r, Unit& unit);
    void DropOldestUnprompted(RoomKind room, Room& r, std::string_view reason, std::int64_t now);
    Unit PopFront(std::deque<Unit>& units, std::size_t& lines);
    // Lines that waited and will not go out: told, with their waits counted in the burst.
    void DropWaiting(RoomKind room, Room& r, const Unit& unit, std::string_view reason,
                     std::int64_t now);
    // A line that will not go out: told as `loss`, and counted in the burst.
    void Lost(RoomKind room, Room& r, Loss loss, std::string_view reason, BotId bot,
              std::string_view text);
    // The bot's name for the notes, or nothing while the notes name no bot.
    std::string NameOf(BotId bot) const;
    void EndBurstIfEmpty(RoomKind room, Room& r);
    void Note(std::string note) const;

    NoteSink notes_;
    BotNames bot_names_;
    std::array<Room, kRoomKindCount> rooms_{};
    std::size_t waiting_total_ = 0;
    bool in_run_ = false;
    UnitSource run_source_ = UnitSource::Other;
    BotId run_bot_ = BotId::None;
    std::string run_player_;
};

}  // namespace parlo
