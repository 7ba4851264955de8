// The score table of the four chat games: one row per player who scored since the last start
// of a game bot, in the order of each player's first point.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace parlo {

// The games' listing command.
inline constexpr std::string_view kTop5Command = "!top5";

// The listing line of "!top5": the first five entries ("name - points") each with `suffix`,
// or the line of an empty table.
std::string Top5Line(std::span<const std::string> ranked, std::string_view suffix);

class ScoreBoard {
  public:
    struct Row {
        std::string name;  // as given with the player's first point
        std::int16_t points = 0;
    };

    // Names match without regard to case; points stop at 32767.
    void AddPoint(std::string_view name);
    // "name - points" texts, highest first, ties in the order the exchange loop leaves them.
    const std::vector<std::string>& RankScores();
    void Clear();
    const std::vector<Row>& Rows() const { return rows_; }
    bool Empty() const { return rows_.empty(); }

    // The number a ranked entry sorts by: the leading number three characters after its
    // first " -", rounded to 16 bits; 0 when there is none.
    static std::int16_t RankKey(std::string_view entry);

  private:
    std::vector<Row> rows_;
    std::vector<std::string> ranked_;
};

}  // namespace parlo
