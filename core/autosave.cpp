#include "core/autosave.h"

#include "core/cp932.h"
#include "core/slot_format.h"
#include "core/text_file.h"

namespace vorq {

namespace {

constexpr char kFileName[] = "autosave";
constexpr char kEntryWord[] = "オートセーブ：";
constexpr char kWriteFailed[] = "オートセーブできませんでした";

}  // namespace

std::filesystem::path AutosavePath(const Game& game) {
  return game.DataFile(kFileName);
}

bool WriteAutosave(Game& game) {
  GameState& s = game.S;
  const bool written =
      WriteTextFileAtomic(AutosavePath(game), slot::WriteSlotText(slot::ItemsFromState(s)));
  if (!written && !s.AutosaveFailed) game.View.ShowMessage(kWriteFailed);
  s.AutosaveFailed = !written;
  return written;
}

std::optional<std::string> AutosaveEntry(const Game& game) {
  const auto head = ReadFileHead(AutosavePath(game), slot::kMaxFileBytes);
  if (!head) return std::nullopt;
  const slot::SlotHead h = slot::ReadHead(Cp932ToUtf8(*head));
  return std::string(kEntryWord) + slot::LabelOf(h.Caption) + "  第" +
         std::to_string(RoundToLong(NumberPrefix(h.Turn))) + "ターン";
}

}  // namespace vorq
