#pragma once

// Ten save slots, savedat0 to savedat9 in the user's folder (data/ beside the program in the
// build tree), each one text file protected by two check sums.

#include <array>
#include <filesystem>
#include <string>

#include "core/game.h"

namespace vorq {

inline constexpr int kSlotCount = 10;
// The autosave loads like an eleventh slot (it is never saved through the menu).
inline constexpr int kAutosaveSlot = kSlotCount;

// Run when the File menu opens: creates an empty slot for every slot file that cannot be
// opened and returns the ten labels ("<none>" for an empty slot, else the map name).
std::array<std::string, kSlotCount> ListSlots(Game& game);

// Saves into slot k (menu セーブ); postponed while a computer plays the side to move.
// fromTurnStart is set when HandOverTurn performs a postponed save. True when the slot was
// written.
bool SaveSlot(Game& game, int k, bool fromTurnStart = false);

// Loads slot k (menu ロード, the start-up wizard, or a postponed load; kAutosaveSlot
// resumes the autosave). True when the game
// was replaced by the slot's; an empty or damaged slot shows its message and leaves the game
// as it was (a load from the menu during a computer's turn only waits: false too).
bool LoadSlot(Game& game, int k, bool fromMenu = true);

// The file of slot k in the user's folder: savedat0 to savedat9, autosave for kAutosaveSlot.
std::filesystem::path SlotPath(const Game& game, int k);

// Lets HandOverTurn perform a save or load that was postponed while a computer played, and
// write the autosave when a person's turn starts.
void InstallSlotHooks(Game& game);

}  // namespace vorq
