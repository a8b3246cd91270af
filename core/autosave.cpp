/*
 * Writes the running game as slot text to one fixed file in the user's folder, replacing the file
 * atomically.
 */
#include "core/autosave.h"

#include "core/slot_format.h"
#include "core/text_file.h"

namespace vorq {

namespace {

constexpr char kFileName[] = "autosave";
constexpr char kWriteFailed[] = "オートセーブできませんでした";

}  // namespace

std::filesystem::path AutosavePath(const Game& game) {
  return game.UserFile(kFileName);
}

bool WriteAutosave(Game& game) {
  GameState& s = game.S;
  const bool written = WriteTextFileAtomic(
      AutosavePath(game), slot::WriteSlotText(slot::ItemsFromState(s, s, game.RemoteSide)));
  // When AutosaveFailed is still set from an earlier failure, the message is not shown again; a
  // success clears the flag.
  if (!written && !s.AutosaveFailed) game.View.ShowMessage(kWriteFailed);
  s.AutosaveFailed = !written;
  return written;
}

}  // namespace vorq
