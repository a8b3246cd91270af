#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "actions/unit_actions.h"
#include "core/board_setup.h"
#include "rules/danger_zone.h"
#include "support/test_support.h"

namespace vorq {
namespace {

using testing::TestGame;

// The rules' own answer, cell by cell: a unit's move area by the game's flood fill with its
// side to move, then every cell the game's targeting finds from each of its destinations
// when every other cell holds an enemy.
class Reference {
 public:
  CellSet Moves(const GameState& state, int side, int index) {
    GameState& s = m_t.s;
    s = state;
    s.CurrentSide = side;
    s.CellWork.fill(0);
    s.MoveArea.fill(0);
    const UnitRec& u = s.Units[side][index];
    std::array<int32_t, kCells> area{};
    const ReachedCells reached =
        FillMoveArea(s, area, u.Cell, s.UnitTypes[u.Type].MovePower, u.Type);
    CellSet d;
    for (int k = 0; k < reached.Count; ++k) d.set(static_cast<size_t>(reached.Cells[k]));
    d.set(static_cast<size_t>(u.Cell));
    return d;
  }

  // The targeting walk depends only on the cell and the type's ranges: worked out once.
  const CellSet& Fire(int cell, int type) {
    auto& known = m_fire[static_cast<size_t>(type)][static_cast<size_t>(cell)];
    if (known) return *known;
    GameState& s = m_t.s;
    s.CurrentSide = kBlue;
    s.Occupant.fill(UnitId(kRed, 1));
    s.Occupant[kNoCell] = 0;
    s.CellWork.fill(0);
    const UnitTypeRec& ty = s.UnitTypes[type];
    MarkTargets(m_t.game, cell, MarkMode::Work, ty.MinRange, ty.MaxRange);
    CellSet fire;
    for (int c = 0; c < kCells; ++c)
      if (s.CellWork[c] == 1) fire.set(static_cast<size_t>(c));
    known = fire;
    return *known;
  }

  CellSet Threat(const GameState& s, int threat) {
    CellSet zone;
    for (int i = 1; i <= s.UnitCount[threat]; ++i) {
      const UnitRec& e = s.Units[threat][i];
      if (e.Strength <= 0) continue;
      const CellSet moves = Moves(s, threat, i);
      for (int c = 0; c < kCells; ++c)
        if (moves.test(static_cast<size_t>(c))) zone |= Fire(c, e.Type);
    }
    return zone;
  }

  // Every destination of the unit tried in turn: moved there, is it in the enemy's fire?
  CellSet UnitDanger(const GameState& s, int side, int index) {
    CellSet danger;
    const CellSet moves = Moves(s, side, index);
    for (int c = 0; c < kCells; ++c) {
      if (!moves.test(static_cast<size_t>(c))) continue;
      GameState moved = s;
      UnitRec& u = moved.Units[side][index];
      moved.Occupant[u.Cell] = 0;
      u.Cell = c;
      moved.Occupant[c] = UnitId(side, index);
      if (Threat(moved, 1 - side).test(static_cast<size_t>(c))) danger.set(static_cast<size_t>(c));
    }
    return danger;
  }

