#pragma once

// The turn cycle: a new game, the end of a turn (income, resupply, removal of destroyed
// units, tunes, markers, the turn counter), handing the turn to a person or a computer
// player, the turn-end timer that chains computer turns, STOP and the change of player.

#include <functional>

#include "core/game.h"

namespace vorq {

// Resets the state for a new game.
void ResetGame(Game& game);

// The ターン終了 button (F5, the board's pop-up menu, the turn-end timer).
void EndTurn(Game& game);

// F5 and the menu item ターン終了: ends the turn only while the button is visible and
// enabled (not while a unit is selected or a computer plays) and play is not stopped (after
// the end of the game). Returns whether it did.
bool TurnEndCommand(Game& game);

// Gives the turn of CurrentSide to its player; a computer player plays its whole turn
// inside this call, after which the turn-end timer is armed.
void HandOverTurn(Game& game);

// Removes destroyed units and renumbers the survivors in order.
void CompactUnits(Game& game);

// The 10 ms turn-end timer has run out.
void TurnEndTimerExpired(Game& game);

// The hidden STOP button.
void PressStop(Game& game);

// A side's player list got another entry (0 人間, 1 コンピュータ, 2 ミスケル艦長代行, 3
// ドラベル将軍).
void ChangePlayer(Game& game, int side, int choice);

// Plays on without a window: runs the turn-end timer as a plain loop (so the stack never
// grows) until the game is over, play was stopped with no timer pending, a person has the
// turn, or maxTurns is passed (0 = no cap). afterTurn, when given, runs after every turn
// end and may return false to stop. Returns the number of turn ends run.
int RunTurnTimerLoop(Game& game, int maxTurns = 0,
                     const std::function<bool(Game&)>& afterTurn = {});

}  // namespace vorq
