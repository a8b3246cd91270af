#include "players/miskel/gui/miskel_windows.h"

#include "core/gui/board_window.h"
#include "players/miskel/gui/miskel_window.h"
#include "players/miskel/gui/politics_window.h"
#include "players/miskel/miskel_player.h"
#include "rules/gui/screen_set.h"

namespace vorq {

void InstallMiskelWindows(Game& game, BoardWindow& window, ScreenSet& screens) {
  auto* player = dynamic_cast<MiskelPlayer*>(game.Players[Miskel]);
  if (player == nullptr) return;
  // The windows belong to the board window and leave the player with its headless views
  // when they go.
  auto* thinking = new MiskelWindow(&window);
  auto* politics = new PoliticsWindow(player->Politics(), &window);
  player->SetView(thinking);
  player->SetPoliticsView(politics);
  QObject::connect(thinking, &QObject::destroyed, [player] { player->SetView(nullptr); });
  QObject::connect(politics, &QObject::destroyed, [player] { player->SetPoliticsView(nullptr); });
  // The results report closes the thinking window with the other computer players' windows.
  screens.AddComputerWindow(thinking);
}

}  // namespace vorq
