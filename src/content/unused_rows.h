// The rows of a table that this round has not given yet, for draws that must not repeat a row
// before every row was drawn once. A round covers the rows the classic draw can reach (all but
// the last of a table of two rows or more); when every one was given, a new round starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace parlo {

class UnusedRows {
  public:
    // The row of a table of `rows` rows for the random value `r` in [0, 1): the k-th row not
    // given yet this round, in table order, with k = floor(r * rows not given yet). On a fresh
    // round this is the classic draw's row. A table whose size changed starts a new round.
    // The row counts as given once it is used.
    int Pick(std::size_t rows, double r);
    // A row that Pick gave is given; nothing for any other row.
    void Use(int row);
    int Draw(std::size_t rows, double r) {
        const int row = Pick(rows, r);
        Use(row);
        return row;
    }

  private:
    void StartRound(std::size_t rows);
    // The word of `used_` that holds the k-th unused row, and k within that word.
    std::size_t FindWord(std::size_t& k) const;

    std::size_t rows_ = 0;             // the size of the table this round is for
    std::size_t drawable_ = 0;         // the rows a draw can reach
    std::size_t unused_ = 0;           // of those, the ones not given yet
    std::vector<std::uint64_t> used_;  // a bit per row; the bits past the last row are set
    // A Fenwick tree over the words of `used_`, counting their unused rows, so that the k-th
    // unused row is found in logarithmic time without a pass over a large table.
    std::vector<std::uint32_t> tree_;
};

}  // namespace parlo
