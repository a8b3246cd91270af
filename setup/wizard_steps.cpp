/*
 * A step machine for the start wizard. A fixed table gives each step its prompt, its enabled
 * controls and its default control. Steps holds the current step and the Marks of three button
 * groups. Press turns an enabled control into a Move, an Action for the caller plus the next step,
 * and Back retraces one step, clearing marks. The free functions then build the starting players
 * and the save list from those marks and slot texts.
 */
#include "setup/wizard_steps.h"

#include <algorithm>

#include "core/board_notes.h"
#include "core/slot_format.h"
#include "core/text_file.h"

namespace vorq::wizard {

namespace {

// Built once on first use. RowOf searches it by Step, so row order matters only for the fallback
// to the first row.
const std::vector<StepRow>& Rows() {
  static const std::vector<StepRow> rows = {
      {kChooseStart,
       7,
       "新たな戦いですか ? ロードしますか ?",
       {Control::Campaign, Control::Single, Control::Load, Control::Network},
       Control::Campaign},
      {kChooseSave,
       8,
       "セーブデータを選んでください。",
       {Control::SaveList, Control::PlayLoad, Control::Replays},
       Control::PlayLoad},
      {kGameType,
       0,
       "ゲームタイプを選んでください。",
       {Control::OnePlayer, Control::TwoPlayers, Control::Watch},
       Control::OnePlayer},
      {kArmy,
       1,
       "あなたはどちらの軍隊を指揮しますか?",
       {Control::Blue, Control::Red},
       Control::Red},
      {kMapSource,
       3,
       "どのタイプのマップでゲームしますか？",
       {Control::PastMaps, Control::GenerateMap, Control::PresetMaps},
       Control::PresetMaps},
      {kMapList,
       4,
       "マップを選んでください。",
       {Control::MapList, Control::MapOk},
       Control::MapList},
      {kGenerate,
       5,
       "難易度を指定してマップを作成してください。",
       {Control::Difficulty, Control::MakeMap},
       Control::MakeMap},
      {kReady, 6, nullptr, {Control::Start, Control::BattleCheck}, Control::Start},
  };
  return rows;
}

// The group of a button and its index in the group; nullopt for the other controls.
struct GroupButton {
  // A pointer to the Marks member the button sets, so one lookup serves all three groups.
  int Marks::*Group;
  int Index;
};

// The indexes are the values the rest of the file tests. GameType 1 is one player and 2 is two
// players, Army 0 is RED, and MapSource 1 is a generated map.
std::optional<GroupButton> GroupOf(Control c) {
  switch (c) {
    case Control::Watch:
      return GroupButton{&Marks::GameType, 0};
    case Control::OnePlayer:
      return GroupButton{&Marks::GameType, 1};
    case Control::TwoPlayers:
      return GroupButton{&Marks::GameType, 2};
    case Control::Red:
      return GroupButton{&Marks::Army, 0};
    case Control::Blue:
      return GroupButton{&Marks::Army, 1};
    case Control::PastMaps:
      return GroupButton{&Marks::MapSource, 0};
    case Control::GenerateMap:
      return GroupButton{&Marks::MapSource, 1};
    case Control::PresetMaps:
      return GroupButton{&Marks::MapSource, 2};
    default:
      return std::nullopt;
  }
}

}  // namespace

// An unknown step falls back to kChooseStart's row, so its controls count as enabled.
const StepRow& RowOf(int step) {
  for (const StepRow& r : Rows()) {
    if (r.Step == step) return r;
  }
  return Rows().front();
}

std::string PromptOf(int step, const std::string& mapName) {
  const StepRow& r = RowOf(step);
  // Only kReady has no prompt. A map named X gives 戦場："X".
  if (r.Prompt != nullptr) return r.Prompt;
  return "戦場：\"" + mapName + "\"";
}

bool Steps::IsEnabled(Control c) const {
  const auto& e = RowOf(m_step).Enabled;
  return std::find(e.begin(), e.end(), c) != e.end();
}

bool Steps::IsMarked(Control c) const {
  const auto g = GroupOf(c);
  // Controls outside the groups are never marked, and a group cleared to -1 marks none of its
  // buttons.
  return g && m_marks.*(g->Group) == g->Index;
}

void Steps::Hover(Control c) {
  // Hovering a control the current step does not enable changes no mark.
  if (!IsEnabled(c)) return;
  if (const auto g = GroupOf(c)) m_marks.*(g->Group) = g->Index;
}

Move Steps::Press(Control c) {
  if (!IsEnabled(c)) return {Action::None, m_step};
  // Pressing also marks the button, so Back and PlayersAtStart see the choice even without an
  // earlier hover.
  Hover(c);
  switch (c) {
    case Control::Campaign:
      return {Action::OpenCampaign, m_step};
    case Control::Single:
      return {Action::None, kGameType};
    case Control::Load:
      return {Action::ListSaves, kChooseSave};
    case Control::PlayLoad:
      return {Action::LoadSave, m_step};
    case Control::Replays:
      return {Action::ListReplays, m_step};
    case Control::Network:
      return {Action::ChooseNetwork, m_step};
    // Neither choice needs an army, so both skip kArmy. Back from kMapSource returns to kArmy only
    // for GameType 1.
    case Control::Watch:
    case Control::TwoPlayers:
      return {Action::None, kMapSource};
    case Control::OnePlayer:
      return {Action::None, kArmy};
    case Control::Red:
    case Control::Blue:
      return {Action::None, kMapSource};
    case Control::PastMaps:
      return {Action::BuildPastList, kMapList};
    case Control::PresetMaps:
      return {Action::BuildPresetList, kMapList};
    case Control::GenerateMap:
      return {Action::None, kGenerate};
    case Control::MapOk:
    case Control::MapList:  // Enter or Space in the list
      return {Action::ConfirmMap, kReady};
    case Control::MakeMap:
      return {Action::Generate, kReady};
    case Control::Start:
      return {Action::StartGame, m_step};
    default:
      return {Action::None, m_step};
  }
}

// Network sends Back from kArmy straight to kChooseStart, clearing the set game type.
void Steps::HostNetwork() {
  m_marks.Network = true;
  m_marks.GameType = 1;  // one person here, as 一人で遊ぶ: the army decides the side
  m_step = kArmy;
}

// Each case clears the mark of the step being left, so coming back shows no choice. kChooseStart
// and unknown steps fall to the default and ask for the title.
Move Steps::Back() {
  switch (m_step) {
    case kChooseSave:
      return {Action::None, kChooseStart};
    case kGameType:
      m_marks.GameType = -1;
      return {Action::None, kChooseStart};
    case kArmy:
      m_marks.Army = -1;
      if (m_marks.Network) {
        m_marks.Network = false;
        m_marks.GameType = -1;
        return {Action::None, kChooseStart};
      }
      return {Action::None, kGameType};
    case kMapSource:
      m_marks.MapSource = -1;
      return {Action::None, m_marks.GameType == 1 ? kArmy : kGameType};
    case kMapList:
    case kGenerate:
      return {Action::None, kMapSource};
    case kReady:
      // MapSource 1 means the map was generated, so return there. Any other source returns to the
      // list.
      return {Action::None, m_marks.MapSource == 1 ? kGenerate : kMapList};
    default:
      return {Action::BackToTitle, kChooseStart};
  }
}

// lists holds the kinds already chosen for side 0 and side 1. For example, one player with Army 0
// and lists {3, 5} gives {3, 0}. Watching, or having no army marked, returns lists unchanged.
std::array<int, 2> PlayersAtStart(const Marks& marks, std::array<int, 2> lists) {
  constexpr int kPerson = 0;
  if (marks.GameType == 2) return {kPerson, kPerson};
  if (marks.GameType == 1 && marks.Army >= 0) {
    // RED軍 stands for side 1, BLUE軍 for side 0.
    lists[marks.Army == 0 ? 1 : 0] = kPerson;
  }
  return lists;
}

// A missing slot, or one whose turn rounds to 0, shows the none label. Otherwise the result is the
// caption's label and the turn, for example turn 12 gives "…  第12ターン".
std::string SaveListEntry(const std::optional<std::string>& slotText) {
  const std::string none(slot::kNoneLabel);
  if (!slotText) return none;
  const slot::SlotHead head = slot::ReadHead(*slotText);
  const int turn = RoundToLong(NumberPrefix(head.Turn));
  if (turn == 0) return none;
  return slot::LabelOf(head.Caption) + "  第" + std::to_string(turn) + "ターン";
}

// The autosave comes first, under kAutosaveSlot. Every one of the kSlotCount slots always follows,
// flagged when its entry is the none label.
std::vector<SaveChoice> SaveList(
    const std::optional<std::string>& autosaveText,
    const std::array<std::optional<std::string>, kSlotCount>& slotTexts) {
  std::vector<SaveChoice> list;
  // An autosave whose head does not read is left out: it could only be refused.
  if (const std::string entry = SaveListEntry(autosaveText); entry != slot::kNoneLabel)
    list.push_back({kAutosaveSlot, "オートセーブ：" + entry});
  for (int k = 0; k < kSlotCount; ++k) {
    const std::string entry = SaveListEntry(slotTexts[static_cast<size_t>(k)]);
    list.push_back({k, SlotMenuLabel(k, entry), entry == slot::kNoneLabel});
  }
  return list;
}

}  // namespace vorq::wizard
