/*
 * Draws rows of a table without repeats until every drawable row, all but the last, has been used,
 * and then starts a new round. A round also starts when the row count changes. Pick chooses among
 * the unused rows but marks nothing; only Use marks a row. A Fenwick tree over 64-row bit words
 * counts the unused rows, so the k-th one is found in logarithmic steps.
 */
#include "content/unused_rows.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace parlo {

int UnusedRows::Pick(std::size_t rows, double r) {
    if (rows <= 1) return 0;
    if (rows != rows_ || unused_ == 0) StartRound(rows);
    // The clamp keeps k below unused_ even if r rounds up to 1.
    std::size_t k = std::min(static_cast<std::size_t>(std::floor(r * static_cast<double>(unused_))),
                             unused_ - 1);
    const std::size_t word = FindWord(k);
    std::uint64_t free_bits = ~used_[word];
    // With free bits 0b10110 and k = 1, bit 1 is dropped and countr_zero gives bit 2.
    for (; k > 0; --k) free_bits &= free_bits - 1;  // drops the lowest free bit k times
    return static_cast<int>(word * 64 + static_cast<std::size_t>(std::countr_zero(free_bits)));
}

void UnusedRows::StartRound(std::size_t rows) {
    rows_ = rows;
    drawable_ = rows - 1;
    unused_ = drawable_;
    const std::size_t words = (drawable_ + 63) / 64;
    used_.assign(words, 0);
    // For rows = 70, drawable_ is 69, and bits 5 to 63 of the second word are marked used, leaving
    // rows 64 to 68.
    if (drawable_ % 64 != 0) used_.back() = ~std::uint64_t{0} << (drawable_ % 64);
    tree_.assign(words + 1, 0);
    for (std::size_t i = 1; i <= words; ++i) {
        tree_[i] += static_cast<std::uint32_t>(64 - std::popcount(used_[i - 1]));
        // Adding each node into its Fenwick parent builds the tree in one pass.
        const std::size_t parent = i + (i & (~i + 1));
        if (parent <= words) tree_[parent] += tree_[i];
    }
}

std::size_t UnusedRows::FindWord(std::size_t& k) const {
    const std::size_t words = tree_.size() - 1;
    std::size_t at = 0;  // the words before `at` hold at most k unused rows
    for (std::size_t step = std::bit_floor(words); step > 0; step /= 2) {
        if (at + step <= words && tree_[at + step] <= k) {
            at += step;
            k -= tree_[at];
        }
    }
    return at;
}

void UnusedRows::Use(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= drawable_) return;
    const auto row = static_cast<std::size_t>(index);
    const std::uint64_t bit = std::uint64_t{1} << (row % 64);
    if (used_[row / 64] & bit) return;
    used_[row / 64] |= bit;
    --unused_;
    const std::size_t words = tree_.size() - 1;
    for (std::size_t i = row / 64 + 1; i <= words; i += i & (~i + 1)) --tree_[i];
}

}  // namespace parlo
