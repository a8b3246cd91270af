#pragma once

// Gives the game's Miskel player its windows: the thinking window frmMiskelComp and the
// politics scenes' window frmMiskelInitial, beside the board window.

#include "core/game.h"

class QWidget;

namespace vorq {

class BoardWindow;

// Returns the thinking window, which the results report closes with the other computer
// players' windows; does nothing and returns nullptr when the game has no Miskel player.
QWidget* InstallMiskelWindows(Game& game, BoardWindow& window);

}  // namespace vorq
