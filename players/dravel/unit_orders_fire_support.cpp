// The scoring rules of the fire support: attack helicopters hunt next to enemy units away
// from anti-aircraft fire, anti-aircraft guns guard and chase helicopters, mobile artillery
// keeps its distance from close combat.

#include "actions/action_interface.h"
#include "players/dravel/board_terms.h"
#include "players/dravel/dravel_player.h"

namespace vorq {

using dravel::ForNeighbours;
using dravel::ForTwoSteps;
using dravel::Ground;

namespace {

// How much a helicopter wants to stand next to an enemy unit of each type.
constexpr int kHuntWeight[kUnitTypeCount] = {1, 6, 4, 3, 2, 0, 5};

}  // namespace

void DravelPlayer::ScoreHelicopter(Game& game, UnitRec& unit) {
  GameState& s = game.S;
  const Ground g{s, MySide};
  const int here = unit.Cell, S = unit.Strength;
  const int enemy = 1 - MySide;
  s.CellScore.fill(1);
  s.CellWork.fill(0);
  ZoneWork.fill(0);

  // Hunting value: the best weight of a neighbouring enemy, twice as much next to it as on
  // its own cell. Units destroyed earlier in the turn are still listed; nothing is left to
  // hunt there.
  for (int i = 1; i <= s.UnitCount[enemy]; ++i) {
    const UnitRec& e = s.Units[enemy][i];
    if (e.Strength < 1) continue;
    MarkDistances(game, e.Cell, 1);
    const int w = e.Type >= 0 && e.Type < kUnitTypeCount ? kHuntWeight[e.Type] : 0;
    for (int x = 0; x < kCells; ++x) {
      if (s.CellWork[x] < static_cast<float>(w * ZoneWork[x])) {
        s.CellWork[x] = static_cast<float>(w * ZoneWork[x] + 40);
      }
    }
    ZoneWork.fill(0);
  }
  std::array<int32_t, kCells> hunt;
  for (int x = 0; x < kCells; ++x) hunt[x] = static_cast<int32_t>(s.CellWork[x]);
  s.CellWork.fill(0);
  ZoneWork.fill(0);

  // Danger: within three cells of where an enemy anti-aircraft gun can go this turn.
  for (int i = 1; i <= s.UnitCount[enemy]; ++i) {
    const UnitRec& e = s.Units[enemy][i];
    if (e.Type == kAntiAircraft && e.Strength > 0) {
      ReachMap(game, e, kAntiAircraft, s.UnitTypes[kAntiAircraft].MovePower, enemy);
    }
  }
  for (int x = 0; x < kCells; ++x) {
    if (s.CellWork[x] != 0) MarkDistances(game, x, 3);
  }
  const int ownCities = s.CityCount[MySide], enemyCities = s.CityCount[enemy];
  const bool winning = ownCities >= 3 * enemyCities && 5 * ownCities >= enemyCities;

  const float Fe = unit.Feint;
  for (int x = 0; x < kCells; ++x) {
    const float A0 = Attraction[MySide][x], A1 = Attraction[enemy][x];
    const float A2 = Attraction[kNeutral][x], A3 = Attraction[3][x];
    const int H = (winning || ZoneWork[x] == 0) ? hunt[x] : -1;
    float v = A2 + A1 + A0 + 0.1 * (1 - Fe);
    if (H < 1) {
      v = static_cast<float>(H);
    } else {
      v += static_cast<float>(H);
    }
    if (g.Capturable(x) && g.FreeOrOwn(x) && CaptureReach[x] > 0) v = 0;
    if (g.OwnCity(x) && S < 8 && x == here) v += 12;
    if (S < 5) v = A3;  // home to be resupplied
    s.CellScore[x] = v + TargetPull[x];
  }
}

void DravelPlayer::ScoreAntiAircraft(Game& game, UnitRec& unit) {
  GameState& s = game.S;
  const Ground g{s, MySide};
  const int here = unit.Cell, S = unit.Strength;
  const int enemy = 1 - MySide;
  const auto& te = s.UnitTypes[kAntiAircraft].TerrainEffect;
  MapPressure(game);
  if (Pressure[here] != 0) unit.Feint = 0;
  // The way toward the last living helicopter of the enemy's list, two moves deep.
  s.CellWork.fill(0);
  for (int i = 1; i <= s.UnitCount[enemy]; ++i) {
    const UnitRec& e = s.Units[enemy][i];
    if (e.Type == kHelicopter && e.Strength >= 1) {
      ApproachMap(game, e.Cell, kAntiAircraft, 2 * s.UnitTypes[kAntiAircraft].MovePower, 0);
    }
  }
  const std::array<float, kCells> HA = s.CellWork;
  const float M = unit.Mark, Fe = unit.Feint;
  const float tpHere = TargetPull[here];

  // The cells next to living enemy helicopters are not worth more than their pull, and a
  // helicopter's own cell ranks it first among the targets.
  auto markHelicopters = [&]() {
    for (int i = 1; i <= s.UnitCount[enemy]; ++i) {
      const UnitRec& e = s.Units[enemy][i];
      if (e.Type != kHelicopter || e.Strength <= 0) continue;
      ForNeighbours(e.Cell, [&](int n) { s.CellScore[n] = TargetPull[n]; });
      s.CellScore[e.Cell] = 50;
    }
  };

  const bool fit = S > 4 || (g.OwnCity(here) && S < 10);
  if (fit && M != 0) {
    // Guard: stay around the side's newest unit.
    const int recent = s.Units[MySide][s.UnitCount[MySide]].Cell;
    MarkDistances(game, recent, 3);
    const float tpRecent = recent >= 0 && recent < kCells ? TargetPull[recent] : 0;
    for (int x = 0; x < kCells; ++x) {
      const float TP = TargetPull[x];
      float v = static_cast<float>(ZoneWork[x]);
      if (v > 0 && HA[x] > 0) v = HA[x];
      if (g.Capturable(x) && g.FreeOrOwn(x) && CaptureReach[x] > 0) v = 0;
      if (g.OwnCity(x) && (ThreatFlags[x] & 3) != 0) v = 10;
      float score = ZoneWork[x] != 0 ? v - TP + tpRecent + 10 : v + TP;
      if (g.OwnFactory(x)) score = -1;
      s.CellScore[x] = score;
    }
    markHelicopters();
  } else if (fit) {
    // Escort: with the army, toward the helicopters.
    for (int x = 0; x < kCells; ++x) {
      const float A0 = Attraction[MySide][x], A1 = Attraction[enemy][x];
      const float A2 = Attraction[kNeutral][x], TP = TargetPull[x];
      float v = A2 / 4 + A1 / 4 + A0 / 2 + HA[x];
      if (g.Capturable(x) && g.FreeOrOwn(x) && CaptureReach[x] > 0) v = -1;
      if (ThreatFlags[x] & 1) v += te[s.Terrain[x]] / 1000.0;
      double score = (Fe != 1 && tpHere != 0) ? static_cast<double>(v) + TP : v + 100.0 * TP;
      if (g.OwnFactory(x)) score = -1;
      s.CellScore[x] = static_cast<float>(score);
    }
    // Out of reach of the enemy's ground units, unless a helicopter is the one close by.
    for (int i = 1; i <= s.UnitCount[enemy]; ++i) {
      const UnitRec& e = s.Units[enemy][i];
      if (e.Strength <= 0) continue;
      const bool helicopter = e.Type == kHelicopter;
      ForNeighbours(e.Cell, [&](int n) {
        if (s.CellScore[n] > TargetPull[n] && (HA[n] < 10 || helicopter)) {
          s.CellScore[n] = TargetPull[n];
        }
      });
      if (helicopter) continue;
      ForTwoSteps(e.Cell, [&](int y) {
        if (s.CellScore[y] > TargetPull[y] && HA[y] < 10) s.CellScore[y] = TargetPull[y];
      });
    }
  } else {
    // Retreat home.
    for (int x = 0; x < kCells; ++x) s.CellScore[x] = TargetPull[x] + Attraction[3][x];
    markHelicopters();
  }
}

bool DravelPlayer::ScoreArtillery(Game& game, int u, UnitRec& unit) {
  GameState& s = game.S;
  const Ground g{s, MySide};
  const int here = unit.Cell, S = unit.Strength;
  const int enemy = 1 - MySide;
  const auto& te = s.UnitTypes[kArtillery].TerrainEffect;
  s.CellScore.fill(1);
  s.CellWork.fill(0);
  if (ThreatFlags[here] & 1) unit.Feint = 0;

  if (S <= 4) {
    for (int x = 0; x < kCells; ++x) {
      s.CellScore[x] = TargetPull[x] + Attraction[3][x] + Attraction[MySide][x] / 50;
    }
    return false;
  }
  // Fire from where it stands when it guards a city being resupplied, or when a target is in
  // range and it is too weak to go looking elsewhere.
  const int q0 = BestTarget(game, u);
  if ((S < 10 && g.OwnCity(here)) || (!g.Key(here) && S < 8 && q0 != 0)) {
    Destination = here;
    return true;
  }
  const float Fe = unit.Feint;
  const float tpHere = TargetPull[here];
  for (int x = 0; x < kCells; ++x) {
    const float A0 = Attraction[MySide][x], A1 = Attraction[enemy][x];
    const float A2 = Attraction[kNeutral][x], TP = TargetPull[x];
    float v = A2 + A1 + 0.1 * (1 - Fe) + A0;
    if (g.Capturable(x) && g.FreeOrOwn(x) && CaptureReach[x] > 0) v = -1;
    if (g.OwnFactory(x)) v = -1;
    if (ThreatFlags[x] & 1) v += te[s.Terrain[x]] / 1000.0;
    if (v == 0 && TP == 0) v = A2;
    const double score =
        (Fe != 1 && tpHere != 0) ? static_cast<double>(v) + TP : v / 2.0 + 100.0 * TP;
    s.CellScore[x] = static_cast<float>(score);
  }
  // Out of reach of close combat.
  for (int i = 1; i <= s.UnitCount[enemy]; ++i) {
    const UnitRec& e = s.Units[enemy][i];
    if (e.Strength <= 0) continue;
    auto keepAway = [&](int c) { s.CellScore[c] = 1 - TargetPull[c]; };
    ForNeighbours(e.Cell, keepAway);
    ForTwoSteps(e.Cell, keepAway);
  }
  return false;
}

}  // namespace vorq
