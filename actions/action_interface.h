#pragma once

// What the computer players may do: score cells in CellScore, ask for the best cells and
// targets, and act through the same presses a person makes. All operations act for
// CurrentSide; an index argument is a unit index of that side (taken mod 100).

#include "core/game.h"

namespace vorq {

// Result codes of the actions.
inline constexpr int kDone = 0;
inline constexpr int kRefused = 1;
inline constexpr int kAttackWait = 2;

// Sets CellWork to 300 everywhere; returns the unit id of the index.
int ClearWork(Game& game, int index);
// Replaces CellWork by its marked cells ordered by value, highest first, ended by 300.
void RankCells(Game& game);
// CellWork = 1 on each empty cell a unit of type on cell can reach this turn.
void MarkMoveArea(Game& game, int cell, int type);
// The reachable cell with the best CellScore (the unit's own cell when all are equal).
int BestMoveCell(Game& game, int index);
// Index of the attackable enemy on the best-scoring cell, 0 if none.
int BestTarget(Game& game, int index);
// Unit id of the best enemy a unit of type on cell could attack, -1 if none.
int BestTargetFrom(Game& game, int cell, int type);
// Moves the unit as a person would: 0 moved and done, 1 refused, 2 waiting to attack.
int MoveUnit(Game& game, int cell, int index);
// Attacks from the attack wait.
void AttackUnit(Game& game, int enemyIndex);
// Declines the attack of the unit in attack wait: 0, or 1 when none waits.
int EndAttackWait(Game& game);
// Builds a unit at an own factory: 0 built, 1 refused.
int Produce(Game& game, int cell, int type);

}  // namespace vorq
