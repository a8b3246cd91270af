#include "actions/save_slots.h"

#include <optional>

#include "actions/show_position.h"
#include "actions/turn_cycle.h"
#include "actions/unit_actions.h"
#include "core/action_record.h"
#include "core/autosave.h"
#include "core/board_setup.h"
#include "core/cp932.h"
#include "core/music.h"
#include "core/slot_format.h"
#include "core/text_file.h"
#include "rules/campaign_progress.h"

namespace vorq {

namespace {

constexpr char kSaveLater[] = "コンピュータのターンが終わってからセーブします";
constexpr char kLoadLater[] = "コンピュータのターンが終わってからロードします";
constexpr char kNoData[] = "セーブデータがありません";
constexpr char kDamaged[] = "データが壊れています。";
// Saving failed (a full disk, a read-only folder): the old slot is still intact.
constexpr char kSaveFailed[] = "セーブできませんでした";

bool IsSlot(int k) {
  return k >= 0 && k < kSlotCount;
}

bool IsLoadable(int k) {
  return IsSlot(k) || k == kAutosaveSlot;
}

// A slot file as the menus and the load see it. The head (caption and turn) comes from the
// beginning of the file, so a file too large to be a slot still shows its label and is
// refused as damaged when loaded; only a slot without a file counts as empty.
struct SlotFile {
  bool Exists = false;
  slot::SlotHead Head;
  std::optional<std::string> Text;  // the whole slot; none for a file too large
  std::string Label() const {
    return Exists ? slot::LabelOf(Head.Caption) : std::string(slot::kNoneLabel);
  }
};

SlotFile ReadSlotFile(const Game& game, int k) {
  SlotFile f;
  if (!IsLoadable(k)) return f;
  const auto path = SlotPath(game, k);
  const auto head = ReadFileHead(path, slot::kMaxFileBytes);
  if (!head) return f;
  f.Exists = true;
  f.Head = slot::ReadHead(Cp932ToUtf8(*head));
  f.Text = ReadTextFile(path, slot::kMaxFileBytes);
  return f;
}

// Replaces the game by a slot that has been read and checked in full.
void ApplySlot(Game& game, const slot::LoadedSlot& loaded) {
  GameState& s = game.S;
  if (game.Recorder != nullptr) game.Recorder->NewGame(game);
  // A slot does not know the map file its game began on: the match names none.
  ShowPosition(game, slot::PositionOf(loaded.Items, loaded.Board), slot::MatchOf(loaded.Items));
  LoadedGameMusic(game, true);
  game.View.SetBusy(false);
  // A campaign battle goes on as one: its win is recorded on top of the progress in the
  // file, even when the game was loaded without passing the campaign screen.
  if (s.CampaignGame != 0) LoadCampaignProgress(game);
  if (s.IsComputer(s.CurrentSide)) {
    HandOverTurn(game);
  } else if (game.TurnStartHook) {
    // The person plays on from here: a crash now must not go back to an older game.
    game.TurnStartHook(game);
  }
}

}  // namespace

std::filesystem::path SlotPath(const Game& game, int k) {
  if (k == kAutosaveSlot) return AutosavePath(game);
  return game.UserFile("savedat" + std::to_string(k));
}

std::array<std::string, kSlotCount> ListSlots(Game& game) {
  std::array<std::string, kSlotCount> labels;
  for (int k = 0; k < kSlotCount; ++k) {
    SlotFile file = ReadSlotFile(game, k);
    if (!file.Exists) {
      WriteTextFileAtomic(SlotPath(game, k), slot::EmptySlotText());
      file = ReadSlotFile(game, k);
    }
    labels[static_cast<size_t>(k)] = file.Label();
  }
  return labels;
}

bool SaveSlot(Game& game, int k, bool fromTurnStart) {
  if (!IsSlot(k)) return false;
  GameState& s = game.S;
  if (!fromTurnStart && s.IsComputer(s.CurrentSide)) {
    game.View.ShowMessage(kSaveLater);
    s.PendingSave = k + 1;
    return false;
  }
  s.PendingSave = 0;

  if (const SlotFile file = ReadSlotFile(game, k); file.Exists) {
    const slot::SlotHead& head = file.Head;
    const std::string label = file.Label();
    if (label != slot::kNoneLabel) {
      const std::string question = label + "\n第" +
                                   std::to_string(RoundToLong(NumberPrefix(head.Turn))) +
                                   "ターン\nに上書き保存します\nよろしいですか?";
      if (!game.View.AskOkCancel(question)) return false;
    }
  }

  game.View.SetBusy(true);
  const bool saved = WriteTextFileAtomic(
      SlotPath(game, k), slot::WriteSlotText(slot::ItemsFromState(s, s, game.RemoteSide)));
  game.View.SetBusy(false);
  if (!saved) game.View.ShowMessage(kSaveFailed);
  return saved;
}

bool LoadSlot(Game& game, int k, bool fromMenu) {
  GameState& s = game.S;
  const SlotFile file = ReadSlotFile(game, k);
  const bool empty = file.Label() == slot::kNoneLabel;
  if (fromMenu && s.IsComputer(s.CurrentSide)) {
    // An empty slot is answered at once: postponed, its load would find nothing and leave
    // the next turn with nobody to play it.
    if (empty) {
      game.View.ShowMessage(kNoData);
      return false;
    }
    game.View.ShowMessage(kLoadLater);
    s.PendingLoad = k + 1;
    return false;
  }

  s.PendingLoad = 0;
  if (empty) {
    game.View.ShowMessage(kNoData);
    return false;
  }
  // Everything is read and checked before the game changes: a damaged or hand-made slot
  // leaves the game being played as it was, computer players' memories included, and the
  // player plays on.
  const auto loaded = file.Text ? slot::ReadSlot(*file.Text) : std::nullopt;
  if (!loaded) {
    game.View.ShowMessage(kDamaged);
    return false;
  }
  for (ComputerPlayer* p : game.Players)
    if (p) p->SlotLoaded();
  game.View.SetBusy(true);
  LoadedGameMusic(game, false);
  ApplySlot(game, *loaded);
  return true;
}

void InstallSlotHooks(Game& game) {
  game.SaveSlotHook = [](Game& g, int k) { return SaveSlot(g, k, true); };
  game.LoadSlotHook = [](Game& g, int k) { return LoadSlot(g, k, false); };
  game.TurnStartHook = [](Game& g) { WriteAutosave(g); };
}

}  // namespace vorq
