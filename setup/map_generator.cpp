// A new map from a difficulty and a seed. Every draw of the generator is made in a fixed
// order, so one pair of numbers always gives one map: the campaign's regions and the kept
// maps depend on it. Changing the order of draws changes every generated map.

#include "setup/map_generator.h"

#include <algorithm>
#include <cstdlib>

#include "actions/turn_cycle.h"
#include "core/reach_from.h"

namespace vorq {

namespace {
// Draws for a road's start cell. Near BLUE the capital and its factories always qualify; near
// RED there may be no cell at all, and running out of draws fails the attempt.
constexpr int kStartCellDraws = 3000;
constexpr int kEdgePointTries = 81;
constexpr int kShuffleSwaps = 898;
constexpr int kCapitalTries = 11;
// A unit's reach and the ring marks round a capital, in move points and steps.
constexpr int kFirstReach = 50;
constexpr int kConnectionReach = 60;
constexpr int kRingSteps = 6;
// Reach values at or above this lie within 7 points of a capital.
constexpr int kNearCapital = 54;

// Roads follow the ground assault troops (kAssaultTroops) cross most easily.

using Field = std::array<int32_t, kCells>;

int Cell(int col, int row) {
  return col + kColumns * row;
}

bool IsBuildable(int code) {
  return code == Plain || code == Forest || code == Mountain;
}

// One attempt's work: the two capitals, road starts, distance fields and scan order.
struct Attempt {
  Game& game;
  GameState& s;
  Random& rng;
  const GeneratorData& data;
  int difficulty;

  int blueCapital = kNoCell, redCapital = kNoCell;
  int s0 = kNoCell, s1 = kNoCell;
  Field roadField{}, redRoadField{};
  Field distBlue{}, distRed{}, balance{};
  std::array<int, kCells> scanOrder{};
  std::array<int, 2> advantage{};
  int shift = 0;

  float U() { return rng.Next(); }
  int Draw(int n) { return WholeOf(U(), n); }

  void ClearWork() { s.CellWork.fill(0); }
  Field WorkField(bool lessOnPlaces) const {
    Field f;
    for (int c = 0; c < kCells; ++c) {
      f[c] = static_cast<int32_t>(s.CellWork[c]);
      if (lessOnPlaces && (IsCity(s.Terrain[c]) || IsFactory(s.Terrain[c]))) f[c] -= 1;
    }
    return f;
  }

  bool Run();
  void LayPieces();
  bool PlaceCapitals();
  bool LayRoads();
  bool MeasureDistances();
  void PlacePlaces();
  bool Qualifies(int cell, int side, int bound) const;
};

// Rows of pieces: each block of 5 x 5 cells takes a random piece; in the board's corners the
// rows after the first usually come from one of the corner's two pieces.
void Attempt::LayPieces() {
  std::array<std::string, kRows> rows;
  for (int b = 0; b < 3; ++b) {
    for (int j = 0; j < 4; ++j) {
      int e = Draw(kPiecesDrawn);
      for (int k = 0; k < 5; ++k) {
        rows[static_cast<size_t>(5 * b + k)] +=
            data.Pieces[static_cast<size_t>(e)][static_cast<size_t>(k)];
        const float u1 = U();
        if (j == 0 && u1 < 0.6f) {
          if (b == 0) e = 4 * Draw(2);
          if (b == 2) e = 3 + 4 * Draw(2);
        }
        const float u2 = U();
        if (j == 3 && u2 < 0.6f) {
          if (b == 0) e = 1 + 4 * Draw(2);
          if (b == 2) e = 2 + 4 * Draw(2);
        }
      }
    }
  }
  // Now and then the board is framed by two rings of sea or of high mountains.
  char frame = 0;
  if (U() < 0.07f) frame = '4';
  if (U() < 0.1f) frame = '3';
  if (frame) {
    for (int r = 0; r < kRows; ++r) {
      auto& row = rows[static_cast<size_t>(r)];
      if (r <= 1 || r >= kRows - 2) {
        row.assign(kColumns, frame);
      } else {
        row[0] = row[1] = row[kColumns - 2] = row[kColumns - 1] = frame;
      }
    }
  }
  // Most of the open ground takes the map's base: usually plain, sometimes forest or hills.
  const float ua = U();
  const float ub = U();
  const int base = ub < 0.1f ? Mountain : ua < 0.1f ? Forest : Plain;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      int t = rows[static_cast<size_t>(r)][static_cast<size_t>(c)] - '0';
      if (U() < 0.7f && t == Plain) t = base;
      s.Terrain[Cell(c, r)] = t;
    }
  }
}

