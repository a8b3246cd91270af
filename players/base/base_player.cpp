#include "players/base/base_player.h"

#include <algorithm>
#include <cmath>

#include "actions/action_interface.h"
#include "core/reach_from.h"
#include "core/text_file.h"

namespace vorq {

namespace {
constexpr int kPullReach = 25;  // move points a place pulls across
constexpr int kPullTop = 26;    // the pull on the place itself

bool HeldByOwnSideOrEmpty(const GameState& s, int cell, int side) {
  const int id = s.Occupant[cell];
  return id == 0 || SideOfId(id) == side;
}
}  // namespace

namespace {

// The view of a player without a window: shows nothing.
BaseView& NoWindow() {
  static BaseView none;
  return none;
}

}  // namespace

BasePlayer::BasePlayer() : m_view(&NoWindow()) {}

void BasePlayer::SetView(BaseView* view) {
  m_view = view != nullptr ? view : &NoWindow();
}

void BasePlayer::ComputeEnemyPull(const GameState& s) {
  const int target = s.Units[1 - MySide][1].Cell;
  const int row0 = target / kColumns, col0 = target % kColumns;
  for (int c = 0; c < kCells; ++c) {
    const int dr = c / kColumns - row0, dc = c % kColumns - col0;
    EnemyPull[c] = 100.0f - static_cast<float>(std::sqrt(dr * dr + dc * dc) / 20.0);
  }
}

float BasePlayer::BestPull(int cell) const {
  return static_cast<float>(
      std::max({OwnerPull[kNeutral][cell], OwnerPull[1 - MySide][cell], OwnerPull[MySide][cell]}));
}

void BasePlayer::BuildOwnerPull(Game& game, int moveType) {
  GameState& s = game.S;
  for (int o = 0; o < 3; ++o) {
    s.CellWork.fill(0);
    for (int j = 0; j < s.CityCount[o]; ++j) {
      const int c = s.CityCells[o][j];
      const int id = s.Occupant[c];
      // An own city that holds an own unit pulls only the unit standing there.
      if (o == MySide && id > 0 && SideOfId(id) == MySide) {
        s.CellWork[c] = kPullTop;
      } else {
        ReachFrom(game, c, moveType, kPullReach);
      }
    }
    for (int j = 0; j < s.FactoryCount[o]; ++j) {
      const int c = s.FactoryCells[o][j];
      if (o == MySide) {
        s.CellWork[c] = kPullTop;  // own factories never call units away
      } else {
        ReachFrom(game, c, moveType, kPullReach);
      }
    }
    for (int c = 0; c < kCells; ++c) OwnerPull[o][c] = static_cast<int>(s.CellWork[c]);
  }
}

void BasePlayer::ShowScores(Game& game) {
  if (game.S.ThinkingRoutine == kTrue && game.S.DisplayOn) {
    m_view->DrawScores(MySide, game.S.CellScore.data());
  } else {
    m_view->Hide();
  }
}

void BasePlayer::ActUnit(Game& game, int unitClass, int index) {
  GameState& s = game.S;
  const int side = MySide, enemy = 1 - MySide;
  if (unitClass == kInfantry) {
    for (int c = 0; c < kCells; ++c) {
      float v = BestPull(c);
      // An own factory is no goal unless an enemy stands on it.
      if (s.Terrain[c] == BlueFactory + side && HeldByOwnSideOrEmpty(s, c, side)) v = 0;
      s.CellScore[c] = v + EnemyPull[c];
    }
    ShowScores(game);
    const int result = MoveUnit(game, BestMoveCell(game, index), index);
    if (s.StopRequested != kFalse || result != kAttackWait) return;
    const int t = BestTarget(game, index);
    bool attack = false;
    if (t > 0) {
      const UnitRec& e = s.Units[enemy][t];
      const int ground = s.Terrain[e.Cell];
      attack = e.Type == kInfantry || e.Type == kArtillery || ground == NeutralCity ||
               ground == RedCity - side;
    }
    if (!attack) {
      EndAttackWait(game);
      return;
    }
    AttackUnit(game, BestTarget(game, index));
    return;
  }

  // Tanks to anti-aircraft guns prefer to hit mobile artillery; artillery prefers tanks.
  const int preferred = unitClass == kArtillery ? kTank : kArtillery;
  s.CellScore.fill(1);
  const UnitRec& u = s.Units[side][index % 100];
  if (BestTarget(game, index) > 0) {
    // All scores are equal, so the ranked targets run in ascending cell order.
    int victim = 0, firstInfantry = 0, first = 0;
    for (int k = 0; k < kCells && s.CellWork[k] != kNoCell; ++k) {
      const int cell = static_cast<int>(s.CellWork[k]);
      const int e = s.Occupant[cell] % 100;
      const int type = s.Units[enemy][e].Type;
      if (first == 0) first = e;
      if (firstInfantry == 0 && type == kInfantry) firstInfantry = e;
      if (victim == 0 && type == preferred) victim = e;
    }
    if (victim == 0) victim = firstInfantry != 0 ? firstInfantry : first;
    if (MoveUnit(game, u.Cell, index) == kAttackWait) AttackUnit(game, victim);
    return;
  }
  for (int c = 0; c < kCells; ++c) {
    float v = BestPull(c);
    const int t = s.Terrain[c];
    const bool noEnemyThere = HeldByOwnSideOrEmpty(s, c, side);
    // Places it cannot take: a neutral city never pulls the unit onto itself, an enemy city
    // only when an enemy sits there. The factory codes are taken as they stand: neutral and
    // BLUE factories never pull, RED ones only when held by an enemy unit, whichever side
    // plays.
    if (t == NeutralCity || (t == RedCity - side && noEnemyThere)) v = 0;
    if (t == NeutralFactory || t == BlueFactory || (t == RedFactory && noEnemyThere)) v = 0;
    s.CellScore[c] = v + EnemyPull[c];
  }
  ShowScores(game);
  if (MoveUnit(game, BestMoveCell(game, index), index) == kAttackWait) {
    AttackUnit(game, BestTarget(game, index));
  }
}

void BasePlayer::ProduceUnits(Game& game) {
  GameState& s = game.S;
  const int side = MySide;
  for (int j = 1; j <= s.FactoryCount[side]; ++j) {
    const int factory = s.FactoryCells[side][j - 1];
    // Infantry while there are at least as many places to take as infantry out in the field.
    if (s.CityCount[kNeutral] + s.CityCount[1 - side] >= FieldCount[kInfantry]) {
      ++FieldCount[kInfantry];
      Produce(game, factory, kInfantry);
      continue;
    }
    // One piece of artillery for every two tanks; the counts grow even when refused.
    if (s.Funds[side] >= s.UnitTypes[kArtillery].Price &&
        FieldCount[kArtillery] < FieldCount[kTank] / 2.0) {
      ++FieldCount[kArtillery];
      Produce(game, factory, kArtillery);
    }
    if (s.Funds[side] >= s.UnitTypes[kTank].Price) {
      ++FieldCount[kTank];
      Produce(game, factory, kTank);
    }
  }
}

void BasePlayer::PlayTurn(Game& game, int side) {
  GameState& s = game.S;
  MySide = side;
  if (s.ThinkingRoutine == kTrue && s.DisplayOn) {
    m_view->Open(side);
  } else {
    m_view->Hide();
  }
  FieldCount.fill(0);
  ComputeEnemyPull(s);
  for (int i = 1; i <= s.UnitCount[side]; ++i) {
    const UnitRec& u = s.Units[side][i];
    if (s.Terrain[u.Cell] != BlueCity + side) ++FieldCount[u.Type];
  }

  // Artillery first, then the types from tanks to anti-aircraft guns on the tank's costs, then
  // infantry.
  struct Pass {
    int moveType;
    int unitClass;
    bool (*takes)(int type);
  };
  const Pass passes[] = {
      {kArtillery, kArtillery, [](int t) { return t == kArtillery; }},
      {kTank, kTank, [](int t) { return t >= kTank && t <= kAntiAircraft; }},
      {kInfantry, kInfantry, [](int t) { return t == kInfantry; }},
  };
  for (const Pass& pass : passes) {
    BuildOwnerPull(game, pass.moveType);
    const int count = s.UnitCount[side];
    for (int i = 1; i <= count; ++i) {
      if (!pass.takes(s.Units[side][i].Type)) continue;
      game.View.ProcessEvents();
      if (s.StopRequested != kFalse) return;
      const int before = s.Units[side][i].Cell;
      ActUnit(game, pass.unitClass, i);
      const UnitRec& u = s.Units[side][i];
      // A unit leaving for or dying on an own city changes what own cities pull.
      if (s.Terrain[u.Cell] == BlueCity + side && (u.Cell != before || u.Strength == 0)) {
        BuildOwnerPull(game, pass.moveType);
      }
    }
  }
  ProduceUnits(game);
  if (s.StopRequested != kFalse) m_view->Hide();
}

std::array<uint32_t, 300> ScoreColours(const float* scores) {
  float lo = scores[0], hi = scores[0];
  for (int c = 1; c < kCells; ++c) {
    lo = std::min(lo, scores[c]);
    hi = std::max(hi, scores[c]);
  }
  const double a = hi != lo ? 768.0 / (static_cast<double>(hi) - lo) : 1.0;
  std::array<uint32_t, 300> out{};
  for (int c = 0; c < kCells; ++c) {
    const double v = std::max(0.0, (static_cast<double>(scores[c]) - lo) * a);
    const int red = static_cast<int>(std::min(v, 255.0));
    int green;
    if (v < 256) {
      green = 0;
    } else if (v >= 512) {
      green = 255;
    } else {
      green = RoundToLong((v - 256) * 3 / 4 + 64);
    }
    const int blue = static_cast<int>(std::clamp(v - 512, 0.0, 255.0));
    out[c] = (static_cast<uint32_t>(red) << 16) | (static_cast<uint32_t>(green) << 8) |
             static_cast<uint32_t>(blue);
  }
  return out;
}

}  // namespace vorq
