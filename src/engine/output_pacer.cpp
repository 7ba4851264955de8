#include "engine/output_pacer.h"

#include <algorithm>

namespace parlo {
namespace {

constexpr std::string_view kWaitedTooLong = "waited 10 s";
constexpr std::string_view kRoomNeeded = "room needed";
constexpr std::string_view kQueueFull = "10 lines wait";
constexpr std::string_view kSameLineWaits = "the same line waits";
constexpr std::string_view kSourceWaits = "its last one still waits";
constexpr std::string_view kTooLong = "too many lines at once";
constexpr std::string_view kBotStopped = "bot stopped";
constexpr std::string_view kExit = "Exit";

bool BudgetHolds(std::int64_t refilled_at_ms, std::int64_t now, const PacingRule& rule) {
    return refilled_at_ms - now <= (rule.burst_lines - 1) * rule.interval_ms;
}

bool IsStepSource(UnitSource source) {
    return source != UnitSource::Other && source != UnitSource::Chat;
}

// "8.2 s"
std::string Seconds(std::int64_t ms) {
    return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + " s";
}

}  // namespace

bool OutputPacer::BeginRun(UnitSource source, BotId bot, std::string_view player) {
    if (in_run_) return false;
    in_run_ = true;
    run_source_ = source;
    run_bot_ = bot;
    run_player_.assign(player);
    return true;
}

void OutputPacer::EndRun() {
    for (RoomKind room : kAllRoomKinds) {
        Room& r = At(room);
        if (r.staged.start == Start::Held) Commit(room, r);
        r.staged.start = Start::NotYet;
        r.staged.too_long = false;
        r.staged.unit.lines.clear();
    }
    in_run_ = false;
    // A step asked about outside any run is no timed source.
    run_source_ = UnitSource::Other;
}

bool OutputPacer::PassesNow(RoomKind room, LineKind kind, std::string_view text, std::int64_t now,
                            const PacingRule& rule) {
    if (!IsValid(room)) return true;
    Room& r = At(room);
    Staged& s = r.staged;
    if (s.start == Start::NotYet) {
        const bool starts = Waiting(r) == 0 && BudgetHolds(r.refilled_at_ms, now, rule);
        s.start = starts ? Start::Now : Start::Held;
        s.unit.kind = kind;
        s.unit.source = run_source_;
        s.unit.bot = run_bot_;
        s.unit.player = run_player_;
    }
    if (s.start == Start::Now) return true;

    // A unit with one kept line is kept whole.
    if (kind == LineKind::Kept) s.unit.kind = LineKind::Kept;
    const std::string_view verb = kind == LineKind::Kept ? "refused" : "dropped";
    if (!s.too_long && s.unit.lines.size() == kMaxWaitingLines) {
        s.too_long = true;
        for (const Line& line : s.unit.lines) Lost(room, r, verb, kTooLong, line.text);
        s.unit.lines.clear();
    }
    if (s.too_long) {
        Lost(room, r, verb, kTooLong, text);
        return false;
    }
    s.unit.lines.push_back(Line{std::string(text), now});
    return false;
}

void OutputPacer::Spend(RoomKind room, std::int64_t now, const PacingRule& rule) {
    if (!IsValid(room)) return;
    Room& r = At(room);
    r.refilled_at_ms = std::max(r.refilled_at_ms, now) + rule.interval_ms;
}

bool OutputPacer::StepMustWait(RoomKind room) const {
    if (!IsValid(room)) return false;
    const Room& r = At(room);
    if (r.kept_lines >= kMaxWaitingLines) return true;
    return IsStepSource(run_source_) &&
           (HasSource(r.kept, run_source_) || HasSource(r.unprompted, run_source_));
}

std::size_t OutputPacer::WaitingLines(RoomKind room) const {
    return IsValid(room) ? Waiting(At(room)) : 0;
}

std::optional<OutputPacer::Unit> OutputPacer::TakeDue(RoomKind room, std::int64_t now,
                                                      const PacingRule* rule) {
    if (!IsValid(room)) return std::nullopt;
    Room& r = At(room);
    while (!r.unprompted.empty() &&
           now - r.unprompted.front().lines.front().asked_ms >= kUnpromptedWaitMs) {
        for (const Line& line : r.unprompted.front().lines) {
            Lost(room, r, "dropped", kWaitedTooLong, line.text);
        }
        PopFront(r.unprompted, r.unprompted_lines);
    }
    const bool kept = !r.kept.empty();
    if (!kept && r.unprompted.empty()) {
        EndBurstIfEmpty(room, r);
        return std::nullopt;
    }
    if (rule && !BudgetHolds(r.refilled_at_ms, now, *rule)) return std::nullopt;
    Unit unit = kept ? PopFront(r.kept, r.kept_lines) : PopFront(r.unprompted, r.unprompted_lines);
    r.longest_wait_ms = std::max(r.longest_wait_ms, now - unit.lines.front().asked_ms);
    return unit;
}

void OutputPacer::DropBot(BotId bot) {
    for (RoomKind room : kAllRoomKinds) {
        Room& r = At(room);
        for (auto [units, lines] :
             {std::pair{&r.kept, &r.kept_lines}, std::pair{&r.unprompted, &r.unprompted_lines}}) {
            for (auto it = units->begin(); it != units->end();) {
                if (it->bot != bot) {
                    ++it;
                    continue;
                }
                for (const Line& line : it->lines) Lost(room, r, "dropped", kBotStopped, line.text);
                *lines -= it->lines.size();
                waiting_total_ -= it->lines.size();
                it = units->erase(it);
            }
        }
        EndBurstIfEmpty(room, r);
    }
}

void OutputPacer::DropAll() {
    for (RoomKind room : kAllRoomKinds) {
        Room& r = At(room);
        for (auto [units, lines] :
             {std::pair{&r.kept, &r.kept_lines}, std::pair{&r.unprompted, &r.unprompted_lines}}) {
            while (!units->empty()) {
                for (const Line& line : units->front().lines) {
                    Lost(room, r, "dropped", kExit, line.text);
                }
                PopFront(*units, *lines);
            }
        }
        EndBurstIfEmpty(room, r);
    }
}

std::string OutputPacer::RuleNote(bool on, const PacingRule& rule) {
    if (!on) return "off";
    return "on: " + std::to_string(rule.burst_lines) +
           (rule.burst_lines == 1 ? " line" : " lines") + " at once, then one every " +
           std::to_string(rule.interval_ms / 1000) + " s";
}

bool OutputPacer::HasLine(const std::deque<Unit>& units, std::string_view text) {
    return std::any_of(units.begin(), units.end(), [text](const Unit& unit) {
        return std::any_of(unit.lines.begin(), unit.lines.end(),
                           [text](const Line& line) { return line.text == text; });
    });
}

bool OutputPacer::HasSource(const std::deque<Unit>& units, UnitSource source) {
    return std::any_of(units.begin(), units.end(),
                       [source](const Unit& unit) { return unit.source == source; });
}

bool OutputPacer::HasAnswerFor(const std::deque<Unit>& units, std::string_view player) {
    return std::any_of(units.begin(), units.end(), [player](const Unit& unit) {
        return unit.source == UnitSource::Chat && unit.player == player;
    });
}

std::string OutputPacer::Refusal(const Room& r, const Unit& unit) {
    for (const Line& line : unit.lines) {
        if (HasLine(r.kept, line.text) || HasLine(r.unprompted, line.text)) {
            return std::string(kSameLineWaits);
        }
    }
    if (IsStepSource(unit.source) &&
        (HasSource(r.kept, unit.source) || HasSource(r.unprompted, unit.source))) {
        return std::string(kSourceWaits);
    }
    // Each player has one reply waiting at most: a player cannot fill the queue alone.
    if (unit.source == UnitSource::Chat && !unit.player.empty() &&
        (HasAnswerFor(r.kept, unit.player) || HasAnswerFor(r.unprompted, unit.player))) {
        return "a reply to " + unit.player + " waits";
    }
    return {};
}

void OutputPacer::Commit(RoomKind room, Room& r) {
    Unit& unit = r.staged.unit;
    if (r.staged.too_long || unit.lines.empty()) return;
    const std::string_view verb = unit.kind == LineKind::Kept ? "refused" : "dropped";
    const std::string why = Refusal(r, unit);
    if (!why.empty()) {
        for (const Line& line : unit.lines) Lost(room, r, verb, why, line.text);
        return;
    }
    const std::size_t need = unit.lines.size();
    while (Waiting(r) + need > kMaxWaitingLines && !r.unprompted.empty()) {
        DropOldestUnprompted(room, r, kRoomNeeded);
    }
    if (Waiting(r) + need > kMaxWaitingLines) {
        for (const Line& line : unit.lines) Lost(room, r, verb, kQueueFull, line.text);
        return;
    }
    if (!r.burst) {
        r.burst = true;
        r.held = 0;
        r.dropped = 0;
        r.longest_wait_ms = 0;
        Note("held " + std::string(RoomKindName(room)) + ": " + unit.lines.front().text);
    }
    r.held += need;
    waiting_total_ += need;
    if (unit.kind == LineKind::Kept) {
        r.kept_lines += need;
        r.kept.push_back(std::move(unit));
    } else {
        r.unprompted_lines += need;
        r.unprompted.push_back(std::move(unit));
    }
    unit = Unit{};
}

void OutputPacer::DropOldestUnprompted(RoomKind room, Room& r, std::string_view reason) {
    for (const Line& line : r.unprompted.front().lines) Lost(room, r, "dropped", reason, line.text);
    PopFront(r.unprompted, r.unprompted_lines);
}

OutputPacer::Unit OutputPacer::PopFront(std::deque<Unit>& units, std::size_t& lines) {
    Unit unit = std::move(units.front());
    units.pop_front();
    lines -= unit.lines.size();
    waiting_total_ -= unit.lines.size();
    return unit;
}

void OutputPacer::Lost(RoomKind room, Room& r, std::string_view verb, std::string_view reason,
                       std::string_view text) {
    if (r.burst) ++r.dropped;
    Note(std::string(verb) + " " + std::string(RoomKindName(room)) + " (" + std::string(reason) +
         "): " + std::string(text));
}

void OutputPacer::EndBurstIfEmpty(RoomKind room, Room& r) {
    if (!r.burst || Waiting(r) != 0) return;
    r.burst = false;
    Note(std::string(RoomKindName(room)) + " caught up: " + std::to_string(r.held) +
         " held, longest wait " + Seconds(r.longest_wait_ms) + ", " + std::to_string(r.dropped) +
         " dropped");
}

void OutputPacer::Note(std::string note) const {
    if (notes_) notes_(note);
}

}  // namespace parlo
