// The general's view of the board: distance rings, threat flags, pressure, the cells his
// infantry can capture this turn, the pull toward the enemy's main target and the approach
// maps toward every city and factory.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/reach_library.h"
#include "core/text_file.h"
#include "players/dravel/dravel_player.h"

namespace vorq {

namespace {

constexpr int kTargetPullLimit = 102;
constexpr int kApproachPenalty = 3;

constexpr int kLongestRing = 8;

// The two families of two-leg paths of d steps from a centre: k steps one way, then d - k
// steps the next way round (first family) or the previous way round (second family). A path
// that leaves the board ends there without a cell.
template <typename Visit>
void WalkRing(int centre, int d, Visit visit) {
  auto walk = [&](int dirA, int k, int dirB) {
    int c = centre;
    for (int n = 0; n < k && c != -1; ++n) c = HexStep(c, dirA);
    for (int n = 0; n < d - k && c != -1; ++n) c = HexStep(c, dirB);
    if (c != -1) visit(c);
  };
  for (int j = 0; j <= 5; ++j)
    for (int k = d; k >= 0; --k) walk(j, k, (j + 1) % 6);
  for (int j = 5; j >= 0; --j)
    for (int k = d; k >= 0; --k) walk(j, k, (j + 5) % 6);
}

// Where the walks of each ring end, each cell once. Every cell of a ring gets the same mark,
// so the order of the walk does not matter and the rings are worked out once per program.
class RingTable {
 public:
  RingTable() {
    for (int centre = 0; centre < kCells; ++centre) {
      for (int d = 1; d <= kLongestRing; ++d) {
        std::vector<int16_t>& ends = m_ends[static_cast<size_t>(centre)][static_cast<size_t>(d)];
        WalkRing(centre, d, [&](int c) { ends.push_back(static_cast<int16_t>(c)); });
        std::sort(ends.begin(), ends.end());
        ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
      }
    }
  }
  const std::vector<int16_t>& Ends(int centre, int d) const {
    return m_ends[static_cast<size_t>(centre)][static_cast<size_t>(d)];
  }

