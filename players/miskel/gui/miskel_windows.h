#pragma once

// Gives the game's Miskel player its windows: the thinking window frmMiskelComp and the
// politics scenes' window frmMiskelInitial, beside the board window.

#include "core/game.h"

namespace vorq {

class BoardWindow;
class ScreenSet;

// Does nothing when the game has no Miskel player.
void InstallMiskelWindows(Game& game, BoardWindow& window, ScreenSet& screens);

}  // namespace vorq
