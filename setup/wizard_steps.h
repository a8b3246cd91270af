#pragma once

// The steps of the start-up wizard (開戦前夜): which row of controls each step shows, its
// prompt and focus, where the user's presses and 戻る lead, the choice marks of the three
// button groups, who plays once "開   戦" is pressed, and the entries of the save list.
// The window shows what these say and reports what the user pressed.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "actions/save_slots.h"

namespace vorq::wizard {

// Every control of the rows, by its place in the window.
enum class Control {
  Campaign,     // cmdLoad(0) "キャンペーン"
  Single,       // cmdLoad(1) "単発戦"
  Load,         // cmdLoad(2) "ロード"
  SaveList,     // cmbSelectLoad
  PlayLoad,     // cmdPlayLoad "ロード"
  Watch,        // cmdSelectPlayer(0) "見るだけ"
  OnePlayer,    // cmdSelectPlayer(1) "一人で遊ぶ"
  TwoPlayers,   // cmdSelectPlayer(2) "二人で対戦"
  Red,          // cmdSelectArmy(0) "RED軍"
  Blue,         // cmdSelectArmy(1) "BLUE軍"
  PastMaps,     // cmdSelectMap(0) "過去のマップ"
  GenerateMap,  // cmdSelectMap(1) "マップ生成"
  PresetMaps,   // cmdSelectMap(2) "既定マップ"
  MapList,      // cmbMapSelect
  MapOk,        // cmdMapOk "OK"
  Difficulty,   // hsbNanid
  MakeMap,      // cmdMakeMap "マップ生成"
  Start,        // Command1 "開   戦"
  BattleCheck,  // chkSentou (never visible)
  Replays,      // cmdReplays "リプレイを見る"
  Network,      // cmdNetwork "ネット対戦"
};

// The step numbers; there is no step 1.
inline constexpr int kChooseStart = -1;
inline constexpr int kChooseSave = -2;
inline constexpr int kGameType = 0;
inline constexpr int kArmy = 2;
inline constexpr int kMapSource = 3;
inline constexpr int kMapList = 4;
inline constexpr int kGenerate = 5;
inline constexpr int kReady = 6;

struct StepRow {
  int Step;
  int Row;             // the row of the sliding panel
  const char* Prompt;  // nullptr for step 6, whose prompt names the battlefield
  std::vector<Control> Enabled;
  Control Focus;
};

// The row of a step; an unknown step gives the first one (-1).
const StepRow& RowOf(int step);
// The prompt of a step; step 6 names the map: 戦場："<name>".
std::string PromptOf(int step, const std::string& mapName);

// The rows are 540 twips apart behind a viewport one row (435 twips) high; the panel is
// moved so that only the active row shows.
inline constexpr int kRowPitchTwips = 540;
inline constexpr int kViewportTwips = 435;
inline constexpr int kTwipsPerPixel = 15;
inline int PanelTopTwips(int row) {
  return -180 - kRowPitchTwips * row;
}

// The window's client height: compact (the prompt and one row), and with the thinking-routine
// panel open, which uncovers below the row the two player lists, each under its side's name
// (a line of text and a list, 60 pixels).
inline constexpr int kCompactTwips = 840;
inline constexpr int kPanelOpenTwips = 840 + 900;
inline constexpr const char* kCaption = "開戦前夜";
inline constexpr const char* kPanelCaption = "思考ルーチンを変更";

// The marks of the three groups: the index of the button last chosen in the group
// (cmdSelectPlayer 0 見るだけ, 1 一人で遊ぶ, 2 二人で対戦; cmdSelectArmy 0 RED軍, 1 BLUE軍;
// cmdSelectMap 0 過去のマップ, 1 マップ生成, 2 既定マップ), or -1 when none is marked.
struct Marks {
  int GameType = -1;
  int Army = -1;
  int MapSource = -1;
  // "ネット対戦" → ホストする: the army and the map are chosen for a network game.
  bool Network = false;
  bool operator==(const Marks&) const = default;
};

// What the window is to do after a press or 戻る.
enum class Action {
  None,             // only go to Next
  OpenCampaign,     // hide and open the campaign screen
  ListSaves,        // fill the save list, select its first entry, go to Next
  LoadSave,         // load the chosen slot
  BuildPastList,    // build the past list; go to Next unless it is empty
  BuildPresetList,  // build the preset list, go to Next
  ConfirmMap,       // load or regenerate the chosen map, go to Next
  Generate,         // generate a map and ask about it; its OK goes to Next
  StartGame,        // "開   戦"
  BackToTitle,      // hide, show the title again, stop the music
  ListReplays,      // the list of replays to watch
  ChooseNetwork,    // ask whether to host or to join a network game
};

struct Move {
  Action What = Action::None;
  int Next = kChooseStart;
};

class Steps {
 public:
  int Step() const { return m_step; }
  const Marks& GetMarks() const { return m_marks; }
  bool IsEnabled(Control c) const;
  // A group button carries the mark of its group.
  bool IsMarked(Control c) const;

  void GoTo(int step) { m_step = step; }
  // The mouse over a button of the active group marks it and unmarks the rest.
  void Hover(Control c);
  // A press on an enabled control: marks it as hovering does and says what follows. A
  // control that is not enabled in this step does nothing.
  Move Press(Control c);
  // 戻る (also Esc): clears the marks of the step left and says where it leads.
  Move Back();
  // ホストする after "ネット対戦": the army is chosen next, then the map as for a single
  // battle; 戻る from the army leads back to the first step.
  void HostNetwork();
  // The marks of the start of a fresh wizard.
  void ClearMarks() { m_marks = {}; }

 private:
  int m_step = kChooseStart;
  Marks m_marks;
};

// Who plays each side once "開   戦" is pressed: "二人で対戦" gives both sides to persons,
// "一人で遊ぶ" the side of the marked army, "見るだけ" leaves the lists as chosen.
std::array<int, 2> PlayersAtStart(const Marks& marks, std::array<int, 2> lists);

// An entry of the save list from the slot file's text (nullopt when it cannot be read):
// "<none>" when the turn number is 0 or missing, else the saved title without its first
// five characters, two blanks, 第, the turn number and ターン.
std::string SaveListEntry(const std::optional<std::string>& slotText);

// One line of the save list, the slot it loads (kAutosaveSlot for the autosave) and whether
// the slot holds nothing to load.
struct SaveChoice {
  int Slot = 0;
  std::string Text;
  bool Empty = false;
  bool operator==(const SaveChoice&) const = default;
};
// The save list: the autosave first when there is one that reads, as "オートセーブ：" and its
// entry, then the ten slots in order, each with its number in front as the File menu shows it
// (the number --load takes: "3  半島での戦い  第12ターン", "4  <none>").
std::vector<SaveChoice> SaveList(
    const std::optional<std::string>& autosaveText,
    const std::array<std::optional<std::string>, kSlotCount>& slotTexts);

}  // namespace vorq::wizard