 private:
  TestGame m_t;
  std::array<std::array<std::optional<CellSet>, kCells>, kUnitTypeCount> m_fire;
};

std::string Cells(const CellSet& set) {
  std::string out;
  for (int c = 0; c < kCells; ++c)
    if (set.test(static_cast<size_t>(c))) out += std::to_string(c) + " ";
  return out;
}

// Boards: a preset map with its starting units; a drawn board where units crowd an edge and
// block each other's ways; the same preset terrain strewn with many units of both sides.
struct Board {
  std::string name;
  void (*make)(TestGame&);
};

void Add(GameState& s, int side, int type, int cell, int strength = 10) {
  const int i = ++s.UnitCount[side];
  s.Units[side][i] = UnitRec{.Cell = cell, .Type = type, .Strength = strength};
  s.Occupant[cell] = UnitId(side, i);
}

// Units of a seeded draw on cells their type can stand on, in rows from..to of the board.
void Scatter(TestGame& t, int seed, int count, int side, int fromRow, int toRow) {
  Random r;
  r.Seed(seed);
  for (int n = 0; n < count; ++n) {
    const int row = fromRow + static_cast<int>(r.Next() * (toRow - fromRow + 1));
    const int cell = row * kColumns + static_cast<int>(r.Next() * kColumns);
    const int type = static_cast<int>(r.Next() * kUnitTypeCount);
    if (t.s.Occupant[cell] != 0 || t.s.UnitTypes[type].MoveCost[t.s.Terrain[cell]] >= kImpassable)
      continue;
    Add(t.s, side, type, cell);
  }
}

// Map files carry no units: two armies face each other across the middle of a preset map.
void PresetMap(TestGame& t) {
  t.s.MapFile = t.game.DataFile("Sangaku.tvm").string();
  LoadMapFile(t.game, "山岳回廊");
  Scatter(t, 3, 16, kBlue, 0, 5);
  Scatter(t, 4, 16, kRed, 9, 14);
}

void CrowdedEdge(TestGame& t) {
  testing::DrawTerrain(t.s, {
                                "00000000000000000000",
                                "01100000300000000000",
                                "01100000300000000000",
                                "00000000300000000000",
                                "00022000300000001110",
                                "00022000000000001110",
                                "00000000000000000000",
                                "00000BBBBBBB00000000",
                                "00000000000000000000",
                                "33300000000000000000",
                                "33300011100000000000",
                                "33300011100000000000",
                                "00000000000000000000",
                                "00000000000000000000",
                                "00000000000000000000",
                            });
  // RED along the bottom edge and in a corner, BLUE walling off a gap, artillery and
  // anti-aircraft guns whose rings reach beyond the board's edge.
  Add(t.s, kRed, kArtillery, 0);
  Add(t.s, kRed, kTank, 21);
  Add(t.s, kRed, kHelicopter, 19);
  Add(t.s, kRed, 2, 140);
  Add(t.s, kRed, kInfantry, 142);
  Add(t.s, kRed, 5, 299);
  Add(t.s, kRed, kArtillery, 280);
  Add(t.s, kRed, 3, 160, 0);  // destroyed: no longer on the board
  t.s.Occupant[160] = 0;
  Add(t.s, kBlue, kInfantry, 61);
  Add(t.s, kBlue, kInfantry, 62);
  Add(t.s, kBlue, kInfantry, 63);
  Add(t.s, kBlue, kTank, 2);
  Add(t.s, kBlue, kHelicopter, 141);
  Add(t.s, kBlue, kArtillery, 180);
  Add(t.s, kBlue, 2, 259);
}

void Strewn(TestGame& t) {
  t.s.MapFile = t.game.DataFile("Mori.tvm").string();
  LoadMapFile(t.game, "森");
  Scatter(t, 17, 8, kBlue, 0, kRows - 1);
  Scatter(t, 18, 8, kRed, 0, kRows - 1);
}

class DangerZoneBoards : public ::testing::TestWithParam<Board> {};

TEST_P(DangerZoneBoards, ThreatOfEachSideMatchesTheRules) {
  TestGame t;
  GetParam().make(t);
  ASSERT_EQ(CheckInvariants(t.s), "");
  RingTable rings;
  Reference ref;
  for (int threat = 0; threat < 2; ++threat) {
    t.s.CurrentSide = 1 - threat;
    const CellSet zone = ThreatZone(t.game, threat, rings);
    const CellSet expected = ref.Threat(t.s, threat);
    EXPECT_EQ(Cells(zone), Cells(expected)) << "threat of side " << threat;
    EXPECT_GT(zone.count(), 0u);
  }
}

TEST_P(DangerZoneBoards, EachUnitsDangerAndMoveAreaMatchTheRules) {
  TestGame t;
  GetParam().make(t);
  RingTable rings;
  Reference ref;
  int judged = 0, inDanger = 0, safe = 0;
  for (int side = 0; side < 2; ++side) {
    t.s.CurrentSide = side;
    // A few units of each side are enough; the reference moves every one of them everywhere.
    for (int i = 1; i <= t.s.UnitCount[side] && i <= 5; ++i) {
      if (t.s.Units[side][i].Strength <= 0) continue;
      EXPECT_EQ(Cells(MoveDestinations(t.game, side, i)), Cells(ref.Moves(t.s, side, i)))
          << "unit " << UnitId(side, i);
      const CellSet danger = UnitDanger(t.game, side, i, rings);
      EXPECT_EQ(Cells(danger), Cells(ref.UnitDanger(t.s, side, i))) << "unit " << UnitId(side, i);
      ++judged;
      inDanger += static_cast<int>(danger.count());
      safe += static_cast<int>(MoveDestinations(t.game, side, i).count() - danger.count());
    }
  }
  EXPECT_GT(judged, 0);
  // The boards are meant to hold both kinds of cells.
  EXPECT_GT(inDanger, 0);
  EXPECT_GT(safe, 0);
}

INSTANTIATE_TEST_SUITE_P(Boards, DangerZoneBoards,
                         ::testing::Values(Board{"PresetMap", PresetMap},
                                           Board{"CrowdedEdge", CrowdedEdge},
                                           Board{"Strewn", Strewn}),
                         [](const ::testing::TestParamInfo<Board>& info) {
                           return info.param.name;
                         });

// A unit that leaves its cell opens a way: in a corridor one cell wide, RED infantry three
// moves below a BLUE one is held at the BLUE cell; once BLUE moves up, RED gets one row
// further and fires one row beyond what the board as it stands shows.
TEST(DangerZone, LeavingItsCellOpensTheWayForTheEnemy) {
  TestGame t;
  t.s.Terrain.fill(Sea);
  auto row = [](int r) { return 10 + kColumns * r; };
  CellSet corridor;
  for (int r = 0; r < kRows; ++r) {
    t.s.Terrain[row(r)] = Plain;
    corridor.set(static_cast<size_t>(row(r)));
  }
  Add(t.s, kRed, kInfantry, row(0));
  Add(t.s, kBlue, kInfantry, row(3));
  t.s.CurrentSide = kBlue;
  RingTable rings;
  // Fire reaches the sea beside the corridor too; the corridor is what matters here.
  const CellSet zone = ThreatZone(t.game, kRed, rings);
  EXPECT_EQ(Cells(zone & corridor),
            Cells(CellSet().set(row(0)).set(row(1)).set(row(2)).set(row(3))));
  const CellSet danger = UnitDanger(t.game, kBlue, 1, rings);
  // Its move area runs from row 1 (RED holds row 0) to row 6; rows 5 and 6 are safe.
  EXPECT_EQ(Cells(danger), Cells(CellSet().set(row(1)).set(row(2)).set(row(3)).set(row(4))));
  EXPECT_EQ(Cells(MoveDestinations(t.game, kBlue, 1)),
            Cells(danger | CellSet().set(row(5)).set(row(6))));
  // The board shows the unit's own danger over its move area and the threat elsewhere.
  t.s.SelectedUnit = 1;
  EXPECT_EQ(Cells(ShownDanger(t.game, rings) & corridor), Cells(danger | CellSet().set(row(0))));
  t.s.SelectedUnit = 1001;  // waiting to attack: the move is chosen
  EXPECT_EQ(Cells(ShownDanger(t.game, rings)), Cells(zone));
}

// A unit that steps into the enemy's way shields itself: RED artillery cannot fire at the
// next cell and cannot pass a BLUE unit standing there to fire from beyond.
TEST(DangerZone, StandingInTheWayOfArtilleryIsSafe) {
  TestGame t;
  t.s.Terrain.fill(Sea);
  auto row = [](int r) { return 10 + kColumns * r; };
  for (int r = 0; r < kRows; ++r) t.s.Terrain[row(r)] = Plain;
  Add(t.s, kRed, kArtillery, row(0));
  Add(t.s, kBlue, kInfantry, row(3));
  t.s.CurrentSide = kBlue;
  RingTable rings;
  const CellSet danger = UnitDanger(t.game, kBlue, 1, rings);
  EXPECT_EQ(Cells(danger), Cells(Reference().UnitDanger(t.s, kBlue, 1)));
  EXPECT_FALSE(danger.test(static_cast<size_t>(row(1))));
  for (int r = 2; r <= 6; ++r) EXPECT_TRUE(danger.test(static_cast<size_t>(row(r)))) << "row " << r;
}

}  // namespace
}  // namespace vorq
