// The games' all-time tables, as parlo-scores.txt keeps them: one row per game and player, the
// game's bot name, TAB, the player's name, TAB, the points. Each of the four games has a table
// of its own; a player is one row per name as the score board compares names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/file_store.h"

namespace parlo {

inline constexpr std::string_view kScoresFileName = "parlo-scores.txt";
inline constexpr std::string_view kAllTimeCommand = "!alltime";
// What is taken of the file, so that the first START stays quick whatever the file holds; the
// rows past these bounds are written back as they stand.
inline constexpr std::size_t kScoresRowsTaken = 100'000;
inline constexpr std::size_t kScoresBytesTaken = std::size_t{10} << 20;

class AllTimeScores {
  public:
    struct Row {
        std::string name;  // as given with the player's first point
        std::int64_t points = 0;
    };

    struct Taken {
        std::vector<FileNote> skipped;  // the first rows that were not taken, and why
        std::size_t more_skipped = 0;   // and how many more there are
    };

    // Takes the rows of a file's text (UTF-8, line ends as they stand) up to the bounds; the
    // text past the bounds is kept whole, to be written back unchanged.
    Taken Take(std::string_view text);
    // One point for `player` in the table of `game` (a game bot's name); stops at the largest
    // count. False when `game` is none of the games.
    bool AddPoint(std::string_view game, std::string_view player);
    // The `count` best of the game's table, highest first, equal points in table order: found
    // in one pass, so that a reply costs no sort of every player.
    std::vector<const Row*> Best(std::string_view game, std::size_t count) const;
    // The file's content: its mark, the rows, each followed by CR LF, then the text kept past
    // the bounds.
    std::string Format() const;

    const std::vector<Row>* Table(std::string_view game) const;
    const std::string& KeptPastBounds() const { return kept_past_bounds_; }

  private:
    struct GameTable {
        std::string_view game;
        std::vector<Row> rows;
        // Row index by the name's case-folded form.
        std::unordered_map<std::string, std::size_t> index;
    };
    GameTable* Find(std::string_view game);
    // False when the player had a row already.
    static bool Add(GameTable& table, std::string_view player, std::int64_t points);

    std::vector<GameTable> tables_ = {{"FightBOT", {}, {}},
                                      {"ScrambleBOT", {}, {}},
                                      {"TriviaBOT", {}, {}},
                                      {"BlackJackBOT", {}, {}}};
    std::string kept_past_bounds_;
};

}  // namespace parlo
