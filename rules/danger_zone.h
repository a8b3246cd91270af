#pragma once

// The danger zone: the cells the enemy could attack in its next turn. Each enemy unit may
// go wherever the reach library lets it (the units of the side to move block its way as the
// rules block them: it may pass its own units but not stop on them), then fire along its
// attack rings. With a unit selected, the cells of its move area are judged for that unit:
// where it would stand in reach of enemy fire once it has moved there. It shows the person
// what the rules already know; it changes nothing.

#include "core/game.h"
#include "core/target_rings.h"

namespace vorq {

// Every cell some living unit of side threat could attack in its next turn, with the board
// as it stands.
CellSet ThreatZone(Game& game, int threat, RingTable& rings);

// The cells unit index of side (on its own cell) can move to, as its move area: reachable
// with its move points, enemy units blocking, own units passable but not a destination.
CellSet MoveDestinations(Game& game, int side, int index);

// The cells of that move area where the unit, once moved there, would stand in reach of the
// other side's fire in its next turn (its old cell then free, its new cell held).
CellSet UnitDanger(Game& game, int side, int index, RingTable& rings);

// What the board shades for the person to move: the threat of the other side, and, while a
// unit is selected (not yet waiting to attack), that unit's own danger over its move area.
CellSet ShownDanger(Game& game, RingTable& rings);

}  // namespace vorq
