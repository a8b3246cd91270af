#pragma once

// Capture of cities and factories, and production of units.

#include "core/game.h"

namespace vorq {

// The capture step of FinishAction for unit index of the side to move, standing where it
// ended its action: an infantry unit on a neutral or enemy city or factory takes it.
void CaptureStep(Game& game, int index);

// The production dialog for the own factory at cell: shown when a person plays.
void OpenProduction(Game& game, int cell);

// Builds a unit of type at FactoryCell ("生産" of a row). Returns false, building nothing,
// when the side already has 99 units or cannot pay.
bool ProduceUnit(Game& game, int type);

}  // namespace vorq
