#include "actions/unit_actions.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "actions/action_interface.h"
#include "actions/play_fixture.h"
#include "actions/turn_cycle.h"
#include "rules/capture.h"

namespace vorq {
namespace {

using testing::PlayGame;

constexpr int kHome = 105;    // column 5, row 5
constexpr int kUp = 125;      // one step up from kHome
constexpr int kFarUp = 165;   // three steps up from kHome, two from kUp
constexpr int kFactory = 50;  // BLUE's factory
constexpr int kCorner = 299;  // far away from everything

int LitTiles(const PlayGame& g) {
  return static_cast<int>(g.LogWith(" lit").size());
}

TEST(FillMoveArea, PlainGivesPointsLeftPlusOne) {
  PlayGame g;
  const int i = g.Add(kBlue, kInfantry, kHome);
  ASSERT_EQ(g.s.UnitTypes[kInfantry].MovePower, 3);
  g.view.Recording = true;
  ShowMoveArea(g.game, kHome, 3, kInfantry);
  EXPECT_EQ(g.s.MoveArea[kHome], 4);
  for (int dir = 0; dir < 6; ++dir) EXPECT_EQ(g.s.MoveArea[HexStep(kHome, dir)], 3);
  int reachable = 0;
  for (int c = 0; c < kCells; ++c) {
    const int d = HexDistance(kHome, c);
    ASSERT_EQ(g.s.MoveArea[c], d <= 3 ? 4 - d : 0) << c;
    if (d <= 3) ++reachable;
  }
  EXPECT_EQ(reachable, 37);
  EXPECT_EQ(LitTiles(g), 36);  // every reachable cell but the unit's own
  EXPECT_EQ(g.s.Units[kBlue][i].Cell, kHome);
  EXPECT_BOARD_SOUND(g.s);
}

// The fill on an area of its own lists the empty cells it reaches, once each, and leaves the
// area on display and the tiles alone; the action interface marks the same cells in CellWork.
TEST(FillMoveArea, AnAreaOfItsOwnListsTheEmptyCellsAndLeavesTheShownAreaAndTilesAlone) {
  PlayGame g;
  g.Add(kBlue, kInfantry, kHome);
  g.s.MoveArea[kCorner] = 9;  // an area on display
  g.s.CellWork.fill(300);
  g.view.Recording = true;
  std::array<int32_t, kCells> area{};
  const ReachedCells reached = FillMoveArea(g.s, area, kHome, 3, kInfantry);
  EXPECT_EQ(area[kHome], 4);
  ASSERT_EQ(reached.Count, 36);  // the unit's own cell is occupied
  std::array<int, kCells> listed{};
  for (int k = 0; k < reached.Count; ++k) {
    const int c = reached.Cells[static_cast<size_t>(k)];
    EXPECT_TRUE(HexDistance(kHome, c) >= 1 && HexDistance(kHome, c) <= 3) << c;
    EXPECT_EQ(++listed[static_cast<size_t>(c)], 1) << c;
  }
  EXPECT_EQ(listed[kFarUp - 20], 1);
  MarkMoveArea(g.game, kHome, kInfantry);
  EXPECT_EQ(g.s.MoveArea[kCorner], 9);
  EXPECT_EQ(g.s.MoveArea[kHome], 0);
  for (int c = 0; c < kCells; ++c) EXPECT_EQ(g.s.CellWork[c], listed[c] == 1 ? 1 : 300) << c;
  EXPECT_TRUE(g.view.Log.empty());
  EXPECT_BOARD_SOUND(g.s);
}

// A corridor of plain along row 5 in a sea; a tank (5 points) starts on its first cell.
struct Corridor : PlayGame {
  int tank = 0;
  Corridor() {
    s.Terrain.fill(Sea);
    for (int c = 100; c < 120; ++c) s.Terrain[c] = Plain;
    tank = Add(kBlue, kTank, 100);
  }
};

TEST(FillMoveArea, EnemyBlocksOwnUnitPassesButIsNoDestination) {
  {
    Corridor g;
    g.Add(kBlue, kInfantry, 101);
    g.view.Recording = true;
    UnitPressed(g.game, UnitId(kBlue, g.tank), Button::Left);
    EXPECT_EQ(g.s.MoveArea[101], 5);
    EXPECT_EQ(g.s.MoveArea[105], 1);
    EXPECT_EQ(g.s.MoveArea[106], 0);
    EXPECT_TRUE(g.LogWith("tile 101 0 lit").empty());
    EXPECT_FALSE(g.LogWith("tile 102 0 lit").empty());
    CellPressed(g.game, 101, Button::Left, Presser::Person);  // lands on the own unit's picture
    EXPECT_EQ(g.s.PendingCell, 100);
    CellPressed(g.game, 105, Button::Left, Presser::Person);
    EXPECT_EQ(g.s.PendingCell, 105);
    EXPECT_BOARD_SOUND(g.s);
  }
  {
    Corridor g;
    g.Add(kRed, kInfantry, 103);
    UnitPressed(g.game, UnitId(kBlue, g.tank), Button::Left);
    EXPECT_EQ(g.s.MoveArea[102], 4);
    EXPECT_EQ(g.s.MoveArea[103], 0);
    EXPECT_EQ(g.s.MoveArea[104], 0);
    CellPressed(g.game, 103, Button::Left, Presser::Person);  // the enemy's picture: a beep
    EXPECT_EQ(g.view.Beeps, 1);
    EXPECT_EQ(g.s.PendingCell, 100);
    EXPECT_BOARD_SOUND(g.s);
  }
}

TEST(MarkTargets, RangeTwoToThree) {
  PlayGame g;
  g.s.UnitTypes[kArtillery].MinRange = 2;
  g.s.UnitTypes[kArtillery].MaxRange = 3;
  g.Add(kBlue, kArtillery, kHome);
  const int adjacent = g.Add(kRed, kTank, kUp);
  EXPECT_EQ(MarkTargets(g.game, kHome, MarkMode::Show, 2, 3), 0);
  EXPECT_EQ(g.s.Units[kRed][adjacent].Acted, 0);

  const int two = g.Add(kRed, kTank, kHome + 40);  // 145: two steps up
  const int four = g.Add(kRed, kTank, kHome + 80);
  g.view.Recording = true;
  EXPECT_EQ(MarkTargets(g.game, kHome, MarkMode::Show, 2, 3), 1);
  EXPECT_EQ(g.s.Units[kRed][two].Acted, 2);
  EXPECT_EQ(g.s.Units[kRed][adjacent].Acted, 0);
  EXPECT_EQ(g.s.Units[kRed][four].Acted, 0);
  EXPECT_FALSE(g.LogWith("tile 145 0 lit").empty());
  EXPECT_EQ(g.view.Log.back(), "tile 105 0 lit");

  EXPECT_EQ(MarkTargets(g.game, kHome, MarkMode::Clear, 2, 3), 1);
  EXPECT_EQ(g.s.Units[kRed][two].Acted, 0);
  EXPECT_EQ(g.view.Log.back(), "tile 105 0");

  g.s.CellWork.fill(300);
  EXPECT_EQ(MarkTargets(g.game, kHome, MarkMode::Work, 2, 3), 1);
  EXPECT_EQ(g.s.CellWork[145], 1);
  EXPECT_EQ(g.s.CellWork[kUp], 300);
  EXPECT_BOARD_SOUND(g.s);
}

// The two passes reach every cell of every ring on this board: for each cell as centre and
// each range up to 4, the query marks exactly the enemy-held cells at those distances. (A
// ring cell whose both step paths leave the board would be missed; the board's shape has
// none within these ranges.)
TEST(MarkTargets, RingWalkCoversEveryRingOnTheBoard) {
  PlayGame g;
  g.Add(kRed, kTank, kCorner);  // the unit every marked cell pretends to hold
  for (int range = 1; range <= 4; ++range) {
    for (int centre = 0; centre < kCells; ++centre) {
      auto saved = g.s.Occupant;
      for (int c = 0; c < kCells; ++c) g.s.Occupant[c] = c == centre ? 0 : UnitId(kRed, 1);
      g.s.CellWork.fill(300);
      MarkTargets(g.game, centre, MarkMode::Work, range, range);
      g.s.Occupant = saved;
      for (int c = 0; c < kCells; ++c) {
        const bool ring = HexDistance(centre, c) == range;
        ASSERT_EQ(g.s.CellWork[c] == 1, ring) << "centre " << centre << " cell " << c;
      }
    }
  }
  EXPECT_BOARD_SOUND(g.s);
}

// BLUE to move: tank 1 on kHome, tank 2 on kHome + 2 (acted), RED tank on kFarUp, an
// empty BLUE factory.
struct Board : PlayGame {
  int tank = 0, done = 0, enemy = 0;
  Board() {
    Places({{kFactory, BlueFactory}, {10, BlueCity}, {290, RedCity}});
    tank = Add(kBlue, kTank, kHome);
    done = Add(kBlue, kTank, kHome + 2);
    s.Units[kBlue][done].Acted = 1;
    enemy = Add(kRed, kTank, kFarUp);
  }
  void Press(int side, int index, Button b) { UnitPressed(game, UnitId(side, index), b); }
};

TEST(Presses, IdleTable) {
  {
    Board g;
    g.Press(kBlue, g.tank, Button::Left);
    EXPECT_EQ(g.s.SelectedUnit, g.tank);
    EXPECT_EQ(g.s.PendingCell, kHome);
    EXPECT_TRUE(g.s.AreaShown);
    EXPECT_FALSE(g.view.TurnEndEnabled);
    EXPECT_BOARD_SOUND(g.s);
  }
  {
    Board g;
    g.view.Recording = true;
    g.Press(kBlue, g.done, Button::Left);  // has acted: nothing
    EXPECT_EQ(g.s.SelectedUnit, 0);
    g.Press(kBlue, g.tank, Button::Right);
    g.Press(kRed, g.enemy, Button::Right);
    EXPECT_EQ(g.LogWith("unit data"),
              (std::vector<std::string>{"unit data 1 10 0 0", "unit data 1 10 1 0"}));
    g.Press(kRed, g.enemy, Button::Left);
    EXPECT_EQ(g.view.Beeps, 1);
    CellPressed(g.game, kCorner, Button::Left, Presser::Person);  // a plain cell: nothing
    EXPECT_EQ(g.view.Beeps, 1);
    EXPECT_TRUE(g.LogWith("production").empty());
    CellPressed(g.game, kCorner, Button::Right, Presser::Computer);  // no menu for a computer
    EXPECT_EQ(g.view.Menus, 0);
    CellPressed(g.game, kCorner, Button::Right, Presser::Person);
    EXPECT_EQ(g.view.Menus, 1);
    CellPressed(g.game, kFactory, Button::Left, Presser::Person);
    EXPECT_EQ(g.s.PendingCell, kFactory);
    EXPECT_EQ(g.view.LastProduction.Cell, kFactory);
    EXPECT_EQ(g.s.SelectedUnit, 0);
    EXPECT_BOARD_SOUND(g.s);
  }
}

TEST(Presses, SelectedTable) {
  Board g;
  g.Press(kBlue, g.tank, Button::Left);
  g.view.Recording = true;
  CellPressed(g.game, kCorner, Button::Left, Presser::Person);  // outside the area
  EXPECT_EQ(g.view.Beeps, 1);
  g.Press(kRed, g.enemy, Button::Left);
  EXPECT_EQ(g.view.Beeps, 2);
  g.Press(kBlue, g.done, Button::Left);  // another own unit: nothing
  EXPECT_EQ(g.s.SelectedUnit, g.tank);
  g.Press(kBlue, g.done, Button::Right);
  EXPECT_EQ(g.LogWith("unit data").size(), 1u);

  CellPressed(g.game, kHome - 20, Button::Left, Presser::Person);
  EXPECT_EQ(g.s.PendingCell, kHome - 20);
  EXPECT_EQ(g.view.Log.back(), "move-picture 1 85");
  EXPECT_EQ(g.s.Units[kBlue][g.tank].Cell, kHome);  // only the picture moved

  CellPressed(g.game, kHome - 20, Button::Right, Presser::Person);  // cancel
  EXPECT_EQ(g.s.SelectedUnit, 0);
  EXPECT_EQ(g.view.Log.back(), "move-picture 1 105");
  EXPECT_TRUE(g.view.TurnEndEnabled);
  EXPECT_FALSE(g.s.AreaShown);
  for (int c = 0; c < kCells; ++c) ASSERT_EQ(g.s.MoveArea[c], 0);

  // Confirm without a target: the move is committed and the action finished.
  g.Press(kBlue, g.tank, Button::Left);
  CellPressed(g.game, kHome - 20, Button::Left, Presser::Person);
  g.Press(kBlue, g.tank, Button::Left);
  EXPECT_EQ(g.s.SelectedUnit, 0);
  EXPECT_EQ(g.s.Units[kBlue][g.tank].Cell, kHome - 20);
  EXPECT_EQ(g.s.Units[kBlue][g.tank].Acted, 1);
  EXPECT_EQ(g.s.Occupant[kHome], 0);
  EXPECT_EQ(g.s.Occupant[kHome - 20], UnitId(kBlue, g.tank));
  EXPECT_EQ(g.s.DoneCount, 1);
  EXPECT_EQ(g.view.Log.back(), "stars 3");
  EXPECT_TRUE(g.view.TurnEndEnabled);
  EXPECT_BOARD_SOUND(g.s);
}

// The tank moves up one step, which puts the RED tank two steps away: in range.
void IntoAttackWait(Board& g) {
  g.Press(kBlue, g.tank, Button::Left);
  CellPressed(g.game, kUp, Button::Left, Presser::Person);
  g.Press(kBlue, g.tank, Button::Left);
}

TEST(Presses, AttackWaitTable) {
  {
    Board g;
    const int far = g.Add(kRed, kTank, kCorner);
    IntoAttackWait(g);
    ASSERT_EQ(g.s.SelectedUnit, g.tank + 1000);
    EXPECT_EQ(g.s.Units[kRed][g.enemy].Acted, 2);
    EXPECT_FALSE(g.view.TurnEndEnabled);
    g.Press(kRed, far, Button::Left);  // not a target: nothing
    EXPECT_EQ(g.s.SelectedUnit, g.tank + 1000);
    g.Press(kBlue, g.done, Button::Left);  // any own unit declines
    EXPECT_EQ(g.s.SelectedUnit, 0);
    EXPECT_EQ(g.s.Units[kBlue][g.tank].Cell, kUp);
    EXPECT_EQ(g.s.Units[kBlue][g.tank].Acted, 1);
    EXPECT_EQ(g.s.Units[kRed][g.enemy].Acted, 0);
    EXPECT_EQ(g.s.Units[kRed][g.enemy].Strength, 10);
    EXPECT_BOARD_SOUND(g.s);
  }
  {
    // Declining by a press on an empty own factory commits the move, then opens production.
    Board g;
    IntoAttackWait(g);
    CellPressed(g.game, kFactory, Button::Left, Presser::Person);
    EXPECT_EQ(g.s.SelectedUnit, 0);
    EXPECT_EQ(g.s.Units[kBlue][g.tank].Cell, kUp);
    EXPECT_EQ(g.s.Units[kBlue][g.tank].Acted, 1);
    EXPECT_EQ(g.s.PendingCell, kFactory);
    EXPECT_EQ(g.view.LastProduction.Cell, kFactory);
    EXPECT_BOARD_SOUND(g.s);
  }
  {
    // A right press undoes the move and shows the full move area again.
    Board g;
    IntoAttackWait(g);
    g.view.Recording = true;
    CellPressed(g.game, kCorner, Button::Right, Presser::Person);
    EXPECT_EQ(g.s.SelectedUnit, g.tank);
    EXPECT_EQ(g.s.PendingCell, kHome);
    EXPECT_EQ(g.s.Units[kBlue][g.tank].Cell, kHome);
    EXPECT_EQ(g.s.Occupant[kUp], 0);
    EXPECT_EQ(g.s.Units[kRed][g.enemy].Acted, 0);
    EXPECT_EQ(g.s.MoveArea[kHome], g.s.UnitTypes[kTank].MovePower + 1);
    EXPECT_EQ(g.view.Log.front(), "move-picture 1 105");
    EXPECT_EQ(g.s.Units[kBlue][g.tank].Acted, 0);
    EXPECT_BOARD_SOUND(g.s);
  }
}

// The production dialog is not modal and may stand open while the board moves on.
TEST(Presses, AStillOpenProductionDialogNeverBuildsOnAStaleFactory) {
  {
    // Selecting a unit puts the dialog away; moved onto the factory, the unit keeps it.
    Board g;
    const int near = g.Add(kBlue, kTank, kFactory + 20);
    CellPressed(g.game, kFactory, Button::Left, Presser::Person);
    ASSERT_TRUE(g.view.ProductionOpen);
    g.Press(kBlue, near, Button::Left);
    EXPECT_FALSE(g.view.ProductionOpen);
    CellPressed(g.game, kFactory, Button::Left, Presser::Person);
    g.Press(kBlue, near, Button::Left);
    ASSERT_EQ(g.s.Occupant[kFactory], UnitId(kBlue, near));
    const GameState before = g.s;
    EXPECT_FALSE(ProduceUnit(g.game, kInfantry));  // 生産 of the dialog left on screen
    EXPECT_EQ(g.s.UnitCount, before.UnitCount);
    EXPECT_EQ(g.s.Funds, before.Funds);
    EXPECT_EQ(g.s.Occupant[kFactory], UnitId(kBlue, near));
    EXPECT_BOARD_SOUND(g.s);
  }
  {
    // F5 with the dialog open: RED neither builds on BLUE's factory nor pays for it.
    Board g;
    CellPressed(g.game, kFactory, Button::Left, Presser::Person);
    ASSERT_TRUE(g.view.ProductionOpen);
    ASSERT_TRUE(TurnEndCommand(g.game));
    EXPECT_FALSE(g.view.ProductionOpen);
    ASSERT_EQ(g.s.CurrentSide, kRed);
    const GameState before = g.s;
    EXPECT_FALSE(ProduceUnit(g.game, kTank));
    EXPECT_EQ(g.s.UnitCount, before.UnitCount);
    EXPECT_EQ(g.s.Funds, before.Funds);
    EXPECT_EQ(g.s.Occupant[kFactory], 0);
    EXPECT_BOARD_SOUND(g.s);
  }
}

TEST(Presses, AttackDestroysTheDefenderInOrder) {
  Board g;
  // A certain kill of an infantry unit, which cannot answer from two steps away.
  g.s.Units[kRed][g.enemy].Type = kInfantry;
  g.s.UnitTypes[kTank].Attack[kInfantry] = 1000;
  const int redId = UnitId(kRed, g.enemy);
  IntoAttackWait(g);
  g.view.Recording = true;
  g.Press(kRed, g.enemy, Button::Left);
  const UnitRec& a = g.s.Units[kBlue][g.tank];
  const UnitRec& d = g.s.Units[kRed][g.enemy];
  EXPECT_EQ(d.Strength, 0);
  EXPECT_EQ(a.Strength, 10);
  EXPECT_EQ(a.Experience, 1);
  EXPECT_EQ(d.Experience, 1);
  EXPECT_EQ(a.Cell, kUp);
  EXPECT_EQ(a.Acted, 1);
  EXPECT_EQ(g.s.Occupant[kFarUp], 0);
  EXPECT_EQ(g.s.BattleStats[kInfantry][kRed], 10);
  EXPECT_EQ(g.view.BattleWaits, 1);  // a person closes the battle screen
  EXPECT_EQ(g.s.SelectedUnit, 0);

  int at = g.Find("battle open");
  ASSERT_GE(at, 0);
  const std::string red = std::to_string(redId);
  const std::vector<std::string> steps = {"pause 500",
                                          "kapon.wav",
                                          "marker " + red + " 0 hidden",
                                          "explosion " + red + " 0",
                                          "pause 100",
                                          "explosion " + red + " 1",
                                          "explosion " + red + " 2",
                                          "explosion " + red + " 3",
                                          "hide " + red,
                                          "done 1 125"};
  for (const std::string& step : steps) {
    const int next = g.Find(step, at + 1);
    ASSERT_GT(next, at) << step;
    at = next;
  }
  EXPECT_BOARD_SOUND(g.s);
}

TEST(Presses, AttackerDestroyedLeavesNothingSelected) {
  Board g;
  g.s.UnitTypes[kTank].Attack[kTank] = 1000;
  g.Press(kBlue, g.tank, Button::Left);
  CellPressed(g.game, kFarUp - 20, Button::Left, Presser::Person);  // next to the enemy: it answers
  g.Press(kBlue, g.tank, Button::Left);
  ASSERT_EQ(g.s.SelectedUnit, g.tank + 1000);
  g.s.BattleDisplay = false;
  g.view.Recording = true;
  g.Press(kRed, g.enemy, Button::Left);
  EXPECT_EQ(g.s.Units[kBlue][g.tank].Strength, 0);
  EXPECT_EQ(g.s.Units[kRed][g.enemy].Strength, 0);
  EXPECT_EQ(g.s.SelectedUnit, 0);
  EXPECT_TRUE(g.view.TurnEndEnabled);
  EXPECT_EQ(g.s.DoneCount, 0);  // no action finished
  EXPECT_EQ(g.view.BattleWaits, 0);
  EXPECT_TRUE(g.LogWith("pause 200").empty());  // no battle display, no waiting
  EXPECT_TRUE(g.LogWith("pause 500").empty());
  EXPECT_EQ(g.LogWith("kapon.wav").size(), 2u);
  EXPECT_EQ(g.s.Occupant[kFarUp - 20], 0);
  EXPECT_EQ(g.s.Occupant[kHome], 0);
  EXPECT_BOARD_SOUND(g.s);
  EndTurn(g.game);
  EXPECT_EQ(g.s.UnitCount, (std::array<int32_t, 2>{1, 0}));
  EXPECT_EQ(CheckInvariants(g.s, true), "");
}

TEST(Presses, StoppedBeforeTheBattleLeavesAConsistentBoard) {
  Board g;
  IntoAttackWait(g);
  g.s.StopRequested = kTrue;
  g.Press(kRed, g.enemy, Button::Left);
  EXPECT_EQ(g.s.Units[kRed][g.enemy].Strength, 10);
  EXPECT_EQ(g.s.Units[kRed][g.enemy].Acted, 0);
  EXPECT_EQ(g.s.Units[kBlue][g.tank].Acted, 1);
  EXPECT_EQ(g.s.SelectedUnit, 0);
  EXPECT_EQ(CheckInvariants(g.s, true), "");
}

TEST(Presses, GuardIgnoresStoppedPlayAndThePersonDuringAComputerTurn) {
  Board g;
  g.view.Recording = true;
  g.s.StopRequested = kTrue;
  CellPressed(g.game, kFactory, Button::Left, Presser::Person);
  EXPECT_TRUE(g.LogWith("production").empty());
  EXPECT_EQ(g.s.PendingCell, 0);

  g.s.StopRequested = kFalse;
  g.s.PlayerChoice[kBlue] = BaseComputer;
  CellPressed(g.game, kFactory, Button::Left, Presser::Person);
  EXPECT_EQ(g.s.PendingCell, 0);
  CellPressed(g.game, kFactory, Button::Left, Presser::Computer);  // the computer's own press
  EXPECT_EQ(g.s.PendingCell, kFactory);

  // A locked board refuses the person's presses on unit pictures, not the computer's.
  LockBoard(g.game);
  g.Press(kBlue, g.tank, Button::Left);
  g.Press(kRed, g.enemy, Button::Right);
  EXPECT_EQ(g.s.SelectedUnit, 0);
  EXPECT_TRUE(g.LogWith("unit data").empty());
  UnitPressed(g.game, UnitId(kBlue, g.tank), Button::Left, Presser::Computer);
  EXPECT_EQ(g.s.SelectedUnit, g.tank);
  EXPECT_BOARD_SOUND(g.s);
}

TEST(Presses, CapturingTheLastCityShowsCaptureSoundThenResults) {
  PlayGame g;
  g.Places({{10, BlueCity}, {kUp, RedCity}, {kCorner, RedFactory}});
  const int inf = g.Add(kBlue, kInfantry, kHome);
  g.Add(kRed, kTank, 200);
  g.view.Recording = true;
  UnitPressed(g.game, UnitId(kBlue, inf), Button::Left);
  CellPressed(g.game, kUp, Button::Left, Presser::Person);
  UnitPressed(g.game, UnitId(kBlue, inf), Button::Left);
  const int capture = g.Find("capture 7 0 person");
  const int sound = g.Find("ocu.wav");
  const int results = g.Find("results 0");
  ASSERT_GE(capture, 0);
  EXPECT_GT(sound, capture);
  EXPECT_GT(results, sound);
  EXPECT_EQ(g.s.Terrain[kUp], BlueCity);
  EXPECT_EQ(g.s.CityCount, (std::array<int32_t, 3>{2, 0, 0}));
  EXPECT_EQ(g.s.CityCells[kBlue][1], kUp);
  EXPECT_EQ(g.s.StopRequested, kTrue);
  EXPECT_TRUE(g.s.BoardLocked);
  EXPECT_EQ(g.s.BgmFile, "data\\clear.mid");
  EXPECT_EQ(g.view.Stars.size(), 3u);
  // Presses on cells are ignored now.
  CellPressed(g.game, 10, Button::Right, Presser::Person);
  EXPECT_EQ(g.view.Menus, 0);
  EXPECT_BOARD_SOUND(g.s);
}

TEST(Keyboard, CursorWrapsAroundTheBoard) {
  struct Case {
    int from;
    CursorKey key;
    int to;
  };
  const Case cases[] = {
      {0, CursorKey::Right, 299}, {0, CursorKey::Down, 280}, {299, CursorKey::Left, 0},
      {299, CursorKey::Up, 19},   {150, CursorKey::Up, 170}, {150, CursorKey::Other, 150},
  };
  for (const Case& c : cases) {
    PlayGame g;
    g.s.CursorCell = c.from;
    CursorKeyPressed(g.game, c.key);
    EXPECT_EQ(g.s.CursorCell, c.to) << c.from;
    EXPECT_EQ(g.view.Cursor, c.to);
    EXPECT_EQ(g.view.Revealed, c.to);
    EXPECT_BOARD_SOUND(g.s);
  }
}

TEST(Keyboard, SpaceAndEnterPressWhatIsUnderTheCursor) {
  Board g;
  g.s.CursorCell = kHome;
  CursorKeyPressed(g.game, CursorKey::Enter);  // a unit: right press, its data
  EXPECT_EQ(g.s.SelectedUnit, 0);
  CursorKeyPressed(g.game, CursorKey::Space);  // left press: select
  EXPECT_EQ(g.s.SelectedUnit, g.tank);
  CursorKeyPressed(g.game, CursorKey::Down);  // 85, empty: Space moves the picture there
  CursorKeyPressed(g.game, CursorKey::Space);
  EXPECT_EQ(g.s.PendingCell, 85);
  CursorKeyPressed(g.game, CursorKey::Space);  // the selected unit's picture: confirm
  EXPECT_EQ(g.s.SelectedUnit, 0);
  EXPECT_EQ(g.s.Units[kBlue][g.tank].Cell, 85);

  CursorKeyPressed(g.game, CursorKey::Enter);  // a unit: its data, not the menu
  CursorKeyPressed(g.game, CursorKey::Right);  // 84, empty and nothing selected
  CursorKeyPressed(g.game, CursorKey::Enter);
  EXPECT_EQ(g.view.Menus, 0);  // Enter presses a cell only while a unit is selected

  // The computer's side: the cursor hides and the keys press nothing.
  g.s.PlayerChoice[kBlue] = BaseComputer;
  g.s.CursorCell = kFactory + 1;
  CursorKeyPressed(g.game, CursorKey::Right);
  CursorKeyPressed(g.game, CursorKey::Space);
  EXPECT_EQ(g.view.Cursor, -1);
  EXPECT_EQ(g.s.PendingCell, 85);

  // A disabled window goes behind the others.
  g.s.WindowEnabled = false;
  g.s.CursorCell = 3;
  CursorKeyPressed(g.game, CursorKey::Up);
  EXPECT_EQ(g.s.CursorCell, 3);
  EXPECT_BOARD_SOUND(g.s);
}

}  // namespace
}  // namespace vorq