bool Attempt::PlaceCapitals() {
  // BLUE on the right, two or three columns from the edge.
  {
    const float uc = U();
    const float ur = U();
    const int row = WholeOf(ur, 9) + 1;
    const int col = 2 + WholeOf(uc, 2);
    blueCapital = Cell(col, row);
    s.Terrain[blueCapital] = BlueCity;
    s.Terrain[Cell(col + 1, row)] = BlueFactory;
    s.Terrain[Cell(col, row + 1)] = BlueFactory;
    s.Terrain[Cell(col + 1, row + 1)] = BlueFactory;
  }
  ClearWork();
  ReachFrom(game, blueCapital, kTank, kFirstReach);
  const Field firstReach = WorkField(false);
  // RED on the left, on a cell a tank from BLUE's capital can reach.
  for (int tries = 0; tries < kCapitalTries && redCapital == kNoCell; ++tries) {
    const float uc = U();
    const float ur = U();
    const int row = WholeOf(ur, 9) + 4;
    const int col = 16 + WholeOf(uc, 2);
    if (firstReach[Cell(col, row)] > 0) redCapital = Cell(col, row);
  }
  if (redCapital == kNoCell) return false;
  const int col = CellColumn(redCapital), row = CellRow(redCapital);
  s.Terrain[redCapital] = RedCity;
  s.Terrain[Cell(col, row - 1)] = RedFactory;
  s.Terrain[Cell(col - 1, row)] = RedFactory;
  s.Terrain[Cell(col - 1, row - 1)] = RedFactory;
  return true;
}

bool Attempt::LayRoads() {
  // Road starts: s0 near BLUE's capital, s1 near RED's where BLUE's road field is felt; the
  // field of each is what an assault troop from there could still reach.
  ClearWork();
  MarkRings(s, blueCapital, kRingSteps);
  for (int i = 0; i < kStartCellDraws && s0 == kNoCell; ++i) {
    const int t = Draw(kCells);
    if (s.CellWork[t] != 0 && s.Terrain[t] != Sea && s.Terrain[t] != HighMountain) s0 = t;
  }
  if (s0 == kNoCell) return false;
  ReachFrom(game, s0, kAssaultTroops, kFirstReach);
  roadField = WorkField(true);
  ClearWork();
  MarkRings(s, redCapital, kRingSteps);
  for (int i = 0; i < kStartCellDraws && s1 == kNoCell; ++i) {
    const int t = Draw(kCells);
    if (s.Terrain[t] != Sea && (roadField[t] & static_cast<int32_t>(s.CellWork[t])) != 0) s1 = t;
  }
  if (s1 == kNoCell) return false;
  ReachFrom(game, s1, kAssaultTroops, kFirstReach);
  redRoadField = WorkField(true);

  // Points on the four edges where roads leave the board, each on the far side of the
  // armies from the other road start.
  const bool rowFlag = CellRow(s1) < CellRow(s0);
  const bool colFlag = CellColumn(s1) < CellColumn(s0);
  const auto edgePoint = [&](auto draw, auto accepted) {
    for (int i = 0; i < kEdgePointTries; ++i) {
      const int cell = draw();
      if (s.Terrain[cell] != Sea && accepted(cell)) return cell;
    }
    return kNoCell;
  };
  const int p0 = edgePoint([&] { return Cell(Draw(17) + 3, kRows - 1); },
                           [&](int c) {
                             return rowFlag ? CellColumn(s0) >= CellColumn(c)
                                            : CellColumn(c) >= CellColumn(s1);
                           });
  const int p2 = edgePoint([&] { return Cell(Draw(17), 0); },
                           [&](int c) {
                             return rowFlag ? CellColumn(c) >= CellColumn(s1)
                                            : CellColumn(s0) >= CellColumn(c);
                           });
  const int p1 = edgePoint(
      [&] { return Cell(0, Draw(12) + 3); },
      [&](int c) { return colFlag ? CellRow(c) >= CellRow(s1) : CellRow(s0) >= CellRow(c); });
  const int p3 = edgePoint(
      [&] { return Cell(kColumns - 1, Draw(12)); },
      [&](int c) { return colFlag ? CellRow(s0) >= CellRow(c) : CellRow(c) >= CellRow(s1); });

  if (U() < 0.6f) DrawRoad(s, s1, s0, roadField);
  if (U() < 0.3f) DrawRoad(s, rowFlag ? p0 : p2, s0, roadField);
  if (U() < 0.3f) DrawRoad(s, colFlag ? p3 : p1, s0, roadField);
  if (U() < 0.3f) DrawRoad(s, rowFlag ? p2 : p0, s1, redRoadField);
  if (U() < 0.3f) DrawRoad(s, colFlag ? p1 : p3, s1, redRoadField);
  return true;
}

