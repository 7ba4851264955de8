#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "content/unused_rows.h"

namespace parlo {
namespace {

// A fixed spread of values in [0, 1), so that the draws wander over the whole table.
double Spread(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
}

TEST(UnusedRows, AFreshRoundDrawsTheClassicRow) {
    struct Case {
        std::size_t rows;
        double r;
        int row;
    } cases[] = {{1349, 0.0, 0}, {1349, 0.0012, 1}, {1349, 0.999999, 1347},
                 {200, 0.5, 99}, {1, 0.7, 0},       {2, 0.9, 0}};
    for (const Case& c : cases) {
        UnusedRows unused;
        EXPECT_EQ(unused.Draw(c.rows, c.r), c.row) << c.rows << " rows, r " << c.r;
    }
}

TEST(UnusedRows, EveryReachableRowComesOnceARoundThenTheRoundStartsAgain) {
    // Sizes around the 64-row words of the memory, and the last row never drawn.
    for (std::size_t rows : {3u, 64u, 65u, 66u, 129u, 1000u}) {
        UnusedRows unused;
        std::uint32_t state = static_cast<std::uint32_t>(rows);
        for (int round = 0; round < 3; ++round) {
            std::set<int> seen;
            for (std::size_t draw = 0; draw + 1 < rows; ++draw) {
                const int row = unused.Draw(rows, Spread(state));
                ASSERT_GE(row, 0);
                ASSERT_LT(static_cast<std::size_t>(row), rows - 1);
                ASSERT_TRUE(seen.insert(row).second) << rows << " rows: row " << row << " again";
            }
        }
    }
}

TEST(UnusedRows, TheValueChoosesAmongTheRowsLeftInTableOrder) {
    UnusedRows unused;
    // Five reachable rows of six: 0 takes the first left, a value near 1 the last left.
    EXPECT_EQ(unused.Draw(6, 0.0), 0);
    EXPECT_EQ(unused.Draw(6, 0.0), 1);
    EXPECT_EQ(unused.Draw(6, 0.9999), 4);
    EXPECT_EQ(unused.Draw(6, 0.5), 3);  // of rows 2 and 3
    EXPECT_EQ(unused.Draw(6, 0.9999), 2);
    // A new round.
    EXPECT_EQ(unused.Draw(6, 0.9999), 4);
}

TEST(UnusedRows, OneOrTwoRowsAlwaysGiveTheFirst) {
    UnusedRows one;
    UnusedRows two;
    for (double r : {0.0, 0.3, 0.999}) {
        EXPECT_EQ(one.Draw(1, r), 0);
        EXPECT_EQ(two.Draw(2, r), 0);
    }
    UnusedRows none;
    EXPECT_EQ(none.Draw(0, 0.5), 0);  // the caller finds no such row
}

TEST(UnusedRows, ARowPickedButNotUsedStaysInTheRound) {
    UnusedRows unused;
    EXPECT_EQ(unused.Pick(4, 0.0), 0);
    EXPECT_EQ(unused.Pick(4, 0.0), 0);
    unused.Use(0);
    EXPECT_EQ(unused.Pick(4, 0.0), 1);
    unused.Use(7);  // no such row: nothing
    unused.Use(1);
    unused.Use(1);  // used twice counts once
    EXPECT_EQ(unused.Draw(4, 0.0), 2);
    EXPECT_EQ(unused.Draw(4, 0.0), 0);  // a new round
}

TEST(UnusedRows, ATableThatGrewStartsANewRound) {
    UnusedRows unused;
    EXPECT_EQ(unused.Draw(4, 0.0), 0);
    EXPECT_EQ(unused.Draw(10, 0.0), 0);
    EXPECT_EQ(unused.Draw(10, 0.0), 1);
}

TEST(UnusedRows, AHugeTableKeepsABitARow) {
    // A user's table of millions of rows: every draw is found without a pass over the table.
    constexpr std::size_t kRows = 5'000'001;
    UnusedRows unused;
    std::uint32_t state = 7;
    std::vector<bool> seen(kRows, false);
    for (int draw = 0; draw < 100'000; ++draw) {
        const int row = unused.Draw(kRows, Spread(state));
        ASSERT_FALSE(seen[static_cast<std::size_t>(row)]);
        seen[static_cast<std::size_t>(row)] = true;
    }
}

}  // namespace
}  // namespace parlo
