#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "setup/map_generator.h"
#include "support/test_support.h"

namespace vorq::testing {
namespace {

TEST(MarkRings, MarksEveryCellByItsStepsFromTheCentre) {
  GameState s;
  const struct {
    int centre, n;
  } cases[] = {{150, 2}, {150, 6}, {0, 6}, {19, 6}, {299, 6}, {280, 3}, {43, 6}, {2 + 20 * 9, 6}};
  for (const auto& c : cases) {
    s.CellWork.fill(-7);  // cells beyond the rings keep what they held
    MarkRings(s, c.centre, c.n);
    for (int cell = 0; cell < kCells; ++cell) {
      const int d = HexDistance(c.centre, cell);
      const float expected = d > c.n ? -7.0f : static_cast<float>(std::max(d, 1));
      ASSERT_EQ(s.CellWork[cell], expected)
          << "centre " << c.centre << " n " << c.n << " cell " << cell;
    }
  }
}

// The spreading rule written out once more, by hand: what the target's terrain (column:
// plain, forest, mountain, sea, high mountain) becomes under each spreading terrain (row).
constexpr int kRule[5][5] = {
    {0, 0, 0, 3, 2}, {1, 1, 1, 1, 1}, {1, 2, 2, 2, 2}, {3, 3, 3, 3, 3}, {2, 4, 4, 4, 4},
};

TEST(SpreadTerrain, FollowsTheRuleAndLeavesPlacesAlone) {
  for (int from = 0; from < kTerrainCodes; ++from) {
    for (int target = 0; target < kTerrainCodes; ++target) {
      const bool natural = from <= HighMountain && target <= HighMountain;
      EXPECT_EQ(SpreadOnto(from, target), natural ? kRule[from][target] : target)
          << from << " onto " << target;
    }
  }
}

// A checkerboard of two codes: every straight neighbour of a cell holds the other code, so one
// step of spreading changes at most the one target it draws.
void Checkerboard(GameState& s, int a, int b) {
  for (int c = 0; c < kCells; ++c) s.Terrain[c] = (CellRow(c) + CellColumn(c)) % 2 ? a : b;
}

TEST(SpreadTerrain, OneStepForNothingAndNeverTheCorners) {
  Random rng;
  GameState s;
  // Forest and sea overrun each other, so every step changes its target.
  for (int seed = 1; seed <= 40; ++seed) {
    rng.Seed(seed);
    Checkerboard(s, Forest, Sea);
    const auto before = s.Terrain;
    SpreadTerrain(s, rng, 0);
    int changed = 0;
    for (int c = 0; c < kCells; ++c) {
      if (s.Terrain[c] == before[c]) continue;
      ++changed;
      EXPECT_EQ(s.Terrain[c], before[c] == Forest ? Sea : Forest);
    }
    EXPECT_EQ(changed, 1) << "seed " << seed;
  }
  // Spreading starts from rows 1 to 13 and columns 1 to 18 and goes straight to a neighbour:
  // the four corner cells are never reached, the rest of every edge is.
  rng.Seed(7);
  Checkerboard(s, Forest, Sea);
  const auto before = s.Terrain;
  SpreadTerrain(s, rng, 20000);
  for (int corner : {0, 19, 280, 299}) EXPECT_EQ(s.Terrain[corner], before[corner]);
  // Changed cells on the bottom, top, right and left edge.
  std::array<int, 4> edgeChanged{};
  for (int c = 0; c < kCells; ++c) {
    if (s.Terrain[c] == before[c]) continue;
    if (CellRow(c) == 0) ++edgeChanged[0];
    if (CellRow(c) == kRows - 1) ++edgeChanged[1];
    if (CellColumn(c) == 0) ++edgeChanged[2];
    if (CellColumn(c) == kColumns - 1) ++edgeChanged[3];
  }
  for (int edge = 0; edge < 4; ++edge) EXPECT_GE(edgeChanged[edge], 3) << "edge " << edge;
}

TEST(SpreadTerrain, PlacesAndRoadsNeitherChangeNorSpread) {
  Random rng;
  rng.Seed(3);
  GameState s;
  // Places and roads on every third cell between plains.
  const int places[] = {NeutralCity, BlueCity,   RedCity, NeutralFactory,
                        BlueFactory, RedFactory, Road};
  for (int c = 0; c < kCells; ++c) s.Terrain[c] = c % 3 ? Plain : places[(c / 3) % 7];
  const auto before = s.Terrain;
  SpreadTerrain(s, rng, 5000);
  EXPECT_EQ(s.Terrain, before);
}

// Field and expected road for DrawRoad: `to` is the cell where the field is highest unless a
// case says otherwise.
struct RoadCase {
  const char* what;
  int from, to;
  std::vector<std::pair<int, int>> field;  // cell, value; every other cell holds `rest`
  int rest;
  std::vector<int> road;  // the cells that become road, in order
};

TEST(DrawRoad, ClimbsTheFieldAndStops) {
  const RoadCase cases[] = {
      {"straight up the field to the goal",
       150,
       210,
       {{170, 5}, {190, 6}, {210, 9}},
       1,
       {150, 170, 190, 210}},
      // Neighbours 151 and 170 both hold 5: the higher cell is taken.
      {"ties go to the higher cell", 150, 190, {{151, 5}, {170, 5}, {190, 8}}, 1, {150, 170, 190}},
      {"stops on a local top short of the goal", 150, 250, {{170, 4}, {250, 9}}, 1, {150, 170}},
      {"stops where the field is 0", 150, 250, {}, 0, {150}},
      // Inside the board a field of -1 (cities out of reach) still leads to the highest
      // neighbour, up to the top edge, where the missing neighbours count as 0 and end it.
      {"climbs a field of -1 to the top edge",
       150,
       0,
       {},
       -1,
       {150, 170, 190, 210, 230, 250, 270, 290}},
      {"at the bottom edge a field of -1 ends at once", 10, 299, {}, -1, {10}},
  };
  for (const auto& c : cases) {
    GameState s;
    s.Terrain.fill(Forest);
    std::array<int32_t, kCells> field;
    field.fill(c.rest);
    for (auto [cell, v] : c.field) field[cell] = v;
    DrawRoad(s, c.from, c.to, field);
    std::vector<int> road;
    for (int cell = 0; cell < kCells; ++cell) {
      if (s.Terrain[cell] == Road) road.push_back(cell);
    }
    auto expected = c.road;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(road, expected) << c.what;
  }
}

TEST(DrawRoad, KeepsPlacesAndLaysNothingFromAnAbsentEnd) {
  GameState s;
  s.Terrain.fill(Plain);
  s.Terrain[170] = NeutralCity;
  s.Terrain[190] = RedFactory;
  std::array<int32_t, kCells> field;
  for (int c = 0; c < kCells; ++c) field[c] = CellRow(c);  // rises row by row
  const auto before = s.Terrain;
  DrawRoad(s, kNoCell, 190, field);
  DrawRoad(s, 150, kNoCell, field);
  EXPECT_EQ(s.Terrain, before);
  DrawRoad(s, 150, 210, field);
  EXPECT_EQ(s.Terrain[150], Road);
  EXPECT_EQ(s.Terrain[170], NeutralCity);
  EXPECT_EQ(s.Terrain[190], RedFactory);
  EXPECT_EQ(s.Terrain[210], Road);
  EXPECT_EQ(s.Terrain[230], Plain);  // ended on its goal
}

}  // namespace
}  // namespace vorq::testing