bool Attempt::MeasureDistances() {
  ClearWork();
  ReachFrom(game, blueCapital, kTank, kConnectionReach);
  if (s.CellWork[redCapital] == 0) return false;  // a tank could never reach the enemy
  ReachFrom(game, blueCapital, kInfantry, kConnectionReach);
  distBlue = WorkField(false);
  ClearWork();
  ReachFrom(game, redCapital, kInfantry, kConnectionReach);
  distRed = WorkField(false);
  for (int k = 0; k < kCells; ++k) scanOrder[k] = k;
  for (int i = 0; i < kShuffleSwaps; ++i) {
    const int f = Draw(kCells);
    const int g = Draw(kCells);
    std::swap(scanOrder[f], scanOrder[g]);
  }
  return true;
}

// A cell for a side's own city or factory: well inside its half (by the bound), away from
// both capitals, on open ground and not equally near both.
bool Attempt::Qualifies(int cell, int side, int bound) const {
  const int sigma = side == kBlue ? 1 : -1;
  return (balance[cell] + shift) * sigma > bound && distBlue[cell] < kNearCapital &&
         distRed[cell] < kNearCapital && IsBuildable(s.Terrain[cell]) && balance[cell] != 2;
}

void Attempt::PlacePlaces() {
  const int d = difficulty;
  advantage[kBlue] = d > 500 ? (d - 500) / 60 : 0;
  advantage[kRed] = d < 500 ? (500 - d) / 60 : 0;
  shift = (d - 500) / 20;
  for (int c = 0; c < kCells; ++c) balance[c] = distBlue[c] - distRed[c] + 2;

  // The favoured side gets more cities, most with a unit on them, and factories.
  for (int side = kBlue; side <= kRed; ++side) {
    const int a = advantage[side];
    int placed = 0;
    for (int k = 0; k < kCells && placed < a + 1; ++k) {
      const int cell = scanOrder[k];
      if (!Qualifies(cell, side, 20 - 2 * a)) continue;
      s.Terrain[cell] = side == kBlue ? BlueCity : RedCity;
      ++placed;
      if (a > Draw(10)) s.Occupant[cell] = side * 100 + Draw(kUnitTypeCount) + 1;
    }
  }
  for (int side = kBlue; side <= kRed; ++side) {
    const int a = advantage[side];
    if (a <= 2) continue;
    int placed = 0;
    for (int k = 0; k < kCells && placed < a / 3; ++k) {
      const int cell = scanOrder[k];
      if (!Qualifies(cell, side, 16 - a)) continue;
      s.Terrain[cell] = side == kBlue ? BlueFactory : RedFactory;
      ++placed;
    }
  }
  // Neutral towns a little way out from each army, fewer the more one side is favoured.
  const int tilt = std::abs(d - 500);
  for (int side = kBlue; side <= kRed; ++side) {
    const int a = advantage[side];
    const int sigma = side == kBlue ? 1 : -1;
    const Field& enemy = side == kBlue ? distRed : distBlue;
    const int wanted = (tilt < 150) + (tilt < 300);
    int placed = 0;
    for (int k = 0; k < kCells - 2 && placed < wanted; ++k) {
      const int cell = scanOrder[k];
      const int lean = (shift + balance[cell]) * sigma;
      if (4 - a / 3 < lean && lean < 20 - a && enemy[cell] < kNearCapital &&
          IsBuildable(s.Terrain[cell]) && balance[cell] != 2) {
        s.Terrain[cell] = NeutralCity;
        ++placed;
      }
    }
  }
  // Towns in the contested middle.
  {
    const float u1 = U();
    const float u2 = U();
    const float u3 = U();
    const int wanted =
        WholeOf(u3, 2) + WholeOf(u1, 2) + WholeOf(u2, 4) + (tilt < 200) + (tilt < 400);
    const int n = d < 500 ? d - 300 : d - 700;
    const int offset = (n * n - 40000) / 50000;
    int placed = 0;
    for (int k = 0; k < kCells - 2 && placed < wanted; ++k) {
      const int cell = scanOrder[k];
      if (std::abs(balance[cell] + offset) < 4 && IsBuildable(s.Terrain[cell]) &&
          balance[cell] != 2) {
        s.Terrain[cell] = NeutralCity;
        ++placed;
      }
    }
  }
  // Now and then a neutral factory or two in the middle.
  if (U() > 0.8f) {
    const int n = Draw(2);
    int placed = 0;
    for (int k = 0; k < kCells - 1 && placed < n + 1; ++k) {
      const int cell = scanOrder[k];
      if (std::abs(balance[cell]) < 5 && IsBuildable(s.Terrain[cell]) && balance[cell] != 2) {
        s.Terrain[cell] = NeutralFactory;
        ++placed;
      }
    }
  }
}

