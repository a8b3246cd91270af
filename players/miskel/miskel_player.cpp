#include "players/miskel/miskel_player.h"

#include <vector>

#include "actions/action_interface.h"

namespace vorq {

namespace {

bool Stopped(const GameState& s) {
  return s.StopRequested != kFalse;
}

}  // namespace

MiskelPlayer::MiskelPlayer() : m_politics([this](int unrest) { SetParalysed(unrest); }) {}

void MiskelPlayer::SetView(MiskelView* view) {
  m_view = view != nullptr ? view : &m_headlessView;
}

void MiskelPlayer::SetParalysed(int value) {
  Paralysed = value != 0 ? 1 : 0;
}

void MiskelPlayer::SlotLoaded() {
  TurnsPlayed = 0;
  Paralysed = 0;
  m_politics.Unrest = 0;
}

void MiskelPlayer::CountUnits(const GameState& s) {
  for (int side = 0; side < 2; ++side) {
    TypeUnits[side].fill(0);
    TypeStrength[side].fill(0);
    for (int i = 1; i <= s.UnitCount[side]; ++i) {
      const UnitRec& u = s.Units[side][i];
      if (u.Type < 0 || u.Type >= kTypeSlots) continue;
      ++TypeUnits[side][u.Type];
      TypeStrength[side][u.Type] += u.Strength;
    }
  }
}

void MiskelPlayer::PlayTurn(Game& game, int side) {
  GameState& s = game.S;
  if (s.ThinkingRoutine == kTrue && s.DisplayOn) {
    m_view->ShowWindow(side);
  } else {
    HideWindow();
  }
  MySide = side;
  // The ceremony runs beside the first turn; its outcome reaches Paralysed later.
  if (TurnsPlayed == 0) m_politics.StartCeremony();
  if (Paralysed != 0) {
    ParalysedTurn(game);
  } else {
    NormalTurn(game);
  }
  if (Stopped(s)) return;
  // The people speak after every turn but the first, and as BLUE only from the third on.
  if (TurnsPlayed > 0 && (TurnsPlayed > 1 || MySide == kRed)) m_politics.StartPoliticsEvent();
  ++TurnsPlayed;
  if (Stopped(s)) HideWindow();
}

void MiskelPlayer::NormalTurn(Game& game) {
  GameState& s = game.S;
  const int side = MySide;
  CountUnits(s);
  BuildSideReach(game);
  if (Stopped(s)) return;
  GuardCities(game);
  if (Stopped(s)) return;
  if (s.CityCount[kNeutral] + s.FactoryCount[kNeutral] > 0) AssignInfantry(game);
  BuildSideReach(game);
  BuildPlacePull(game);
  BuildEnemyNear(game);

  // Mobile artillery first; then every unit but infantry (the artillery once more: having
  // acted, its moves are refused); then the infantry. Window events run before every unit,
  // so STOP and the politics scene get their turn.
  struct Pass {
    bool (*takes)(int type);
  };
  const Pass passes[] = {
      {[](int t) { return t == kArtillery; }},
      {[](int t) { return t != kInfantry; }},
      {[](int t) { return t == kInfantry; }},
  };
  for (const Pass& pass : passes) {
    const int count = s.UnitCount[side];
    for (int i = 1; i <= count; ++i) {
      const int type = s.Units[side][i].Type;
      if (!pass.takes(type)) continue;
      game.View.ProcessEvents();
      if (Stopped(s)) return;
      MoveAndFight(game, type, i);
      if (Stopped(s)) return;
    }
  }
  OrderUnits(game);
}

void MiskelPlayer::ParalysedTurn(Game& game) {
  GameState& s = game.S;
  const int side = MySide;
  auto drawScores = [&] {
    for (int c = 0; c < kCells; ++c) s.CellScore[c] = game.Rng.Next();
  };
  // Every unit goes to a reachable cell drawn at random and hits a target drawn at random.
  drawScores();
  const int count = s.UnitCount[side];
  for (int i = 1; i <= count; ++i) {
    game.View.ProcessEvents();
    if (Stopped(s)) return;
    if (MoveUnit(game, BestMoveCell(game, i), i) == kAttackWait) {
      drawScores();
      AttackUnit(game, BestTarget(game, i));
    }
    if (Stopped(s)) return;
  }
  // Each factory builds a type drawn from those the funds more than cover.
  for (int j = 0; j < s.FactoryCount[side]; ++j) {
    const int factory = s.FactoryCells[side][j];
    std::vector<int> candidates;
    for (int t = 0; t < kUnitTypeCount; ++t) {
      if (s.UnitTypes[t].Price < s.Funds[side]) candidates.push_back(t);
    }
    int type = kInfantry;
    if (!candidates.empty()) {
      const size_t n = candidates.size();
      size_t k = static_cast<size_t>(game.Rng.Next() * static_cast<float>(n));
      if (k >= n) k = n - 1;
      type = candidates[k];
    }
    Produce(game, factory, type);
  }
}

}  // namespace vorq
