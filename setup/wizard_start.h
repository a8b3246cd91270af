#pragma once

// What the wizard does to the game when it starts one: the computer player it offers first,
// and the players and music of a single battle about to begin.

#include <array>

#include "core/game.h"

namespace vorq {

// ドラベル将軍 plays the computer's side unless the player chooses another; while that player
// is not available, the strongest kind that is (ミスケル艦長代行, then コンピュータ), so a
// side is never left to a player that cannot move.
int DefaultComputerKind(const Game& game);
// Whether a kind can take a side: a person, or a computer player that exists.
bool KindAvailable(const Game& game, int kind);

// "開   戦": not a campaign battle; the players take their sides while the board is disabled
// (so the change hands nothing over), then the board is enabled and BLUE's march starts.
// The caller hands the turn to BLUE's computer player, if it has one, once the wizard and
// the title are closed.
void BeginWizardGame(Game& game, const std::array<int, 2>& players);

}  // namespace vorq
