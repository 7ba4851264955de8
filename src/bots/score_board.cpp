/*
 * Keeps points per player and turns them into ranked "name - points" strings. AddPoint finds a row
 * by case-folded name or appends a new one, so rows stay in first-point order. RankScores rebuilds
 * ranked_ on each call and sorts it by parsing the number back out of each string with RankKey,
 * not by reading the rows. Top5Line formats the first five ranked entries.
 */
#include "bots/score_board.h"

#include <cmath>
#include <limits>
#include <utility>

#include "text/characters.h"

namespace parlo {

void ScoreBoard::AddPoint(std::string_view name) {
    const std::string folded = FoldCase(name);
    for (Row& row : rows_) {
        if (FoldCase(row.name) == folded) {
            // Saturates at 32767 instead of wrapping around.
            if (row.points < std::numeric_limits<std::int16_t>::max()) ++row.points;
            return;
        }
    }
    // The first spelling is kept; later points under another letter case go to this row without
    // changing its name.
    rows_.push_back(Row{std::string(name), 1});
}

void ScoreBoard::Clear() {
    rows_.clear();
    ranked_.clear();
}

std::int16_t ScoreBoard::RankKey(std::string_view entry) {
    const std::size_t dash = entry.find(" -");
    // The offset of three skips " - "; for "amy - 12" the dash is at 3 and rest is "12", giving
    // 12.
    if (dash == std::string_view::npos || dash + 3 > entry.size()) return 0;
    std::string_view rest = entry.substr(dash + 3);
    std::size_t i = 0;
    while (i < rest.size() && rest[i] == ' ') ++i;
    bool negative = false;
    if (i < rest.size() && (rest[i] == '-' || rest[i] == '+')) negative = rest[i++] == '-';
    double value = 0;
    while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') {
        value = value * 10 + (rest[i++] - '0');
        // Digit reading stops once the value passes 1e9, and the clamp below then brings it down
        // to 32767.
        if (value > 1e9) break;
    }
    if (i < rest.size() && rest[i] == '.') {
        double scale = 0.1;
        for (++i; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i, scale /= 10) {
            value += (rest[i] - '0') * scale;
        }
    }
    if (negative) value = -value;
    // Under the default rounding mode, 2.5 becomes 2 and 3.5 becomes 4.
    value = std::nearbyint(value);  // halves to even
    if (value > 32767) value = 32767;
    if (value < -32768) value = -32768;
    return static_cast<std::int16_t>(value);
}

const std::vector<std::string>& ScoreBoard::RankScores() {
    ranked_.clear();
    for (const Row& row : rows_) ranked_.push_back(row.name + " - " + std::to_string(row.points));
    // This exact exchange loop decides the order of equal scores.
    const std::size_t n = ranked_.size();
    // Each i is compared with every j, before and after it, and the keys are parsed again on each
    // comparison; keys [1,3,2] end as [3,2,1].
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i) continue;
            if (RankKey(ranked_[j]) < RankKey(ranked_[i])) std::swap(ranked_[i], ranked_[j]);
        }
    }
    return ranked_;
}

std::string Top5Line(std::span<const std::string> ranked, std::string_view suffix) {
    // The empty-table line carries no suffix.
    if (ranked.empty()) return "*** No Scores Recorded ***";
    std::string reply;
    // Fewer than five entries are all listed, joined with ", ".
    for (std::size_t k = 0; k < 5 && k < ranked.size(); ++k) {
        if (k > 0) reply += ", ";
        reply += ranked[k];
        reply += suffix;
    }
    return "*** Top5: " + reply + " ***";
}

}  // namespace parlo
