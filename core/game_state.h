#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vorq {

// The board: 20 columns by 15 rows. cell = column + 20 * row; cell 0 is drawn at the
// bottom right, columns grow to the left and rows upwards, odd columns sit half a tile higher.
inline constexpr int kColumns = 20;
inline constexpr int kRows = 15;
inline constexpr int kCells = kColumns * kRows;
inline constexpr int kNoCell = 300;  // the no-cell value; Occupant[300] is always 0

inline constexpr int kBlue = 0;
inline constexpr int kRed = 1;
inline constexpr int kNeutral = 2;  // owner of neutral cities and factories

inline constexpr int kMaxUnits = 99;  // per side; unit ids are index + 100 * side
inline constexpr int kUnitTypeCount = 7;
inline constexpr int kTerrainCodes = 12;
inline constexpr int kRegionCount = 11;  // campaign regions 0..10

// Unit type codes: the unit table lists the types in this order. Only infantry takes cities
// and factories, only the attack helicopter flies, and mobile artillery is the long gun.
inline constexpr int kInfantry = 0;
inline constexpr int kTank = 1;
inline constexpr int kArmouredCar = 2;
inline constexpr int kAssaultTroops = 3;
inline constexpr int kHelicopter = 4;
inline constexpr int kAntiAircraft = 5;
inline constexpr int kArtillery = 6;

// Flags of the game hold -1 for true and 0 for false.
inline constexpr int kTrue = -1;
inline constexpr int kFalse = 0;

enum Terrain : int {
  Plain = 0,
  Forest = 1,
  Mountain = 2,
  Sea = 3,
  HighMountain = 4,
  NeutralCity = 5,
  BlueCity = 6,
  RedCity = 7,
  NeutralFactory = 8,
  BlueFactory = 9,
  RedFactory = 10,
  Road = 11,
};

inline bool IsCity(int code) {
  return code >= NeutralCity && code <= RedCity;
}
inline bool IsFactory(int code) {
  return code >= NeutralFactory && code <= RedFactory;
}
// Owner of a city or factory code: 2 for neutral, 0 BLUE, 1 RED.
inline int PlaceOwner(int code) {
  switch (code) {
    case BlueCity:
    case BlueFactory:
      return kBlue;
    case RedCity:
    case RedFactory:
      return kRed;
    default:
      return kNeutral;
  }
}

struct UnitRec {
  int32_t Cell = 0;
  int32_t Type = 0;
  int32_t Acted = 0;  // side to move: 1 = done; other side: distance while targeted
  int32_t Strength = 0;
  int32_t Experience = 0;
  // General ドラベル's role mark, 0 or 1: set on some of the units he builds and on a tank
  // worn below strength 6, taken off an infantry holding a threatened city. His orders score
  // a marked unit by another rule (a marked infantry does not close ranks against enemies
  // that press). Nobody else reads or writes it; it travels with the unit through turn ends
  // and save slots.
  float Mark = 0;
  // General ドラベル's feint mark (陽動), 0 or 1: his four newest units join the feint force
  // when it has shrunk, and leave it when pressed or near the enemy. Kept like Mark.
  float Feint = 0;
  bool operator==(const UnitRec&) const = default;
};

struct UnitTypeRec {
  std::string Name;
  int32_t MovePower = 0;
  std::array<int32_t, kTerrainCodes> MoveCost{};
  std::array<int32_t, kUnitTypeCount> Attack{};
  std::array<int32_t, kTerrainCodes> TerrainEffect{};
  int32_t Price = 0;
  int32_t MinRange = 0;
  int32_t MaxRange = 0;
  bool operator==(const UnitTypeRec&) const = default;
};

inline constexpr int kImpassable = 100;  // a move cost of 100 can never be paid

// The most money a side can hold; income stops there, so no sum of money ever overflows.
inline constexpr int32_t kMaxFunds = 1'000'000'000;

// Player kinds of each side, as the player lists show them.
enum PlayerKind : int { Person = 0, BaseComputer = 1, Miskel = 2, Dravel = 3, Planner = 4 };
inline constexpr int kPlayerKindCount = 5;

// The position: where the game stands, and everything a save slot, a replay's start, a
// network start and the state hash carry of it. Two games in the same position play on
// alike whoever shows them: the pictures, the switches and the computer players' notes are
// not part of it. CityCells and FactoryCells follow from Terrain; PendingCell counts only
// while a unit is selected (it is where the selected unit's picture stands).
struct Position {
  int32_t CurrentSide = 0;
  int32_t TurnNumber = 1;
  std::array<std::array<UnitRec, 101>, 2> Units{};
  std::array<int32_t, 2> UnitCount{};
  std::array<int32_t, 2> Funds{1000, 1000};
  std::array<int32_t, 3> CityCount{};
  std::array<int32_t, 3> FactoryCount{};
  std::array<std::array<int32_t, kCells>, 3> CityCells{};
  std::array<std::array<int32_t, kCells>, 3> FactoryCells{};
  std::array<int32_t, kCells> Terrain{};
  std::array<int32_t, kCells + 1> Occupant{};
  // Index of the selected unit of the side to move, 0 none; kAttackWaitOffset more once the
  // unit has moved and waits to attack (see AttackWaiting and SelectedIndex).
  int32_t SelectedUnit = 0;
  int32_t PendingCell = 0;
  std::array<std::array<int32_t, 2>, kUnitTypeCount> BattleStats{};  // [type][side]
  // Play has stopped: the game is over, or STOP was pressed (the computer's turn gives up).
  int16_t StopRequested = kFalse;
};

