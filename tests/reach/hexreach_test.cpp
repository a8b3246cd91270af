#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/game_state.h"
#include "reach/reach_reference.h"

namespace vorq::testing {
namespace {

constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();

// Cells of a 20 x 15 result that are not 0, as cell -> value.
std::vector<std::pair<int32_t, int32_t>> NonZero(const std::vector<int32_t>& r) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (int32_t i = 0; i < static_cast<int32_t>(r.size()); ++i) {
    if (r[i] != 0) out.emplace_back(i, r[i]);
  }
  return out;
}

using Cells = std::vector<std::pair<int32_t, int32_t>>;

TEST(HexReach, NeighboursAreTheGamesHexSteps) {
  // The reference's adjacency against the game's, so the comparisons below mean something.
  for (int cell = 0; cell < kCells; ++cell) {
    std::set<int32_t> steps;
    for (int dir = 0; dir < 6; ++dir) {
      if (HexStep(cell, dir) >= 0) steps.insert(HexStep(cell, dir));
    }
    const auto ref = ReferenceNeighbours(cell, kColumns, kRows);
    EXPECT_EQ(std::set<int32_t>(ref.begin(), ref.end()), steps) << "cell " << cell;
  }
}

TEST(HexReach, OneStepReachesExactlyTheHexSteps) {
  ReachBoard b(20, 15, 1);
  b.MaxCost = 1;
  for (int cell = 0; cell < kCells; ++cell) {
    b.Start = cell;
    Cells expected{{cell, 2}};
    for (int dir = 0; dir < 6; ++dir) {
      if (HexStep(cell, dir) >= 0) expected.emplace_back(HexStep(cell, dir), 1);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NonZero(CallToGo(b).Result), expected) << "ToGoArea from " << cell;
    EXPECT_EQ(NonZero(CallToCome(b).Result), expected) << "ToComeArea from " << cell;
  }
}

TEST(HexReach, ToGoAreaFromTheCornerWithTwoPoints) {
  ReachBoard b(20, 15, 1);
  b.Start = 0;
  b.MaxCost = 2;
  const Cells expected{{0, 3}, {1, 2}, {2, 1}, {20, 2}, {21, 1}, {22, 1}, {40, 1}};
  EXPECT_EQ(NonZero(CallToGo(b).Result), expected);
}

TEST(HexReach, ToComeAreaChargesTheStartsCost) {
  ReachBoard b(20, 15, 1);
  b.Start = 0;
  b.Cost[0] = 5;
  b.MaxCost = 4;
  EXPECT_EQ(NonZero(CallToCome(b).Result), (Cells{{0, 5}}));

  // Cost 3 on the start and 3 points: its neighbours arrive with nothing left, no one else.
  ReachBoard c(20, 15, 1);
  c.Start = 147;
  c.Cost[147] = 3;
  c.MaxCost = 3;
  Cells expected{{147, 4}};
  for (int dir = 0; dir < 6; ++dir) expected.emplace_back(HexStep(147, dir), 1);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(NonZero(CallToCome(c).Result), expected);
}

TEST(HexReach, BlockedCells) {
  // A wall of blocked cells across column 1 (cells 1, 21, ..., 281) beside a start in column 0.
  ReachBoard b(20, 15, 1);
  for (int row = 0; row < 15; ++row) b.Block[1 + 20 * row] = 1;
  b.Start = 140;  // column 0, row 7
  b.MaxCost = 10;

  const auto come = CallToCome(b);
  const auto go = CallToGo(b);
  for (int32_t i = 0; i < 300; ++i) {
    const int col = i % 20;
    // Blocked cells take the largest cost; the others keep theirs.
    EXPECT_EQ(come.Cost[i], col == 1 ? kLargest : 1) << i;
    EXPECT_EQ(go.Cost[i], col == 1 ? kLargest : 1) << i;
    if (col >= 2) {
      EXPECT_EQ(come.Result[i], 0) << "ToComeArea reached " << i << " through the wall";
      EXPECT_EQ(go.Result[i], 0) << "ToGoArea reached " << i << " through the wall";
    }
    if (col == 1) {
      EXPECT_EQ(go.Result[i], 0) << "ToGoArea entered blocked " << i;
    }
  }
  // A blocked neighbour of the start can leave it: one step into the start costs 1.
  for (int dir = 0; dir < 6; ++dir) {
    const int n = HexStep(140, dir);
    if (n >= 0 && n % 20 == 1) {
      EXPECT_EQ(come.Result[n], 10) << n;
    }
  }
  EXPECT_EQ(come.Result[140], 11);
  EXPECT_EQ(go.Result[140], 11);
}

TEST(HexReach, BlockedStart) {
  // ToGoArea may start on a blocked cell; ToComeArea cannot enter it, so only the start
  // itself is marked.
  ReachBoard b(20, 15, 1);
  b.Start = 150;
  b.Block[150] = 7;
  b.MaxCost = 3;
  const auto go = CallToGo(b);
  EXPECT_EQ(go.Result[150], 4);
  EXPECT_EQ(go.Result[170], 3);
  EXPECT_EQ(NonZero(CallToCome(b).Result), (Cells{{150, 4}}));
  EXPECT_EQ(CallToCome(b).Cost[150], kLargest);

  // Free cells around a blocked start lead nowhere back into it.
  ReachBoard z(20, 15, 0);
  z.Start = 150;
  z.Block[150] = 1;
  z.MaxCost = 2;
  const auto free = CallToGo(z).Result;
  EXPECT_EQ(free[150], 3);
  EXPECT_EQ(free, ReferenceToGo(z));
}

TEST(HexReach, ExcludedStartChangesNothingElse) {
  ReachBoard b(20, 15, 2);
  b.Start = 88;
  b.MaxCost = 9;
  const auto go = CallToGo(b).Result;
  const auto come = CallToCome(b).Result;
  b.Exclude[88] = -1;
  auto go2 = CallToGo(b).Result;
  auto come2 = CallToCome(b).Result;
  EXPECT_EQ(go2[88], 0);
  EXPECT_EQ(come2[88], 0);
  go2[88] = go[88];
  come2[88] = come[88];
  EXPECT_EQ(go2, go);
  EXPECT_EQ(come2, come);
}

TEST(HexReach, ExcludedCellsStillConduct) {
  // A line of excluded cells between the start and the rest does not stop the search.
  ReachBoard b(20, 15, 1);
  for (int row = 0; row < 15; ++row) b.Exclude[1 + 20 * row] = 1;
  b.Start = 140;
  b.MaxCost = 5;
  const auto go = CallToGo(b).Result;
  EXPECT_EQ(go[141], 0);
  EXPECT_EQ(go[142], 4);  // 140 -> 141 -> 142
}

TEST(HexReach, NegativeLimits) {
  struct Row {
    int32_t maxCost;
  };
  for (const Row row : {Row{-1}, Row{-2}, Row{std::numeric_limits<int32_t>::min()}}) {
    ReachBoard b(20, 15, 0);
    b.Start = 33;
    b.MaxCost = row.maxCost;
    EXPECT_EQ(NonZero(CallToGo(b).Result), Cells{}) << row.maxCost;
    EXPECT_EQ(NonZero(CallToCome(b).Result), Cells{}) << row.maxCost;
  }
}

TEST(HexReach, ZeroCostsAndLimitZero) {
  // Free cells are all reached with the whole allowance; with limit 0, every cell joined to
  // the start by free cells gets 1.
  ReachBoard b(20, 15, 0);
  b.Start = 0;
  b.MaxCost = 0;
  for (int32_t v : CallToGo(b).Result) EXPECT_EQ(v, 1);
  for (int32_t v : CallToCome(b).Result) EXPECT_EQ(v, 1);
  b.Cost[1] = 1;
  b.Cost[20] = 1;
  b.Cost[21] = 1;  // the corner cell 0 is cut off for ToGoArea
  const auto go = CallToGo(b).Result;
  EXPECT_EQ(NonZero(go), (Cells{{0, 1}}));
  EXPECT_EQ(CallToGo(b).Result, ReferenceToGo(b));
  EXPECT_EQ(CallToCome(b).Result, ReferenceToCome(b));
}

TEST(HexReach, HugeCostsAndLimits) {
  // Sums of costs near the 32-bit limit must neither wrap nor be lost.
  struct Row {
    int32_t cost;
    int32_t maxCost;
  };
  const Row rows[] = {{kLargest, kLargest},     {kLargest - 1, kLargest},
                      {kLargest / 2, kLargest}, {kLargest / 3, kLargest - 5},
                      {100, kLargest},          {0, kLargest},
                      {1000000000, 2000000000}};
  std::mt19937 rng(7);
  for (const Row& row : rows) {
    ReachBoard b(20, 15, 1);
    for (auto& c : b.Cost) c = (rng() % 3 == 0) ? row.cost : static_cast<int32_t>(rng() % 5);
    for (auto& k : b.Block) k = rng() % 10 == 0 ? 1 : 0;
    b.Start = static_cast<int32_t>(rng() % 300);
    b.MaxCost = row.maxCost;
    EXPECT_EQ(CallToGo(b).Result, ReferenceToGo(b)) << row.cost << " " << row.maxCost;
    EXPECT_EQ(CallToCome(b).Result, ReferenceToCome(b)) << row.cost << " " << row.maxCost;
  }
  // The whole range as the limit: a free path leaves more than 32 bits hold; it stays at the
  // largest number.
  ReachBoard b(4, 3, 0);
  b.MaxCost = kLargest;
  EXPECT_EQ(CallToGo(b).Result[5], kLargest);
  EXPECT_EQ(CallToCome(b).Result[5], kLargest);
}

TEST(HexReach, OtherBoardSizes) {
  struct Row {
    int32_t w, h, start, maxCost;
  };
  const Row rows[] = {{2, 1, 0, 5},    {2, 1, 1, 0},       {2, 40, 39, 30},
                      {40, 2, 79, 50}, {64, 48, 1500, 90}, {4, 4, 5, 7}};
  std::mt19937 rng(11);
  for (const Row& row : rows) {
    ReachBoard b(row.w, row.h, 1);
    for (auto& c : b.Cost) c = static_cast<int32_t>(rng() % 4);
    b.Start = row.start;
    b.MaxCost = row.maxCost;
    EXPECT_EQ(CallToGo(b).Result, ReferenceToGo(b)) << row.w << "x" << row.h;
    EXPECT_EQ(CallToCome(b).Result, ReferenceToCome(b)) << row.w << "x" << row.h;
  }
}

// A random board: even width, any height, costs 0..7 and now and then 100, random blocks
// and excludes, limits -1..100.
ReachBoard RandomBoard(std::mt19937& rng) {
  const int32_t w = 2 * static_cast<int32_t>(1 + rng() % 13);
  const int32_t h = static_cast<int32_t>(1 + rng() % 17);
  ReachBoard b(w, h, 0);
  const unsigned blockRate = rng() % 5;  // 0 = no blocks
  const unsigned wallRate = rng() % 4;
  for (int32_t i = 0; i < b.Cells(); ++i) {
    b.Cost[i] =
        (wallRate != 0 && rng() % (4 * wallRate) == 0) ? 100 : static_cast<int32_t>(rng() % 8);
    b.Block[i] = (blockRate != 0 && rng() % (3 * blockRate) == 0)
                     ? static_cast<int32_t>(1 + rng() % 3)
                     : -static_cast<int32_t>(rng() % 2);
    b.Exclude[i] = rng() % 9 == 0 ? static_cast<int32_t>(rng() % 3) - 1 : 0;
  }
  b.Start = static_cast<int32_t>(rng() % b.Cells());
  b.MaxCost = static_cast<int32_t>(rng() % 102) - 1;
  return b;
}

TEST(HexReach, AgreesWithTheReferenceOnRandomBoards) {
  std::mt19937 rng(20240611);
  int failures = 0;
  for (int k = 0; k < 4000 && failures < 5; ++k) {
    const ReachBoard b = RandomBoard(rng);
    const auto go = CallToGo(b);
    const auto come = CallToCome(b);
    const auto goRef = ReferenceToGo(b);
    const auto comeRef = ReferenceToCome(b);
    bool ok = go.Result == goRef && come.Result == comeRef;
    for (int32_t i = 0; i < b.Cells(); ++i) {
      const int32_t cost = b.Block[i] > 0 ? kLargest : b.Cost[i];
      ok = ok && go.Cost[i] == cost && come.Cost[i] == cost;
    }
    if (!ok) {
      ++failures;
      ADD_FAILURE() << "board " << k << ": " << b.W << "x" << b.H << " start " << b.Start
                    << " limit " << b.MaxCost << (go.Result == goRef ? "" : " ToGoArea")
                    << (come.Result == comeRef ? "" : " ToComeArea");
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(HexReach, AgreesWithTheReferenceOnBoardsWithManyCostsOrWideRows) {
  // Boards the library searches another way: more than 16 different costs, rows too long
  // for its bit sets, dear steps.
  std::mt19937 rng(77);
  struct Row {
    int32_t w, h, costs, maxCost;
  };
  const Row rows[] = {{20, 15, 40, 150},   {62, 3, 5, 40},   {70, 4, 8, 60},
                      {20, 15, 300, 2000}, {8, 8, 255, 600}, {20, 15, 254, 400}};
  for (const Row& row : rows) {
    for (int k = 0; k < 40; ++k) {
      ReachBoard b(row.w, row.h, 0);
      for (auto& c : b.Cost) c = static_cast<int32_t>(rng() % row.costs);
      for (auto& x : b.Block) x = rng() % 12 == 0 ? 1 : 0;
      for (auto& x : b.Exclude) x = rng() % 12 == 0 ? 1 : 0;
      b.Start = static_cast<int32_t>(rng() % b.Cells());
      b.MaxCost = static_cast<int32_t>(rng() % row.maxCost);
      ASSERT_EQ(CallToGo(b).Result, ReferenceToGo(b)) << row.w << "x" << row.h << " " << k;
      ASSERT_EQ(CallToCome(b).Result, ReferenceToCome(b)) << row.w << "x" << row.h << " " << k;
    }
  }
}

TEST(HexReach, CallsFromSeveralThreadsAtOnce) {
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &mismatches] {
      std::mt19937 rng(100 + t);
      for (int k = 0; k < 300; ++k) {
        const ReachBoard b = RandomBoard(rng);
        if (CallToGo(b).Result != ReferenceToGo(b)) ++mismatches;
        if (CallToCome(b).Result != ReferenceToCome(b)) ++mismatches;
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace vorq::testing
