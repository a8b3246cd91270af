#pragma once

// The autosave: at the start of every person's turn the game is written to the file autosave
// of the user's folder, beside the ten slots but not one of them, in a slot's format with its check
// sums and through the same temporary file renamed over the old one, so a crash, a power cut or a
// closed window never loses more than the turn being played. It is resumed like a slot
// (LoadSlot with kAutosaveSlot).

#include <filesystem>

#include "core/game.h"

namespace vorq {

std::filesystem::path AutosavePath(const Game& game);

// Writes the running game to the autosave. A failure is told once, the first time after a
// success, so a full disk does not interrupt every turn; the older autosave stays intact.
// True when the file was written.
bool WriteAutosave(Game& game);

}  // namespace vorq
