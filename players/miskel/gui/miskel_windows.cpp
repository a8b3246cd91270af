#include "players/miskel/gui/miskel_windows.h"

#include "actions/gui/board_window.h"
#include "players/miskel/gui/miskel_window.h"
#include "players/miskel/gui/politics_window.h"
#include "players/miskel/miskel_player.h"

namespace vorq {

QWidget* InstallMiskelWindows(Game& game, BoardWindow& window) {
  auto* player = dynamic_cast<MiskelPlayer*>(game.Players[Miskel]);
  if (player == nullptr) return nullptr;
  // The windows belong to the board window and leave the player with its headless views
  // when they go.
  auto* thinking = new MiskelWindow(&window);
  auto* politics = new PoliticsWindow(player->Politics(), &window);
  player->SetView(thinking);
  player->SetPoliticsView(politics);
  QObject::connect(thinking, &QObject::destroyed, [player] { player->SetView(nullptr); });
  QObject::connect(politics, &QObject::destroyed, [player] { player->SetPoliticsView(nullptr); });
  return thinking;
}

}  // namespace vorq
