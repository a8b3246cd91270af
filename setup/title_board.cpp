#include "setup/title_board.h"

#include "core/board_setup.h"
#include "core/turn_cycle.h"

namespace vorq {

void PutTitleBoard(Game& game) {
  ResetGame(game);
  game.S.MapFile = game.DataFile(kTitleMapFile).string();
  LoadMapFile(game, kTitleMapName);
}

}  // namespace vorq
