/*
 * Tests ReachFrom on a drawn map by comparing the game's CellWork with ReferenceToCome on a board
 * built from the unit type's move costs. ReachFrom must raise each cell to the larger of its old
 * value and the reach value without clearing first. Occupants must not change the result, and
 * kNoCell must leave CellWork untouched.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/reach_from.h"
#include "reach/reach_reference.h"
#include "support/test_support.h"

namespace vorq::testing {
namespace {

// Mountains, forest, sea and roads with cities, as on screen (row 14 first).
const std::vector<std::string> kMap = {
    "33333333333333333333", "33333333122133333333", "333333338BB833333333", "33333335B22053333333",
    "3333333B0440B3333333", "3333331B0220B1333333", "3333330B0BBBBB333333", "33333BB1B44010B33333",
    "33335002044020B53333", "3330BB100220010B0333", "33100B50022005B00133", "00A7B0BB8BB80BBB6900",
    "010702200110B2206010", "00000111122220000000", "01234012340123401234",
};

// What ToComeArea gives for a unit type on the game's board.
std::vector<int32_t> Expected(const GameState& s, int cell, int type, int maxCost) {
  ReachBoard b(20, 15, 0);
  // Each cell costs the unit type's MoveCost for its terrain; nothing is blocked or excluded,
  // matching the claim that units never block.
  for (int i = 0; i < kCells; ++i) b.Cost[i] = s.UnitTypes[type].MoveCost[s.Terrain[i]];
  b.Start = cell;
  b.MaxCost = maxCost;
  return ReferenceToCome(b);
}

TEST(ReachFrom, TakesTheElementWiseMaximumWithoutClearing) {
  TestGame t;
  DrawTerrain(t.s, kMap);
  std::mt19937 rng(5);
  std::vector<float> before(kCells);
  for (int i = 0; i < kCells; ++i) {
    // Gives values from -2.5 to 8.5 in whole steps; the half keeps every old value distinct from
    // any whole reach value, so each cell shows which side of the maximum won.
    before[i] = static_cast<float>(static_cast<int>(rng() % 12) - 3) + 0.5f;
    t.s.CellWork[i] = before[i];
  }
  struct Row {
    int cell, type, maxCost;
  };
  const Row rows[] = {{250, kInfantry, 6}, {247, kTank, 9}, {21, 2, 25}, {120, kHelicopter, 4}};
  std::vector<float> expected = before;
  for (const Row& row : rows) {
    ReachFrom(t.game, row.cell, row.type, row.maxCost);
    const auto r = Expected(t.s, row.cell, row.type, row.maxCost);
    // The expectation accumulates the maximum over every call so far, so each check covers several
    // ReachFrom calls layered on one another.
    for (int i = 0; i < kCells; ++i) expected[i] = std::max(expected[i], static_cast<float>(r[i]));
    for (int i = 0; i < kCells; ++i) {
      ASSERT_EQ(t.s.CellWork[i], expected[i]) << "cell " << i << " after " << row.cell;
    }
  }
  // Something was raised and something was kept.
  int raised = 0, kept = 0;
  // Tallies cells that ended above their starting value against those left as they were.
  for (int i = 0; i < kCells; ++i) (t.s.CellWork[i] > before[i] ? raised : kept) += 1;
  EXPECT_GT(raised, 10);
  EXPECT_GT(kept, 10);
}

TEST(ReachFrom, UnitsNeverBlock) {
  TestGame t;
  DrawTerrain(t.s, kMap);
  t.s.CellWork.fill(0);
  ReachFrom(t.game, 250, kInfantry, 8);
  const auto empty = t.s.CellWork;
  // Units of both sides all around the start.
  for (int dir = 0; dir < 6; ++dir) t.s.Occupant[HexStep(250, dir)] = dir % 2 == 0 ? 3 : 104;
  t.s.Occupant[250] = 1;
  t.s.CellWork.fill(0);
  ReachFrom(t.game, 250, kInfantry, 8);
  EXPECT_EQ(t.s.CellWork, empty);
  EXPECT_GT(t.s.CellWork[230], 0);
}

TEST(ReachFrom, TheNoCellChangesNothing) {
  TestGame t;
  DrawTerrain(t.s, kMap);
  t.s.CellWork.fill(-2.0f);
  const auto before = t.s.CellWork;
  // Every cell keeps -2, so negative values are not even raised to zero.
  ReachFrom(t.game, kNoCell, kInfantry, 10);
  EXPECT_EQ(t.s.CellWork, before);
}

}  // namespace
}  // namespace vorq::testing
