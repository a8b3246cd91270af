#include "rules/move_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "actions/unit_actions.h"
#include "support/test_support.h"

namespace vorq {
namespace {

using testing::TestGame;

int At(int column, int row) {
  return column + kColumns * row;
}

struct Piece {
  int Cell, Side, Type;
};

struct PathCase {
  const char* Name;
  std::vector<std::pair<int, int>> Ground;  // cell, terrain code (plain elsewhere)
  std::vector<Piece> Others;                // units besides the mover
  int Type;
  int From, To;
  bool Reachable;
  std::vector<int> Passes;  // cells the way must take
};

// A sea wall across column 10, rows 6 to 8.
std::vector<std::pair<int, int>> SeaWall() {
  std::vector<std::pair<int, int>> g;
  for (int row = 6; row <= 8; ++row) g.push_back({At(10, row), Sea});
  return g;
}

// Mountains across column 10, rows 3 to 11, but for one pass in row 7.
std::vector<std::pair<int, int>> MountainsWithPass(int passTerrain) {
  std::vector<std::pair<int, int>> g;
  for (int row = 3; row <= 11; ++row)
    g.push_back({At(10, row), row == 7 ? passTerrain : HighMountain});
  return g;
}

// The way each unit takes is one its move could take: it starts on its cell and ends on the
// destination, goes from neighbour to neighbour, never onto a cell the unit cannot enter or an
// enemy stands on, and costs exactly what the fill says the cheapest way costs.
TEST(MovePath, FollowsTheMoveAreaRoundWhatBarsTheWay) {
  const PathCase cases[] = {
      {"open plain, straight on", {}, {}, kTank, At(12, 7), At(8, 7), true, {}},
      {"round a sea wall", SeaWall(), {}, kTank, At(11, 7), At(9, 7), true, {At(10, 9)}},
      {"through the only pass",
       MountainsWithPass(Plain),
       {},
       kInfantry,
       At(11, 7),
       At(9, 7),
       true,
       {At(10, 7)}},
      {"the pass held by an enemy",
       MountainsWithPass(Plain),
       {{At(10, 7), kRed, kInfantry}},
       kInfantry,
       At(11, 7),
       At(9, 7),
       false,
       {}},
      {"through an own unit in the pass",
       MountainsWithPass(Plain),
       {{At(10, 7), kBlue, kTank}},
       kInfantry,
       At(11, 7),
       At(9, 7),
       true,
       {At(10, 7)}},
      {"a road is cheaper than the forest",
       {{At(11, 7), Forest}, {At(11, 6), Road}},
       {},
       kArmouredCar,
       At(12, 7),
       At(10, 7),
       true,
       {At(11, 6)}},
      {"the helicopter over the sea", SeaWall(), {}, kHelicopter, At(12, 7), At(8, 7), true, {}},
      {"beyond the move", {}, {}, kInfantry, At(12, 7), At(2, 7), false, {}},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TestGame t;
    GameState& s = t.s;
    for (auto [cell, code] : c.Ground) s.Terrain[cell] = code;
    s.CurrentSide = kBlue;
    s.Occupant[c.From] = UnitId(kBlue, 1);
    for (const Piece& p : c.Others) s.Occupant[p.Cell] = UnitId(p.Side, 2);
    std::array<int32_t, kCells> area{};
    const UnitTypeRec& ty = s.UnitTypes[c.Type];
    FillMoveArea(s, area, c.From, ty.MovePower, c.Type);
    const std::vector<int> path = MovePath(s, area, c.From, c.To, c.Type);
    if (!c.Reachable) {
      EXPECT_TRUE(path.empty());
      continue;
    }
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(path.front(), c.From);
    EXPECT_EQ(path.back(), c.To);
    int cost = 0;
    for (size_t k = 1; k < path.size(); ++k) {
      EXPECT_EQ(HexDistance(path[k - 1], path[k]), 1) << k;
      const int ground = s.Terrain[path[k]];
      EXPECT_LT(ty.MoveCost[ground], kImpassable) << "cell " << path[k];
      const int id = s.Occupant[path[k]];
      EXPECT_TRUE(id == 0 || SideOfId(id) == kBlue) << "enemy on " << path[k];
      cost += ty.MoveCost[ground];
    }
    EXPECT_EQ(cost, area[c.From] - area[c.To]);
    EXPECT_LE(cost, ty.MovePower);
    for (int cell : c.Passes) EXPECT_NE(std::find(path.begin(), path.end(), cell), path.end());
  }
}

TEST(MovePath, StayingAndWaysOutsideTheAreaOrTheBoard) {
  TestGame t;
  GameState& s = t.s;
  const int from = At(5, 5);
  s.Occupant[from] = UnitId(kBlue, 1);
  std::array<int32_t, kCells> area{};
  FillMoveArea(s, area, from, 3, kInfantry);
  EXPECT_EQ(MovePath(s, area, from, from, kInfantry), std::vector<int>{from});
  EXPECT_TRUE(MovePath(s, area, from, At(15, 5), kInfantry).empty());
  EXPECT_TRUE(MovePath(s, area, from, -1, kInfantry).empty());
  EXPECT_TRUE(MovePath(s, area, from, kNoCell, kInfantry).empty());
  EXPECT_TRUE(MovePath(s, area, from, At(6, 5), kUnitTypeCount).empty());
  // An area not filled from the start cell gives no way at all, rather than a wrong one.
  EXPECT_TRUE(MovePath(s, area, At(7, 5), At(6, 5), kInfantry).empty());
  // A damaged table whose moves cost nothing cannot send the walk round in circles.
  s.UnitTypes[kInfantry].MoveCost.fill(0);
  std::array<int32_t, kCells> flat{};
  flat.fill(4);
  EXPECT_LE(MovePath(s, flat, from, At(8, 5), kInfantry).size(), static_cast<size_t>(kCells) + 1);
}

}  // namespace
}  // namespace vorq
