#pragma once

// The one way an action of the stream is done, whoever gives it: the person's presses on the
// board, a replayed line, the peer's action in a network game, an order the planner tries on
// a copy of the game. A computer player's calls of the action interface are the same actions
// (MoveUnit is the Move action); each kind has one implementation, which writes it down for
// the game's recorder.

#include "actions/unit_actions.h"
#include "core/action_record.h"
#include "core/game.h"

namespace vorq {

// Does one action on the game. Presses (on a cell, on a unit, the production dialog's build)
// are made by presser; the other kinds are the action interface's and ignore it. Returns the
// action interface's result: kDone, kRefused (nothing was done), or kAttackWait after a move
// that left the unit waiting to attack; a press that the rules let pass answers kDone, a
// build that was refused kRefused.
int Perform(Game& game, const Action& action, Presser presser = Presser::Computer);

}  // namespace vorq
