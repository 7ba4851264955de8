/*
 * Reads the scores file's text into one table per game, adds points, picks a table's best players
 * and writes the file back. Take checks each line's three fields with RowFault, finds the game's
 * table and merges the row through Add. AddPoint uses the same Add, which keys players by their
 * case-folded name and keeps the first spelling. Text past the read bounds is held, and Format
 * appends it unchanged.
 */
#include "bots/all_time_scores.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "text/characters.h"
#include "text/utf8.h"

namespace parlo {
namespace {

// The ceiling Add stops at, so that points never overflow.
constexpr std::int64_t kMostPoints = std::numeric_limits<std::int64_t>::max();
// Notes of skipped rows kept one by one; the rest are counted.
constexpr std::size_t kSkippedKept = 100;

// Why a row cannot be taken, or nothing.
std::string_view RowFault(std::string_view game, std::string_view player, std::string_view points,
                          std::int64_t& value) {
    if (game.empty() || player.empty() || points.empty()) {
        return "not a row of a game, TAB, a player's name, TAB, points: skipped";
    }
    const char* end = points.data() + points.size();
    const auto [stop, error] = std::from_chars(points.data(), end, value);
    // from_chars accepts a leading '-', so the first-digit test keeps negative counts out. An
    // out-of-range count sets the error, and trailing text such as "12a" leaves stop short of end.
    if (points.front() < '0' || points.front() > '9' || error != std::errc() || stop != end) {
        return "the points are not a count from 0 to 9223372036854775807: skipped";
    }
    return {};
}

}  // namespace

AllTimeScores::Taken AllTimeScores::Take(std::string_view text) {
    Taken taken;
    // The first kSkippedKept notes are kept; every later one only raises more_skipped.
    const auto skip = [&taken](int line, std::string why) {
        if (taken.skipped.size() < kSkippedKept) {
            taken.skipped.push_back(FileNote{line, std::move(why)});
        } else {
            ++taken.more_skipped;
        }
    };
    std::size_t rows = 0;
    int line_number = 0;
    for (std::size_t start = 0; start < text.size();) {
        ++line_number;
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        // Checked before the line is read. The line that would end past 10 MB, or any line once
        // 100,000 non-empty lines are counted, starts the kept text whole. The bounds note is
        // added even when kSkippedKept notes are already kept.
        if (rows == kScoresRowsTaken || end > kScoresBytesTaken) {
            kept_past_bounds_.assign(text.substr(start));
            // Not one of the skipped rows: this note must be seen whatever came before it.
            taken.skipped.insert(
                taken.skipped.begin(),
                FileNote{line_number, std::string("past the first ") +
                                          (rows == kScoresRowsTaken ? "100,000 rows" : "10 MB") +
                                          ": this line and the rest are kept as they stand, "
                                          "but not counted"});
            break;
        }
        std::string_view line = text.substr(start, end - start);
        start = end;
        // LF and CR LF endings both work; an empty line counts toward line numbers but not as a
        // row.
        if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        ++rows;
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        // The row needs exactly two TABs: "TriviaBOT\tAnn\t5" has them at 9 and 13.
        if (tab2 == std::string_view::npos || line.find('\t', tab2 + 1) != std::string_view::npos) {
            skip(line_number, "not a row of a game, TAB, a player's name, TAB, points: skipped");
            continue;
        }
        const std::string_view game = line.substr(0, tab1);
        const std::string_view player = line.substr(tab1 + 1, tab2 - tab1 - 1);
        std::int64_t points = 0;
        if (const std::string_view fault = RowFault(game, player, line.substr(tab2 + 1), points);
            !fault.empty()) {
            skip(line_number, std::string(fault));
            continue;
        }
        GameTable* table = Find(game);
        if (!table) {
            skip(line_number, std::string(game) + " is not one of the games: skipped");
            continue;
        }
        // A false Add has already added the points to the earlier row.
        if (!Add(*table, player, points)) {
            skip(line_number,
                 "a second row for " + std::string(player) + ": its points are added to the first");
        }
    }
    return taken;
}

AllTimeScores::GameTable* AllTimeScores::Find(std::string_view game) {
    for (GameTable& table : tables_) {
        if (table.game == game) return &table;
    }
    return nullptr;
}

const std::vector<AllTimeScores::Row>* AllTimeScores::Table(std::string_view game) const {
    for (const GameTable& table : tables_) {
        if (table.game == game) return &table.rows;
    }
    return nullptr;
}

bool AllTimeScores::Add(GameTable& table, std::string_view player, std::int64_t points) {
    const auto [at, added] = table.index.try_emplace(FoldCase(player), table.rows.size());
    if (added) {
        table.rows.push_back(Row{std::string(player), points});
        return true;
    }
    std::int64_t& have = table.rows[at->second].points;
    // Points are never negative here, so only the top needs a check: with have one below the
    // maximum, adding 5 stays at the maximum.
    have = points > kMostPoints - have ? kMostPoints : have + points;
    return false;
}

bool AllTimeScores::AddPoint(std::string_view game, std::string_view player) {
    GameTable* table = Find(game);
    if (!table) return false;
    // A TAB or line end in a name would break the file's rows.
    std::string name(player);
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    Add(*table, name, 1);
    return true;
}

std::vector<const AllTimeScores::Row*> AllTimeScores::Best(std::string_view game,
                                                           std::size_t count) const {
    std::vector<const Row*> best;
    const std::vector<Row>* rows = Table(game);
    if (!rows || count == 0) return best;
    best.reserve(count + 1);
    for (const Row& row : *rows) {
        // Once best is full, a row must beat the last kept one strictly, so a tie keeps the
        // earlier row.
        if (best.size() == count && row.points <= best.back()->points) continue;
        // After those with as many points: equal points keep table order.
        const auto at = std::upper_bound(
            best.begin(), best.end(), row.points,
            [](std::int64_t points, const Row* other) { return points > other->points; });
        // With count 3 and best at 9, 5, 5, a row of 7 goes in after 9. That gives 9, 7, 5, 5, and
        // the last 5 is dropped.
        best.insert(at, &row);
        if (best.size() > count) best.pop_back();
    }
    // The pointers point into the table's rows, so they hold only until Add grows that table.
    return best;
}

std::string AllTimeScores::Format() const {
    std::string content(kUtf8ByteOrderMark);
    for (const GameTable& table : tables_) {
        for (const Row& row : table.rows) {
            content += table.game;
            content += '\t';
            content += row.name;
            content += '\t';
            content += std::to_string(row.points);
            content += "\r\n";
        }
    }
    // The kept text starts at a line's beginning and carries its own line ends.
    content += kept_past_bounds_;
    return content;
}

}  // namespace parlo
