/*
 * Paces each room's output against a budget that refills one line per interval, up to a burst. A
 * caller brackets a bot's output with BeginRun and EndRun. PassesNow lets each line through while
 * the unit's start lasts, and stages the lines that do not pass. EndRun queues what was staged: a
 * held unit after Commit's refusal checks, the tail of a started unit as the room's rest. TakeDue
 * later gives out due lines from the rest, and then from kept units before unprompted ones. Drops
 * and refusals go to the notes, and each backlog ends with a caught-up summary.
 */
#include "engine/output_pacer.h"

#include <algorithm>
#include <utility>

namespace parlo {
namespace {

constexpr std::string_view kWaitedTooLong = "waited 10 s";
constexpr std::string_view kRoomNeeded = "room needed";
constexpr std::string_view kQueueFull = "10 lines wait";
constexpr std::string_view kSameLineWaits = "the same line waits";
constexpr std::string_view kSourceWaits = "its last one still waits";
constexpr std::string_view kBotStopped = "bot stopped";
constexpr std::string_view kExit = "Exit";

bool IsStepSource(UnitSource source) {
    return source != UnitSource::Other && source != UnitSource::Chat;
}

// A unit is of the strongest kind among its lines: a game's news, then kept, then unprompted.
LineKind Stronger(LineKind a, LineKind b) {
    const auto rank = [](LineKind kind) {
        return kind == LineKind::GameNews ? 2 : kind == LineKind::Kept ? 1 : 0;
    };
    return rank(b) > rank(a) ? b : a;
}

// "8.2 s"
std::string Seconds(std::int64_t ms) {
    // For example, 8234 ms gives "8.2 s": whole seconds, then tenths, which are cut off rather
    // than rounded.
    return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + " s";
}

}  // namespace

// Runs do not nest: a second BeginRun before EndRun is refused and changes nothing.
bool OutputPacer::BeginRun(UnitSource source, BotId bot, std::string_view player) {
    if (in_run_) return false;
    in_run_ = true;
    run_source_ = source;
    run_bot_ = bot;
    run_player_.assign(player);
    return true;
}

bool OutputPacer::EndRun(std::int64_t now) {
    bool all_kept = true;
    for (RoomKind room : kAllRoomKinds) {
        Room& r = At(room);
        if (r.staged.start == Start::Held) {
            // Commit is called before the && so every room's staged unit is committed, even after
            // one was refused.
            all_kept = Commit(room, r, now) && all_kept;
        } else if (r.staged.start == Start::Rest) {
            // Nothing waited when the unit started, so its rest is all that waits.
            Queue(room, r, r.staged.unit);
        }
        // A run that posted nothing here has nothing to clear; a fresh unit costs allocations.
        if (r.staged.start != Start::NotYet) r.staged = Staged{};
    }
    in_run_ = false;
    // A step asked about outside any run is no timed source.
    run_source_ = UnitSource::Other;
    return all_kept;
}

bool OutputPacer::PassesNow(RoomKind room, LineKind kind, std::string_view text, std::int64_t now,
                            const PacingRule& rule) {
    if (!IsValid(room)) return true;
    Room& r = At(room);
    Staged& s = r.staged;
    if (s.start == Start::NotYet) {
        // A unit starts now only if nothing waits in the room and the budget holds a line.
        // Otherwise the whole unit is held, so it cannot pass lines that were queued earlier.
        const bool starts = Waiting(r) == 0 && LinesHeld(r, now, rule) > 0;
        s.start = starts ? Start::Now : Start::Held;
        s.unit.kind = kind;
        // The unit takes the run's source, bot and player at its first line in this room.
        s.unit.source = run_source_;
        s.unit.bot = run_bot_;
        s.unit.player = run_player_;
    }
    s.unit.kind = Stronger(s.unit.kind, kind);
    if (s.start == Start::Now) {
        // A unit that started may overdraw the budget within a burst; past that it goes on at
        // the rule's pace.
        if (std::cmp_less(s.passed, rule.burst_lines) || LinesHeld(r, now, rule) > 0) {
            ++s.passed;
            return true;
        }
        // Once the unit falls behind, every later line of the run is held, even if the budget
        // refills, so its lines keep their order.
        s.start = Start::Rest;
    }
    s.unit.lines.push_back(Line{std::string(text), now});
    return false;
}

void OutputPacer::Spend(RoomKind room, std::int64_t now, const PacingRule& rule) {
    if (!IsValid(room)) return;
    Room& r = At(room);
    LinesHeld(r, now, rule);  // counts the debt in the rule's interval
    // Each line pushes the repayment one interval past the later of now and the old mark. For
    // example, with a burst of 5 and an interval of 2000 ms, five lines at `now` set the mark to
    // now + 10 000, and LinesHeld then gives 0.
    r.refilled_at_ms = std::max(r.refilled_at_ms, now) + rule.interval_ms;
}

bool OutputPacer::StepMustWait(RoomKind room) const {
    if (!IsValid(room)) return false;
    const Room& r = At(room);
    // A full room holds any step, and a step source also waits while a unit from the same source
    // and bot is still waiting.
    if (Full(r)) return true;
    return IsStepSource(run_source_) && AnyUnitWaits(r, [this](const Unit& unit) {
               return unit.source == run_source_ && unit.bot == run_bot_;
           });
}

std::size_t OutputPacer::WaitingLines(RoomKind room) const {
    return IsValid(room) ? Waiting(At(room)) : 0;
}

std::optional<OutputPacer::Unit> OutputPacer::TakeDue(RoomKind room, std::int64_t now,
                                                      const PacingRule* rule) {
    if (!IsValid(room)) return std::nullopt;
    Room& r = At(room);
    // Only the front unprompted units are checked, and the loop stops at the first one that is
    // still young enough.
    while (!r.unprompted.empty() &&
           now - r.unprompted.front().lines.front().asked_ms >= kUnpromptedWaitMs) {
        const Unit unit = PopFront(r.unprompted, r.unprompted_lines);
        DropWaiting(room, r, unit, kWaitedTooLong, now);
    }
    if (Waiting(r) == 0) {
        EndBurstIfEmpty(room, r);
        return std::nullopt;
    }
    const std::int64_t held = rule ? LinesHeld(r, now, *rule) : 0;
    // With no rule, output is not paced and the whole rest goes at once.
    if (rule && held == 0) return std::nullopt;
    std::size_t count = rule ? static_cast<std::size_t>(held) : Waiting(r);
    if (r.rest.lines.empty()) {
        // The next unit starts: a burst's worth of it goes, overdrawing as any start may.
        r.rest = r.kept.empty() ? PopFront(r.unprompted, r.unprompted_lines)
                                : PopFront(r.kept, r.kept_lines);
        waiting_total_ += r.rest.lines.size();
        // A unit's start overdraws like PassesNow does. For example, with one line held, a burst
        // of 5 and a unit of 7 lines, 5 go now and 2 stay in the rest.
        if (rule) count = static_cast<std::size_t>(rule->burst_lines);
    }
    count = std::min(count, r.rest.lines.size());
    Unit due{{}, r.rest.kind, r.rest.source, r.rest.bot, r.rest.player};
    for (std::size_t i = 0; i < count; ++i) {
        // The longest wait is kept for the caught-up note.
        r.longest_wait_ms = std::max(r.longest_wait_ms, now - r.rest.lines.front().asked_ms);
        due.lines.push_back(std::move(r.rest.lines.front()));
        r.rest.lines.pop_front();
    }
    waiting_total_ -= count;
    return due;
}

void OutputPacer::DropBot(BotId bot, std::int64_t now) {
    for (RoomKind room : kAllRoomKinds) {
        Room& r = At(room);
        if (!r.rest.lines.empty() && r.rest.bot == bot) {
            DropWaiting(room, r, r.rest, kBotStopped, now);
            waiting_total_ -= r.rest.lines.size();
            r.rest = Unit{};
        }
        for (auto [units, lines] :
             {std::pair{&r.kept, &r.kept_lines}, std::pair{&r.unprompted, &r.unprompted_lines}}) {
            for (auto it = units->begin(); it != units->end();) {
                if (it->bot != bot) {
                    ++it;
                    continue;
                }
                DropWaiting(room, r, *it, kBotStopped, now);
                *lines -= it->lines.size();
                waiting_total_ -= it->lines.size();
                it = units->erase(it);
            }
        }
        // If the bot's units were all that waited, the backlog ends here and its summary is noted.
        EndBurstIfEmpty(room, r);
    }
}

void OutputPacer::DropAll(std::int64_t now) {
    for (RoomKind room : kAllRoomKinds) {
        Room& r = At(room);
        // An empty rest drops nothing here and subtracts zero.
        DropWaiting(room, r, r.rest, kExit, now);
        waiting_total_ -= r.rest.lines.size();
        r.rest = Unit{};
        for (auto [units, lines] :
             {std::pair{&r.kept, &r.kept_lines}, std::pair{&r.unprompted, &r.unprompted_lines}}) {
            while (!units->empty()) DropWaiting(room, r, PopFront(*units, *lines), kExit, now);
        }
        EndBurstIfEmpty(room, r);
    }
}

std::string OutputPacer::RuleNote(bool on, const PacingRule& rule) {
    if (!on) return "off";
    // For example, a burst of 5 and an interval of 2000 ms gives "on: 5 lines at once, then one
    // every 2 s".
    return "on: " + std::to_string(rule.burst_lines) +
           (rule.burst_lines == 1 ? " line" : " lines") + " at once, then one every " +
           std::to_string(rule.interval_ms / 1000) + " s";
}

std::int64_t OutputPacer::LinesHeld(Room& r, std::int64_t now, const PacingRule& rule) {
    // What was spent under another interval is owed as the same number of lines.
    if (r.debt_interval_ms != rule.interval_ms) {
        if (r.debt_interval_ms > 0 && r.refilled_at_ms > now) {
            // For example, 3000 ms owed at 2000 ms per line is 1.5 lines, which becomes 1500 ms at
            // 1000 ms per line.
            r.refilled_at_ms =
                now + (r.refilled_at_ms - now) * rule.interval_ms / r.debt_interval_ms;
        }
        r.debt_interval_ms = rule.interval_ms;
    }
    const std::int64_t owed_ms = std::max<std::int64_t>(0, r.refilled_at_ms - now);
    // Owed lines round up, so a part of an interval still owed costs a whole line. For example,
    // with a burst of 5, an interval of 2000 ms and 3000 ms owed, 2 lines are owed and 3 are held.
    const std::int64_t owed = (owed_ms + rule.interval_ms - 1) / rule.interval_ms;
    return std::max<std::int64_t>(0, rule.burst_lines - owed);
}

template <typename Test>
bool OutputPacer::AnyUnitWaits(const Room& r, Test test) {
    // The rest is tested only while it has lines, because an emptied rest keeps its old source and
    // bot.
    return (!r.rest.lines.empty() && test(r.rest)) ||
           std::any_of(r.kept.begin(), r.kept.end(), test) ||
           std::any_of(r.unprompted.begin(), r.unprompted.end(), test);
}

std::string OutputPacer::Refusal(const Room& r, const Unit& unit) {
    for (const Line& line : unit.lines) {
        const auto has_line = [&line](const Unit& waiting) {
            return std::any_of(waiting.lines.begin(), waiting.lines.end(),
                               [&line](const Line& other) { return other.text == line.text; });
        };
        // The first reason found is returned, in this order: the same text already waiting, the
        // same step source waiting, a reply to the same player waiting, then a full room.
        if (AnyUnitWaits(r, has_line)) return std::string(kSameLineWaits);
    }
    // Each bot's own: another bot's step or reply never holds this one's.
    if (IsStepSource(unit.source) && AnyUnitWaits(r, [&unit](const Unit& waiting) {
            return waiting.source == unit.source && waiting.bot == unit.bot;
        })) {
        return std::string(kSourceWaits);
    }
    // Each player has one reply waiting at most: a player cannot fill the queue alone. A
    // game's news is no reply.
    if (unit.source == UnitSource::Chat && !unit.player.empty() &&
        AnyUnitWaits(r, [&unit](const Unit& waiting) {
            return waiting.source == UnitSource::Chat && waiting.kind != LineKind::GameNews &&
                   waiting.bot == unit.bot && waiting.player == unit.player;
        })) {
        return "a reply to " + unit.player + " waits";
    }
    if (Full(r)) return std::string(kQueueFull);
    return {};
}

bool OutputPacer::Commit(RoomKind room, Room& r, std::int64_t now) {
    Unit& unit = r.staged.unit;
    if (unit.lines.empty()) return true;
    // A game's news skips every refusal, including the full room, and the loop below makes room
    // only by dropping unprompted units.
    if (unit.kind != LineKind::GameNews) {
        const std::string why = Refusal(r, unit);
        if (!why.empty()) {
            // A refused unit is never queued, and EndRun clears it from staged.
            const Loss loss = unit.kind == LineKind::Kept ? Loss::Refused : Loss::Dropped;
            for (const Line& line : unit.lines) Lost(room, r, loss, why, unit.bot, line.text);
            return false;
        }
    }
    while (Waiting(r) + unit.lines.size() > kMaxWaitingLines && !r.unprompted.empty()) {
        DropOldestUnprompted(room, r, kRoomNeeded, now);
    }
    Queue(room, r, unit);
    return true;
}

void OutputPacer::Queue(RoomKind room, Room& r, Unit& unit) {
    if (unit.lines.empty()) return;
    // The first unit queued outside a backlog starts one: its counters are reset and its first
    // line is noted.
    if (!r.burst) {
        r.burst = true;
        r.held = 0;
        r.dropped = 0;
        r.refused = 0;
        r.longest_wait_ms = 0;
        const std::string name = NameOf(unit.bot);
        Note("held " + std::string(RoomKindName(room)) + (name.empty() ? "" : " (" + name + ")") +
             ": " + unit.lines.front().text);
    }
    const std::size_t need = unit.lines.size();
    r.held += need;
    waiting_total_ += need;
    if (r.staged.start == Start::Rest) {
        // This is the tail of a unit that started with nothing waiting in the room, so the rest
        // slot it fills is empty.
        r.rest = std::move(unit);
    } else if (unit.kind == LineKind::Unprompted) {
        r.unprompted_lines += need;
        r.unprompted.push_back(std::move(unit));
    } else {
        r.kept_lines += need;
        r.kept.push_back(std::move(unit));
    }
    // The moved-from unit is reset, so a later clear of staged finds it empty.
    unit = Unit{};
}

void OutputPacer::DropOldestUnprompted(RoomKind room, Room& r, std::string_view reason,
                                       std::int64_t now) {
    DropWaiting(room, r, PopFront(r.unprompted, r.unprompted_lines), reason, now);
}

OutputPacer::Unit OutputPacer::PopFront(std::deque<Unit>& units, std::size_t& lines) {
    Unit unit = std::move(units.front());
    units.pop_front();
    // Both the queue's own line count and the total across rooms go down, so every removal through
    // here keeps them equal to what waits.
    lines -= unit.lines.size();
    waiting_total_ -= unit.lines.size();
    return unit;
}

void OutputPacer::DropWaiting(RoomKind room, Room& r, const Unit& unit, std::string_view reason,
                              std::int64_t now) {
    for (const Line& line : unit.lines) {
        r.longest_wait_ms = std::max(r.longest_wait_ms, now - line.asked_ms);
        Lost(room, r, Loss::Dropped, reason, unit.bot, line.text);
    }
}

void OutputPacer::Lost(RoomKind room, Room& r, Loss loss, std::string_view reason, BotId bot,
                       std::string_view text) {
    const bool dropped = loss == Loss::Dropped;
    // Losses are counted only inside a backlog, for its summary; outside one they are only noted.
    if (r.burst) ++(dropped ? r.dropped : r.refused);
    std::string why(reason);
    if (const std::string name = NameOf(bot); !name.empty()) why = name + ", " + why;
    Note(std::string(dropped ? "dropped " : "refused ") + std::string(RoomKindName(room)) + " (" +
         why + "): " + std::string(text));
}

void OutputPacer::EndBurstIfEmpty(RoomKind room, Room& r) {
    if (!r.burst || Waiting(r) != 0) return;
    r.burst = false;
    Note(std::string(RoomKindName(room)) + " caught up: " + std::to_string(r.held) +
         " held, longest wait " + Seconds(r.longest_wait_ms) + ", " + std::to_string(r.dropped) +
         " dropped, " + std::to_string(r.refused) + " refused");
}

std::string OutputPacer::NameOf(BotId bot) const {
    // With no namer set, or for BotId::None, the name is empty and the notes leave it out.
    return bot_names_ && bot != BotId::None ? std::string(bot_names_(bot)) : std::string();
}

void OutputPacer::Note(std::string note) const {
    if (notes_) notes_(note);
}

}  // namespace parlo
