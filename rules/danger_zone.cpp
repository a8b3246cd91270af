#include "rules/danger_zone.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/reach_library.h"

namespace vorq {

namespace {

using Cells = std::array<int32_t, kCells>;

// Who stands where, as a unit's way sees it: the living units by id (0 empty).
Cells LivingOccupants(const GameState& s) {
  Cells occ{};
  for (int side = 0; side < 2; ++side)
    for (int i = 1; i <= s.UnitCount[side]; ++i) {
      const UnitRec& u = s.Units[side][i];
      if (u.Strength > 0 && u.Cell >= 0 && u.Cell < kCells) occ[u.Cell] = UnitId(side, i);
    }
  return occ;
}

bool ValidType(int type) {
  return type >= 0 && type < kUnitTypeCount;
}

// The move points a unit of a side on occ could have left on each cell, plus 1 (0 out of
// reach): cells held by the other side block the way.
Cells ReachOfUnit(Game& game, const Cells& occ, int side, const UnitRec& u) {
  const GameState& s = game.S;
  const UnitTypeRec& t = s.UnitTypes[u.Type];
  Cells cost, block, result;
  const Cells none{};
  for (int i = 0; i < kCells; ++i) {
    cost[i] = std::max(0, t.MoveCost[s.Terrain[i]]);
    block[i] = occ[i] != 0 && SideOfId(occ[i]) != side ? 1 : 0;
  }
  ReachOf(game).ToGoArea(cost.data(), result.data(), block.data(), none.data(), kColumns, kRows,
                         u.Cell, t.MovePower);
  return result;
}

// Where a unit can end its move: reached, and empty or its own cell.
CellSet DestinationsOf(const Cells& reach, const Cells& occ, int id) {
  CellSet d;
  for (int i = 0; i < kCells; ++i)
    if (reach[i] > 0 && (occ[i] == 0 || occ[i] == id)) d.set(static_cast<size_t>(i));
  return d;
}

// Everything a unit can fire at from its destinations.
CellSet FireOf(const GameState& s, const CellSet& destinations, const UnitRec& u,
               RingTable& rings) {
  const UnitTypeRec& t = s.UnitTypes[u.Type];
  CellSet fire;
  for (int c = 0; c < kCells; ++c)
    if (destinations.test(static_cast<size_t>(c))) fire |= rings.Rings(c, t.MinRange, t.MaxRange);
  return fire;
}

bool Living(const UnitRec& u) {
  return u.Strength > 0 && u.Cell >= 0 && u.Cell < kCells && ValidType(u.Type);
}

}  // namespace

CellSet ThreatZone(Game& game, int threat, RingTable& rings) {
  const GameState& s = game.S;
  const Cells occ = LivingOccupants(s);
  CellSet zone;
  for (int i = 1; i <= s.UnitCount[threat]; ++i) {
    const UnitRec& e = s.Units[threat][i];
    if (!Living(e)) continue;
    const Cells reach = ReachOfUnit(game, occ, threat, e);
    zone |= FireOf(s, DestinationsOf(reach, occ, UnitId(threat, i)), e, rings);
  }
  return zone;
}

CellSet MoveDestinations(Game& game, int side, int index) {
  const GameState& s = game.S;
  const UnitRec& u = s.Units[side][index];
  if (!Living(u)) return {};
  const Cells occ = LivingOccupants(s);
  return DestinationsOf(ReachOfUnit(game, occ, side, u), occ, UnitId(side, index));
}

CellSet UnitDanger(Game& game, int side, int index, RingTable& rings) {
  const GameState& s = game.S;
  const UnitRec& u = s.Units[side][index];
  if (!Living(u)) return {};
  const int threat = 1 - side;
  const int id = UnitId(side, index);
  const CellSet destinations = MoveDestinations(game, side, index);

  // Each enemy's way and fire once the unit has left its cell. Putting the unit on a cell
  // can only take ways away, so it matters only where the enemy's way could lead through
  // that cell and its fire reaches it.
  Cells gone = LivingOccupants(s);
  gone[u.Cell] = 0;
  struct Enemy {
    const UnitRec* Unit;
    int Id;
    Cells Reach;
    CellSet Fire;
  };
  std::vector<Enemy> enemies;
  for (int i = 1; i <= s.UnitCount[threat]; ++i) {
    const UnitRec& e = s.Units[threat][i];
    if (!Living(e)) continue;
    Enemy en{&e, UnitId(threat, i), ReachOfUnit(game, gone, threat, e), {}};
    en.Fire = FireOf(s, DestinationsOf(en.Reach, gone, en.Id), e, rings);
    enemies.push_back(std::move(en));
  }

  CellSet danger;
  for (int c = 0; c < kCells; ++c) {
    if (!destinations.test(static_cast<size_t>(c))) continue;
    bool hit = false;
    for (const Enemy& e : enemies)
      if (e.Reach[c] == 0 && e.Fire.test(static_cast<size_t>(c))) hit = true;
    if (!hit) {
      Cells there = gone;
      there[c] = id;
      for (const Enemy& e : enemies) {
        if (e.Reach[c] == 0 || !e.Fire.test(static_cast<size_t>(c))) continue;
        const Cells reach = ReachOfUnit(game, there, threat, *e.Unit);
        if (FireOf(s, DestinationsOf(reach, there, e.Id), *e.Unit, rings)
                .test(static_cast<size_t>(c))) {
          hit = true;
          break;
        }
      }
    }
    if (hit) danger.set(static_cast<size_t>(c));
  }
  return danger;
}

CellSet ShownDanger(Game& game, RingTable& rings) {
  const GameState& s = game.S;
  const int side = s.CurrentSide;
  CellSet shown = ThreatZone(game, 1 - side, rings);
  const int selected = s.SelectedUnit;
  if (selected > 0 && !AttackWaiting(s) && selected <= s.UnitCount[side]) {
    shown &= ~MoveDestinations(game, side, selected);
    shown |= UnitDanger(game, side, selected, rings);
  }
  return shown;
}

}  // namespace vorq