// Data not read by LoadGeneratorData is checked too, so a bad piece never reads past a row.
bool UsablePieces(const GeneratorData& data) {
  if (data.Pieces.size() < static_cast<size_t>(kPiecesDrawn)) return false;
  for (int e = 0; e < kPiecesDrawn; ++e) {
    for (const std::string& row : data.Pieces[static_cast<size_t>(e)]) {
      if (!IsPieceRow(row)) return false;
    }
  }
  return true;
}

bool Attempt::Run() {
  LayPieces();
  SpreadTerrain(s, rng, 300);
  if (!PlaceCapitals()) return false;
  if (!LayRoads()) return false;
  SpreadTerrain(s, rng, 100 + Draw(500));
  if (!MeasureDistances()) return false;
  PlacePlaces();
  return true;
}
}  // namespace

GeneratedMap GenerateMap(Game& game, const GeneratorData& data, int difficulty, int32_t seed,
                         int retry) {
  GeneratedMap result;
  if (!UsablePieces(data)) return result;
  // Beyond the ends one side would get more cities and factories than a board can hold.
  const int d = std::clamp(difficulty, 0, 1000);
  for (int r = retry; result.Attempts < kMaxMapAttempts; ++r) {
    ++result.Attempts;
    ResetGame(game);
    game.Rng.Reset();
    // Attempt R of a seed S uses S - R - 1 (wrapping at the ends of the 32-bit range).
    game.Rng.Seed(
        static_cast<int32_t>(static_cast<uint32_t>(seed) - static_cast<uint32_t>(r) - 1u));
    game.Rng.Next();  // the first value after seeding is not used
    Attempt attempt{game, game.S, game.Rng, data, d};
    if (attempt.Run()) {
      result.Ok = true;
      result.Name = MakeMapName(game.S, data.Words, game.Rng);
      return result;
    }
  }
  return result;
}

}  // namespace vorq