 private:
  std::array<std::array<std::vector<int16_t>, kLongestRing + 1>, kCells> m_ends;
};

// Calls visit for every cell where a walk of d steps from centre ends.
template <typename Visit>
void ForRing(int centre, int d, Visit visit) {
  if (d < 1) {
    if (d == 0) visit(centre);
    return;
  }
  if (d > kLongestRing) {
    WalkRing(centre, d, visit);
    return;
  }
  static const RingTable table;
  for (int16_t c : table.Ends(centre, d)) visit(c);
}

bool OnBoard(int cell) {
  return cell >= 0 && cell < kCells;
}

}  // namespace

void DravelPlayer::MarkDistances(Game& game, int centre, int n) {
  if (OnBoard(centre)) {
    ZoneWork[centre] = 1;
    for (int d = 1; d <= n; ++d) {
      ForRing(centre, d, [&](int c) {
        if (ZoneWork[c] == 0 || d < ZoneWork[c]) ZoneWork[c] = d + 1;
      });
    }
  }
  game.View.ProcessEvents();
}

void DravelPlayer::MarkAttackZone(const Game& game, const UnitRec& unit) {
  if (!OnBoard(unit.Cell) || unit.Type < 0 || unit.Type >= kUnitTypeCount) return;
  const UnitTypeRec& type = game.S.UnitTypes[unit.Type];
  for (int d = type.MinRange; d <= type.MaxRange; ++d) {
    ForRing(unit.Cell, d, [&](int c) { ZoneWork[c] = 1; });
  }
}

void DravelPlayer::ApproachMap(Game& game, int target, int type, int limit, int penalty) {
  GameState& s = game.S;
  std::array<int32_t, kCells> cost;
  std::array<int32_t, kCells> result{};
  const std::array<int32_t, kCells> none{};
  for (int c = 0; c < kCells; ++c) cost[c] = s.UnitTypes[type].MoveCost[s.Terrain[c]];
  if (penalty != 0) {
    // Cells held by units are dearer, so ways around them win; a unit destroyed earlier in
    // the turn holds nothing.
    const int enemy = 1 - MySide;
    for (int i = 1; i <= s.UnitCount[MySide]; ++i) {
      const UnitRec& o = s.Units[MySide][i];
      if (o.Strength >= 1 && o.Cell != 0 && OnBoard(o.Cell)) cost[o.Cell] += 4 * penalty;
    }
    for (int i = 1; i <= s.UnitCount[enemy]; ++i) {
      const UnitRec& e = s.Units[enemy][i];
      if (e.Strength > 0 && OnBoard(e.Cell)) cost[e.Cell] += 4 * penalty;
    }
  }
  if (OnBoard(target)) {
    ReachOf(game).ToComeArea(cost.data(), result.data(), none.data(), none.data(), kColumns, kRows,
                             target, limit);
  }
  for (int c = 0; c < kCells; ++c) s.CellWork[c] = static_cast<float>(result[c]);
  game.View.ProcessEvents();
}

void DravelPlayer::ReachMap(Game& game, const UnitRec& unit, int type, int points, int sideFlag) {
  GameState& s = game.S;
  if (!OnBoard(unit.Cell)) return;
  std::array<int32_t, kCells> cost;
  std::array<int32_t, kCells> result{};
  const std::array<int32_t, kCells> none{};
  for (int c = 0; c < kCells; ++c) cost[c] = s.UnitTypes[type].MoveCost[s.Terrain[c]];
  const int enemy = 1 - MySide;
  if (sideFlag == MySide) {
    // An own unit cannot pass the enemy's units.
    for (int i = 1; i <= s.UnitCount[enemy]; ++i) {
      const UnitRec& e = s.Units[enemy][i];
      if (e.Strength > 0 && OnBoard(e.Cell)) cost[e.Cell] += kImpassable;
    }
  } else {
    // The enemy pays to push through our units, the more the stronger they are.
    for (int i = 1; i <= s.UnitCount[MySide]; ++i) {
      const UnitRec& o = s.Units[MySide][i];
      if (o.Strength > 0 && OnBoard(o.Cell)) cost[o.Cell] += o.Strength * 2 + 4;
    }
  }
  ReachOf(game).ToGoArea(cost.data(), result.data(), none.data(), none.data(), kColumns, kRows,
                         unit.Cell, points);
  for (int c = 0; c < kCells; ++c) {
    const float r = static_cast<float>(result[c]);
    if (r > s.CellWork[c]) s.CellWork[c] = r;
  }
}

void DravelPlayer::MapThreatFlags(Game& game) {
  const GameState& s = game.S;
  const int enemy = 1 - MySide;
  ThreatFlags.fill(0);
  ZoneWork.fill(0);
  auto living = [&](int side, int i) { return s.Units[side][i].Strength > 0; };
  // The rings of one kind of unit are marked together in ZoneWork (never cleared between
  // units of the kind), so their union is read off once after the last of them.
  auto flagMarked = [&](int bit) {
    for (int c = 0; c < kCells; ++c) {
      if (ZoneWork[c] > 0) ThreatFlags[c] |= bit;
    }
  };

  for (int i = 1; i <= s.UnitCount[enemy]; ++i) {
    if (living(enemy, i) && s.Units[enemy][i].Type == kHelicopter) {
      MarkDistances(game, s.Units[enemy][i].Cell, 8);
    }
  }
  flagMarked(2);
  ZoneWork.fill(0);
  for (int i = 1; i <= s.UnitCount[enemy]; ++i) {
    if (living(enemy, i) && s.Units[enemy][i].Type != kHelicopter) {
      MarkDistances(game, s.Units[enemy][i].Cell, 4);
    }
  }
  flagMarked(1);
  ZoneWork.fill(0);
  for (int i = 1; i <= s.UnitCount[MySide]; ++i) {
    if (living(MySide, i) && s.Units[MySide][i].Type == kHelicopter) {
      MarkDistances(game, s.Units[MySide][i].Cell, 6);
    }
  }
  flagMarked(8);
  ZoneWork.fill(0);
  for (int i = 1; i <= s.UnitCount[MySide]; ++i) {
    if (living(MySide, i) && s.Units[MySide][i].Type != kHelicopter) {
      MarkDistances(game, s.Units[MySide][i].Cell, 3);
    }
  }
  flagMarked(4);
}

void DravelPlayer::MapPressure(Game& game) {
  const GameState& s = game.S;
  const int enemy = 1 - MySide;
  ZoneWork.fill(0);
  Pressure.fill(0);
  // Enemy ground units that stand close to own ground units press on the cells around them.
  for (int i = 1; i <= s.UnitCount[enemy]; ++i) {
    const UnitRec& e = s.Units[enemy][i];
    if (e.Strength <= 0 || e.Type == kHelicopter || !OnBoard(e.Cell)) continue;
    if ((ThreatFlags[e.Cell] & 4) == 0) continue;
    MarkDistances(game, e.Cell, 2);
  }
  for (int c = 0; c < kCells; ++c) {
    if (ZoneWork[c] > 1) Pressure[c] = 4 - ZoneWork[c];
  }
}

void DravelPlayer::MapCaptureReach(Game& game, int t) {
  GameState& s = game.S;
  const int ownCity = BlueCity + MySide;
  const bool enemyHasUnits = s.UnitCount[1 - MySide] > 0;
  const int points = s.UnitTypes[kInfantry].MovePower;
  s.CellWork.fill(0);
  for (int n = s.UnitCount[MySide]; n >= 1; --n) {
    const UnitRec& u = s.Units[MySide][n];
    if (u.Type != kInfantry || u.Strength <= 0 || u.Acted != 0) continue;
    // Infantry holding an own city stays there while the enemy still fights.
    if (s.Terrain[u.Cell] == ownCity && enemyHasUnits) continue;
    if (t == kInfantry && u.Strength <= 4) continue;
    ReachMap(game, u, kInfantry, points, MySide);
  }
  // A city holder may leave when another capturing infantry can take its place; each round
  // may free the next one.
  for (int round = 0; round < 4; ++round) {
    for (int n = s.UnitCount[MySide]; n >= 1; --n) {
      const UnitRec& u = s.Units[MySide][n];
      if (u.Type != kInfantry || u.Strength <= 4 || u.Acted != 0) continue;
      if (s.Terrain[u.Cell] != ownCity || s.CellWork[u.Cell] == 0) continue;
      ReachMap(game, u, kInfantry, points, MySide);
    }
  }
  for (int c = 0; c < kCells; ++c) {
    CaptureReach[c] = RoundToLong(s.CellWork[c]);
    Attraction[0][c] = 0;
    Attraction[1][c] = 0;
    Attraction[2][c] = 0;
  }
}

int DravelPlayer::MainTarget(const GameState& s) const {
  const int enemy = 1 - MySide;
  if (s.FactoryCount[enemy] > 0) return s.FactoryCells[enemy][0];
  // Units destroyed earlier in the turn are still listed; the first one alive counts.
  for (int i = 1; i <= s.UnitCount[enemy]; ++i) {
    if (s.Units[enemy][i].Strength >= 1) return s.Units[enemy][i].Cell;
  }
  return s.CityCells[enemy][0];
}

void DravelPlayer::MapTargetPull(Game& game, int t) {
  GameState& s = game.S;
  const int target = MainTarget(s);
  s.CellWork.fill(0);
  ApproachMap(game, target, t, kTargetPullLimit, kApproachPenalty);
  if (s.UnitCount[1 - MySide] == 0 && t != kInfantry) {
    // The enemy's army is gone: everything but the infantry clears the way to its last
    // places, so the pull grows with the distance from them.
    for (int c = 0; c < kCells; ++c) {
      TargetPull[c] = static_cast<float>((kTargetPullLimit - s.CellWork[c]) / 100.0);
    }
  } else {
    for (int c = 0; c < kCells; ++c) TargetPull[c] = static_cast<float>(s.CellWork[c] / 100.0);
  }
}

void DravelPlayer::MapKeyApproaches(Game& game, int t) {
  GameState& s = game.S;
  const int enemy = 1 - MySide;
  // The analysis picture: the approach toward the centre of the enemy's factories.
  int centre = s.CityCells[enemy][0];
  const int factories = s.FactoryCount[enemy];
  if (factories > 0) {
    int columns = 0, rows = 0;
    for (int j = 0; j < factories; ++j) {
      columns += CellColumn(s.FactoryCells[enemy][j]);
      rows += CellRow(s.FactoryCells[enemy][j]);
    }
    centre = columns / factories + kColumns * (rows / factories);
  }
  ApproachMap(game, centre, t, ApproachLimit, kApproachPenalty);
  s.CellScore = s.CellWork;
  DrawScoreView(game);

  for (int k = 0; k < KeyCount; ++k) {
    m_view->SetTask("解析中");
    s.CellWork.fill(0);
    ApproachMap(game, KeyCells[static_cast<size_t>(k)], t, ApproachLimit, 0);
    for (int c = 0; c < kCells; ++c) KeyApproach(t, c, k) = RoundToLong(s.CellWork[c]);
    // A stopped analysis is not kept as done: the next look computes the maps again
    // instead of trusting the places never reached.
    if (Stopped(game)) return;
  }
  KeyApproach.MarkComputed(t);
}

}  // namespace vorq
