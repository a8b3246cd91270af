/*
 * Resets the game, then loads the peninsula file from the data folder under its title name.
 */
#include "setup/title_board.h"

#include "actions/turn_cycle.h"
#include "core/board_setup.h"

namespace vorq {

void PutTitleBoard(Game& game) {
  ResetGame(game);
  game.S.MapFile = game.DataFile(kTitleMapFile).string();
  LoadMapFile(game, kTitleMapName);
}

}  // namespace vorq