// Which game is played: the map, the campaign battle it may be, and who plays each side.
// Saves and replays keep it beside the position.
struct Match {
  std::string MapFile;
  std::string MapName;
  int32_t CampaignGame = 0;
  int32_t RegionIndex = 0;
  std::array<int32_t, 2> PlayerChoice{};
};

// The campaign as the start-up wizard loads it: the progress and the regions, index 0 (the
// enemy capital) to 10 (the first battle). A seed may be changed for one run from the debug
// menu.
struct CampaignData {
  std::string CampaignProgress = "11111111111";
  std::array<std::string, kRegionCount> RegionNames{};
  std::array<int32_t, kRegionCount> RegionSeeds{};
};

// The board window's own state, which the unit actions and the turn cycle drive: what is on
// display, the controls' states, the board's lock, the timers, and the screens' working
// items. Nothing of it is saved, sent or hashed.
struct BoardState {
  // The selected unit's move area: the points left + 1 on every cell it reaches.
  std::array<int32_t, kCells> MoveArea{};
  int32_t HoverCell = 0;  // the cell under the pointer, or a unit picture as kHoverUnitOffset + id
  int32_t DoneCount = 0;
  int32_t PendingSave = 0;  // slot + 1 of a save postponed to the next turn, 0 if none
  int32_t PendingLoad = 0;
  bool AreaShown = false;               // a move area is on display
  int32_t CursorCell = 0;               // the keyboard cursor's cell
  bool AutosaveFailed = false;          // the last autosave could not be written (told once)
  std::array<int32_t, 2> BattlePair{};  // index of the BLUE and of the RED unit in battle
  int32_t FactoryCell = 0;              // where the production dialog builds
  int32_t Winner = 0;                   // of the finished game
  bool WindowEnabled = false;           // disabled while no game runs
  bool TurnEndVisible = true;           // ターン終了  F5
  bool TurnEndEnabled = true;
  bool BoardLocked = false;
  bool TurnEndTimerArmed = false;
  bool MusicTimerRunning = false;
  // The board window is being closed: 1 from the close box (or the program) on, -1 once the
  // close box has stored the settings, 0 otherwise. A battle or computer turn that finds it
  // set after play was stopped ends the program instead of going on; the music timer then
  // closes the window.
  int32_t Closing = 0;
};

// The person's switches, kept in the settings from one game to the next.
struct Switches {
  bool DisplayOn = true;      // 表示: the window is displayed (not minimised)
  bool BattleDisplay = true;  // 戦闘の表示  F6
  bool SoundOn = true;        // 効果音  F8
  bool BgmChecked = true;     // BGM  F7
  bool ForecastShown = true;  // 戦闘予測
  bool DangerShown = false;   // 敵の攻撃範囲  F9
  // 思考ルーチン (kTrue/kFalse): the computer players show their thinking windows.
  int16_t ThinkingRoutine = kTrue;
  int32_t PlannerThinking = 1;  // 作戦参謀の思考: 0 短い, 1 普通, 2 長い
  // 表示サイズ変更: pixels taken off the 32-pixel tile (negative makes the tiles larger).
  int32_t Tumeru = 0;
  bool DebugVisible = false;  // the hidden debug controls are shown
};

// The tune that plays and the last answer of the music device.
struct MusicState {
  std::string BgmFile;
  std::string BgmState;
  std::string MciErrorText;  // the result of the last tune request, for the log
};

// Where the computer players talk to the action interface: they score cells in CellScore,
// and the interface marks and ranks cells in CellWork. What each player remembers beyond
// that is its own and held by the player.
struct PlayerWork {
  std::array<float, kCells> CellWork{};
  std::array<float, kCells> CellScore{};
};

// Everything the game knows, part by part, one object per game, passed explicitly. Each
// part keeps the game's own names, so s.Terrain and s.DisplayOn read as they always have;
// code that needs one part takes that part (the state hash a Position, a save its Position
// and Match).
struct GameState : Position, Match, BoardState, Switches, MusicState, PlayerWork, CampaignData {
  // The unit table, read from the data folder.
  std::array<UnitTypeRec, kUnitTypeCount> UnitTypes{};

  bool IsComputer(int side) const { return PlayerChoice[side] != Person; }
};

// HoverCell holds a unit picture under the pointer as its id plus this.
inline constexpr int kHoverUnitOffset = 1000;

// SelectedUnit holds the index plus this while the moved unit waits to attack.
inline constexpr int kAttackWaitOffset = 1000;

// The selected unit has moved and waits to attack (or to be confirmed where it stands).
inline bool AttackWaiting(const Position& s) {
  return s.SelectedUnit >= kAttackWaitOffset;
}
// Index of the selected unit, waiting to attack or not; 0 when nothing is selected.
inline int SelectedIndex(const Position& s) {
  return s.SelectedUnit % kAttackWaitOffset;
}

// Unit ids: index + 100 * side; 0 is no unit.
inline int UnitId(int side, int index) {
  return index + 100 * side;
}
inline int SideOfId(int id) {
  return id / 100;
}
inline int IndexOfId(int id) {
  return id % 100;
}

inline int CellColumn(int cell) {
  return cell % kColumns;
}
inline int CellRow(int cell) {
  return cell / kColumns;
}

// Neighbour of a cell in direction 0..5 (clockwise from straight up), or -1 off the board.
int HexStep(int cell, int dir);

// Hex distance between two cells.
int HexDistance(int a, int b);

// The board invariants: every living unit on its cell, at most one unit per cell, the city
// and factory lists matching the terrain, at most 99 units a side, nothing selected between
// turns (checked only when betweenTurns). Returns an empty text when they hold, otherwise
// a description of the first violation.
std::string CheckInvariants(const Position& s, bool betweenTurns = false);

}  // namespace vorq
