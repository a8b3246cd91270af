/*
 * Chooses which player kinds may take a side and starts a single battle. BeginWizardGame turns
 * WindowEnabled off while it sets PlayerChoice and shows the players. It then turns the window
 * back on and starts the music.
 */
#include "setup/wizard_start.h"

#include "core/music.h"

namespace vorq {

bool KindAvailable(const Game& game, int kind) {
  if (kind == Person) return true;
  // Any other kind is refused before Players is indexed, so the index always lies within the
  // table.
  if (kind < BaseComputer || kind >= kPlayerKindCount) return false;
  return game.Players[static_cast<size_t>(kind)] != nullptr;
}

int DefaultComputerKind(const Game& game) {
  for (int kind : {Dravel, Miskel, BaseComputer}) {
    if (KindAvailable(game, kind)) return kind;
  }
  return Person;
}

void BeginWizardGame(Game& game, const std::array<int, 2>& players) {
  GameState& s = game.S;
  s.CampaignGame = 0;
  s.WindowEnabled = false;
  game.View.SetWindowEnabled(false);
  s.PlayerChoice = players;
  game.View.ShowPlayerChoices(players[kBlue], players[kRed]);
  s.StopRequested = kFalse;
  s.WindowEnabled = true;
  game.View.SetWindowEnabled(true);
  GameStartMusic(game);
}

}  // namespace vorq
