/*
 * Checks the board's hex geometry and the consistency rules of the game state. HexStep gives a
 * neighbour in one of six directions or -1 past an edge; stepping back the opposite way must
 * return, and HexDistance must match breadth-first step counts. Unit ids pack side and index, and
 * CheckInvariants must agree with every hand-made break of terrain, city counts, unit records and
 * the occupant table.
 */
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "support/test_support.h"

namespace vorq {
namespace {

TEST(HexStep, NeighboursAndBoardEdges) {
  struct Case {
    int cell, dir, want;
  };
  // Rows are 20 cells wide; directions 0 and 3 move one row down or up, and the diagonals depend
  // on the column: odd cell 1 reaches 20, 0, 2 and 22, while even cell 42 reaches 41, 21 and 23.
  const Case cases[] = {
      {0, 0, 20},   {0, 1, -1},    {0, 2, -1},    {0, 3, -1},    {0, 4, -1},   {0, 5, 1},
      {1, 1, 20},   {1, 2, 0},     {1, 4, 2},     {1, 5, 22},    {1, 0, 21},   {1, 3, -1},
      {299, 0, -1}, {299, 5, -1},  {299, 3, 279}, {299, 2, 298}, {299, 1, -1}, {299, 4, -1},
      {280, 2, -1}, {280, 5, 281}, {281, 1, -1},  {42, 1, 41},   {42, 2, 21},  {42, 4, 23},
      {43, 4, 44},  {43, 5, 64},   {290, 0, -1},  {10, 3, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(HexStep(c.cell, c.dir), c.want) << c.cell << "/" << c.dir;
}

TEST(HexStep, OppositeDirectionsLeadBack) {
  for (int cell = 0; cell < kCells; ++cell)
    for (int d = 0; d < 6; ++d) {
      const int n = HexStep(cell, d);
      if (n >= 0) {
        // Direction d+3, taken modulo 6, is the opposite of d.
        EXPECT_EQ(HexStep(n, (d + 3) % 6), cell) << cell << "/" << d;
      }
    }
}

TEST(HexDistance, MatchesStepsOnTheBoard) {
  // Breadth-first steps from a few cells agree with the distance formula everywhere.
  for (int start : {0, 19, 150, 287, 299}) {
    // A distance of -1 marks cells not yet reached; the queue grows while it is read by index.
    std::vector<int> dist(kCells, -1);
    std::vector<int> queue{start};
    dist[start] = 0;
    for (size_t q = 0; q < queue.size(); ++q)
      for (int d = 0; d < 6; ++d) {
        const int n = HexStep(queue[q], d);
        if (n >= 0 && dist[n] < 0) {
          dist[n] = dist[queue[q]] + 1;
          queue.push_back(n);
        }
      }
    for (int c = 0; c < kCells; ++c)
      EXPECT_EQ(HexDistance(start, c), dist[c]) << start << "->" << c;
  }
}

TEST(UnitId, SideAndIndex) {
  // The id is side times 100 plus index, so ids below 100 belong to side 0.
  EXPECT_EQ(UnitId(1, 5), 105);
  EXPECT_EQ(SideOfId(105), 1);
  EXPECT_EQ(IndexOfId(105), 5);
  EXPECT_EQ(SideOfId(99), 0);
  EXPECT_EQ(IndexOfId(99), 99);
}

TEST(CheckInvariants, FindsEachKindOfViolation) {
  testing::TestGame t;
  GameState& s = t.s;
  s.Terrain[5] = NeutralCity;
  s.CityCount[kNeutral] = 1;
  s.CityCells[kNeutral][0] = 5;
  s.UnitCount[0] = 1;
  // Occupant 1 is UnitId(0, 1), naming this unit on its own cell.
  s.Units[0][1] = {.Cell = 7, .Type = 0, .Acted = 0, .Strength = 10};
  s.Occupant[7] = 1;
  EXPECT_EQ(CheckInvariants(s), "");

  GameState bad = s;
  bad.Occupant[7] = 0;
  EXPECT_NE(CheckInvariants(bad), "");  // a living unit off its cell
  bad = s;
  bad.Occupant[8] = 1;
  EXPECT_NE(CheckInvariants(bad), "");  // an occupant naming a unit standing elsewhere
  bad = s;
  bad.CityCount[kNeutral] = 0;
  EXPECT_NE(CheckInvariants(bad), "");  // counts not matching the terrain
  bad = s;
  bad.UnitCount[1] = 100;
  EXPECT_NE(CheckInvariants(bad), "");
  bad = s;
  bad.SelectedUnit = 1;
  // A selection is only a violation when the second argument asks for the check at the end of a
  // turn.
  EXPECT_EQ(CheckInvariants(bad), "");
  EXPECT_NE(CheckInvariants(bad, true), "");  // nothing may stay selected as the turn passes
  bad = s;
  bad.Units[0][1].Strength = 0;
  EXPECT_NE(CheckInvariants(bad), "");  // a destroyed unit must have left its cell
  bad.Occupant[7] = 0;
  // A destroyed unit's record may stay once its cell is cleared.
  EXPECT_EQ(CheckInvariants(bad), "");
}

}  // namespace
}  // namespace vorq
