#pragma once

// ファイル → "ネット対戦" on the board: ホストする, この局面でホストする, 参加する, and, during a
// network game, ネット対戦をやめる in their place. A network game also hides the File menu's
// loads and タイトルに戻る: a slot loaded there would leave the other player's game behind.

#include <functional>

namespace vorq {

class BoardWindow;

struct NetMenuActions {
  std::function<void()> Host;
  std::function<void()> HostHere;
  std::function<void()> Join;
  std::function<void()> Leave;
  // Whether the game on the board can be hosted as it stands (a person to move).
  std::function<bool()> CanHostHere;
  // Whether a network game can begin now (no computer in the middle of its turn).
  std::function<bool()> CanStart;
};

void InstallNetMenu(BoardWindow& board, NetMenuActions actions);
// The File menu of a network game (network) or of any other.
void ShowNetworkGameMenus(BoardWindow& board, bool network);

}  // namespace vorq
