#pragma once

// The one way a position is put on the board: loading a save slot or the autosave, a
// replay's start (and every jump in a replay, which starts again), taking over from a
// replay, and the start or the rejoin of a network game.

#include "core/game.h"

namespace vorq {

// Replaces the game's position and match by these and makes every view show them: the old
// game's selection, move area and production dialog go, the players and the caption of the
// match come, every unit's picture and strength marker with the done markers of the units
// that have acted, the money, the side, the turn and the star marks. The board is enabled,
// and locked while a computer has the turn. Nothing is handed over: a loaded slot hands the
// turn over next, a replay plays on, a network game waits for its link.
void ShowPosition(Game& game, const Position& position, const Match& match);

}  // namespace vorq
