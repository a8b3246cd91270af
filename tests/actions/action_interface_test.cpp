/*
 * Tests the actions that a person's press or a computer player takes on the board: clearing and
 * ranking the per-cell work array, picking the best move cell and target, moving, waiting to
 * attack, declining or attacking, and producing units. Each test builds a PlayGame by hand, or the
 * Ai fixture with BLUE's computer to move, and calls one action. It checks the returned code
 * (kDone, kRefused or kAttackWait) and the state left behind, then has CheckInvariants confirm the
 * board is still sound. Where a test inspects the view's log, it sets Recording just before the
 * call, so only that call's lines are kept.
 */
#include "actions/action_interface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actions/play_fixture.h"
#include "actions/turn_cycle.h"
#include "actions/unit_actions.h"

namespace vorq {
namespace {

using testing::PlayGame;

// Moves are offsets of 20 cells, one step each, as the test comments show: kHome + 60 is three
// steps away, and kHome - 20 is cell 85.
constexpr int kHome = 105;
constexpr int kFactory = 50;

// BLUE's computer to move, with a tank on kHome, an empty BLUE factory and a city each.
struct Ai : PlayGame {
  // Add returns ++UnitCount, so BLUE's first unit is index 1, which is why a produced unit later
  // gets index 2.
  int tank = 0;
  Ai() {
    Places({{kFactory, BlueFactory}, {10, BlueCity}, {290, RedCity}, {270, RedFactory}});
    // PlayerChoice is indexed by side, and BLUE is index 0 (the log writes BLUE's units as "side
    // 0"), so BLUE is the computer here and RED a person.
    s.PlayerChoice = {BaseComputer, Person};
    tank = Add(kBlue, kTank, kHome);
  }
};

// ClearWork gives the UnitId of the side to move for the number taken mod 100: with RED to move, 3
// and 203 both give 103. It also resets every cell's work to 300, the value RankCells treats as
// unmarked.
TEST(Work, ClearWorkGivesTheIdOfTheSideToMove) {
  PlayGame g;
  g.s.CurrentSide = kRed;
  g.s.CellWork.fill(7);
  EXPECT_EQ(ClearWork(g.game, 3), 103);
  EXPECT_EQ(ClearWork(g.game, 203), 103);  // taken mod 100
  for (float v : g.s.CellWork) ASSERT_EQ(v, 300);
  EXPECT_BOARD_SOUND(g.s);
}

// RankCells replaces the marked cells (work below 300) by their cell numbers, highest value first,
// and fills the rest with 300. In the first case, 7 (9) comes before 5 and 9 (both 2), and 5
// precedes 9 by cell order. A value of -1 still counts as marked but ranks last.
TEST(Work, RankCellsOrdersHighestFirstKeepingCellOrderOnTies) {
  struct Case {
    std::vector<std::pair<int, float>> marks;
    std::vector<int> want;
  };
  const Case cases[] = {
      {{{5, 2}, {7, 9}, {9, 2}}, {7, 5, 9}},
      {{{1, 4}, {2, 4}, {3, 4}}, {1, 2, 3}},
      {{{0, -1}, {299, 0.5f}, {100, 0.25f}}, {299, 100, 0}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    PlayGame g;
    g.s.CellWork.fill(300);
    for (auto [cell, v] : c.marks) g.s.CellWork[cell] = v;
    RankCells(g.game);
    for (size_t k = 0; k < kCells; ++k) {
      // Past the ranked cells, every entry must be back to the unmarked 300.
      const float want = k < c.want.size() ? static_cast<float>(c.want[k]) : 300.0f;
      ASSERT_EQ(g.s.CellWork[k], want) << "entry " << k;
    }
    EXPECT_BOARD_SOUND(g.s);
  }
}

// BestMoveCell moves only for a strictly higher score. With scores equal, the tank stays even
// though lower cells are reachable. With two reachable cells at 6, it takes the lower-numbered
// one. Once its own cell scores 7, it stays again.
TEST(Queries, BestMoveCellStaysPutOnEqualScores) {
  Ai g;
  g.s.CellScore.fill(5);
  EXPECT_EQ(BestMoveCell(g.game, g.tank), kHome);  // lower cells reachable, yet it stays

  g.s.CellScore[kHome - 20] = 6;
  g.s.CellScore[kHome + 20] = 6;
  g.s.CellScore[kHome + 180] = 50;                      // out of reach
  EXPECT_EQ(BestMoveCell(g.game, g.tank), kHome - 20);  // the lower of two best cells

  g.s.CellScore[kHome] = 7;
  EXPECT_EQ(BestMoveCell(g.game, g.tank), kHome);
  // The query must not leave the tank selected or its move area drawn, since a computer calls it
  // for each unit.
  EXPECT_EQ(g.s.SelectedUnit, 0);
  for (int c = 0; c < kCells; ++c) ASSERT_EQ(g.s.MoveArea[c], 0);
  EXPECT_BOARD_SOUND(g.s);
}

// BestTarget returns the index of the enemy to attack (0 for none). BestTargetFrom returns the
// UnitId seen from a cell for a unit type (-1 for none). Both choose by the score of the enemy's
// cell.
TEST(Queries, BestTargetAndBestTargetFrom) {
  Ai g;
  g.s.CellScore.fill(0);
  EXPECT_EQ(BestTarget(g.game, g.tank), 0);
  EXPECT_EQ(BestTargetFrom(g.game, kHome, kTank), -1);

  // The enemies stand one, two and three steps above the tank, so only the first two are in its
  // range.
  const int near = g.Add(kRed, kInfantry, kHome + 20);
  const int two = g.Add(kRed, kTank, kHome + 40);
  g.Add(kRed, kTank, kHome + 60);  // three steps: out of the tank's range
  g.s.CellScore[kHome + 40] = 3;
  EXPECT_EQ(BestTarget(g.game, g.tank), two);
  EXPECT_EQ(BestTargetFrom(g.game, kHome, kTank), UnitId(kRed, two));
  // Raising the adjacent infantry's cell to 4 makes it outrank the tank at 3.
  g.s.CellScore[kHome + 20] = 4;
  EXPECT_EQ(BestTarget(g.game, g.tank), near);
  // Artillery cannot fire at the adjacent infantry.
  EXPECT_EQ(BestTargetFrom(g.game, kHome, kArtillery), UnitId(kRed, two));
  EXPECT_BOARD_SOUND(g.s);
}

// Each refusal must leave everything as it was: the unit neither moves nor is marked as having
// acted, nothing stays selected and no menu opens.
TEST(Actions, MoveUnitRefusals) {
  {
    Ai g;
    g.s.Units[kBlue][g.tank].Acted = 1;
    // With the log recording, an empty log shows that a refused move draws nothing.
    g.view.Recording = true;
    EXPECT_EQ(MoveUnit(g.game, kHome - 20, g.tank), kRefused);
    EXPECT_EQ(g.s.Units[kBlue][g.tank].Cell, kHome);
    EXPECT_TRUE(g.view.Log.empty());
    EXPECT_BOARD_SOUND(g.s);
  }
  const std::vector<std::function<int(Ai&)>> destinations = {
      [](Ai&) { return 299; },                                           // out of reach
      [](Ai&) { return kNoCell; },                                       // the no-cell
      [](Ai& g) { return g.s.Units[kBlue][g.Add(kBlue, 0, 85)].Cell; },  // an own unit's cell
  };
  for (const auto& destination : destinations) {
    Ai g;
    const int cell = destination(g);
    EXPECT_EQ(MoveUnit(g.game, cell, g.tank), kRefused) << cell;
    EXPECT_EQ(g.s.SelectedUnit, 0);
    EXPECT_TRUE(g.s.TurnEndEnabled);
    EXPECT_EQ(g.s.Units[kBlue][g.tank].Cell, kHome);
    EXPECT_EQ(g.s.Units[kBlue][g.tank].Acted, 0);
    EXPECT_EQ(g.view.Menus, 0);
    EXPECT_BOARD_SOUND(g.s);
  }
  {
    // A destroyed unit's record is still there until the turn ends; it cannot move.
    Ai g;
    g.s.Units[kBlue][g.tank].Strength = 0;
    g.s.Occupant[kHome] = 0;
    EXPECT_EQ(MoveUnit(g.game, kHome - 20, g.tank), kRefused);
    EXPECT_EQ(g.s.Occupant[kHome - 20], 0);
    EXPECT_BOARD_SOUND(g.s);
  }
}

// A move marks the unit as having acted (Acted 1), so the second move of the same unit is refused.
TEST(Actions, MoveAttackAndDecline) {
  Ai g;
  EXPECT_EQ(MoveUnit(g.game, kHome - 20, g.tank), kDone);
  EXPECT_EQ(g.s.Units[kBlue][g.tank].Cell, kHome - 20);
  EXPECT_EQ(g.s.Units[kBlue][g.tank].Acted, 1);
  EXPECT_EQ(MoveUnit(g.game, kHome, g.tank), kRefused);

  const int second = g.Add(kBlue, kTank, kHome + 2);
  EXPECT_EQ(MoveUnit(g.game, kHome + 2, second), kDone);  // staying put is a move
  EXPECT_EQ(g.s.Units[kBlue][second].Acted, 1);

  const int third = g.Add(kBlue, kTank, 200);
  const int enemy = g.Add(kRed, kTank, 260);
  // From 220, the RED tank at 260 is two steps away and within range, so the move ends in the
  // attack wait. SelectedUnit holds the waiting unit plus 1000, and the threatened enemy is marked
  // with Acted 2.
  EXPECT_EQ(MoveUnit(g.game, 220, third), kAttackWait);
  EXPECT_EQ(g.s.SelectedUnit, third + 1000);
  EXPECT_EQ(g.s.Units[kRed][enemy].Acted, 2);
  // The first EndAttackWait declines the wait and returns 0. The second finds nobody waiting and
  // returns 1.
  EXPECT_EQ(EndAttackWait(g.game), 0);
  EXPECT_EQ(g.s.SelectedUnit, 0);
  EXPECT_EQ(g.s.Units[kBlue][third].Cell, 220);
  EXPECT_EQ(EndAttackWait(g.game), 1);
  EXPECT_EQ(CheckInvariants(g.s, true), "");
}

TEST(Actions, MoveUnitStartsNothingOncePlayIsStopped) {
  {
    // Declining the waiting infantry takes RED's last city: the game is over, and the next
    // unit neither moves nor ends the game a second time.
    Ai g;
    const int infantry = g.Add(kBlue, kInfantry, 250);
    g.Add(kRed, kTank, 289);
    // The infantry steps onto RED's city at 290 next to a RED tank, so the city is only taken once
    // the wait ends.
    ASSERT_EQ(MoveUnit(g.game, 290, infantry), kAttackWait);
    g.view.Recording = true;
    // Moving the tank first declines the wait, which takes the city and ends the game, so the
    // tank's own move is refused and the results are logged only once.
    EXPECT_EQ(MoveUnit(g.game, kHome - 20, g.tank), kRefused);
    EXPECT_EQ(g.s.Terrain[290], BlueCity);
    EXPECT_EQ(g.LogWith("results").size(), 1u);
    EXPECT_EQ(g.s.SelectedUnit, 0);
    EXPECT_EQ(g.s.Units[kBlue][g.tank].Cell, kHome);
    EXPECT_EQ(g.s.Units[kBlue][g.tank].Acted, 0);
    EXPECT_BOARD_SOUND(g.s);
  }
  {
    // STOP was pressed: the unit is not left selected.
    Ai g;
    PressStop(g.game);
    EXPECT_EQ(MoveUnit(g.game, 299, g.tank), kRefused);
    EXPECT_EQ(MoveUnit(g.game, kHome - 20, g.tank), kRefused);
    EXPECT_EQ(g.s.SelectedUnit, 0);
    EXPECT_FALSE(g.s.AreaShown);
    EXPECT_EQ(g.s.Units[kBlue][g.tank].Cell, kHome);
    EXPECT_EQ(g.s.Units[kBlue][g.tank].Acted, 0);
    EXPECT_BOARD_SOUND(g.s);
  }
}

// The three debug messages are shown only when DebugVisible is set. The actions behave the same
// either way.
TEST(Actions, AttackUnitAndTheDebugMessages) {
  for (bool debug : {false, true}) {
    Ai g;
    g.s.DebugVisible = debug;
    // With nothing waiting, this is the first debug message and changes nothing.
    AttackUnit(g.game, 1);  // nobody waits
    const int far = g.Add(kRed, kTank, 299);
    const int enemy = g.Add(kRed, kTank, kHome + 40);
    const int third = g.Add(kBlue, kTank, 200);
    ASSERT_EQ(MoveUnit(g.game, kHome + 20, g.tank), kAttackWait);
    // Moving another unit while the tank waits first declines the tank's wait, which gives the
    // second message and leaves the tank done with Acted 1.
    EXPECT_EQ(MoveUnit(g.game, 220, third), kDone);  // declines the waiting tank first
    EXPECT_EQ(g.s.Units[kBlue][g.tank].Acted, 1);

    const int fourth = g.Add(kBlue, kTank, kHome + 80);  // two steps above the enemy
    ASSERT_EQ(MoveUnit(g.game, kHome + 80, fourth), kAttackWait);
    // Both sides gain one point of experience from the attack that does take place.
    AttackUnit(g.game, far);  // not a target: the first target is attacked instead
    EXPECT_EQ(g.s.SelectedUnit, 0);
    EXPECT_EQ(g.s.Units[kRed][enemy].Experience, 1);
    EXPECT_EQ(g.s.Units[kRed][far].Experience, 0);
    EXPECT_EQ(g.s.Units[kBlue][fourth].Experience, 1);
    const std::vector<std::string> messages =
        debug ? std::vector<std::string>{"攻撃待機状態になっていません。",
                                         "攻撃待機中は移動出来ません。",
                                         " 攻撃出来ない敵を攻撃しようとしています。"}
              : std::vector<std::string>{};
    EXPECT_EQ(g.view.Messages, messages);
    EXPECT_EQ(CheckInvariants(g.s, true), "");
  }
}

// Each case breaks one condition of producing: the factory's cell is taken, the side is at 99
// units, funds are one short of infantry's 100, or the factory belongs to the side not moving.
TEST(Actions, ProduceRefusals) {
  const std::vector<std::pair<const char*, std::function<void(Ai&)>>> cases = {
      {"occupied", [](Ai& g) { g.Add(kBlue, kInfantry, kFactory); }},
      {"99 units",
       [](Ai& g) {
         while (g.s.UnitCount[kBlue] < 99) g.Add(kBlue, kInfantry, 110 + g.s.UnitCount[kBlue]);
       }},
      {"no money", [](Ai& g) { g.s.Funds[kBlue] = 99; }},
      {"enemy factory",
       [](Ai& g) {
         g.s.CurrentSide = kRed;
         g.s.PlayerChoice[kRed] = BaseComputer;
       }},
  };
  for (const auto& [name, setUp] : cases) {
    Ai g;
    setUp(g);
    const GameState before = g.s;
    EXPECT_EQ(Produce(g.game, kFactory, kInfantry), kRefused) << name;
    EXPECT_EQ(g.s.UnitCount, before.UnitCount) << name;
    EXPECT_EQ(g.s.Funds, before.Funds) << name;
    EXPECT_EQ(g.s.Occupant, before.Occupant) << name;
    EXPECT_BOARD_SOUND(g.s);
  }
}

TEST(Actions, ProducePlacesAUnitThatHasActed) {
  Ai g;
  // Production costs exactly the type's price, so funds may fall to zero but not below.
  g.s.Funds[kBlue] = 100;  // exactly the price of infantry
  g.view.Recording = true;
  EXPECT_EQ(Produce(g.game, kFactory, kInfantry), kDone);
  EXPECT_EQ(g.s.Funds[kBlue], 0);
  ASSERT_EQ(g.s.UnitCount[kBlue], 2);
  const UnitRec& u = g.s.Units[kBlue][2];
  EXPECT_EQ(u.Cell, kFactory);
  EXPECT_EQ(u.Acted, 1);
  EXPECT_EQ(u.Strength, 10);
  EXPECT_EQ(g.s.Occupant[kFactory], 2);
  EXPECT_TRUE(g.LogWith("production").empty());  // a computer's dialog stays hidden
  EXPECT_EQ(g.view.Log,
            (std::vector<std::string>{"place 2 side 0 type 0 cell 50 strength 10 shown marker",
                                      "done 1 50", "funds 0"}));
  EXPECT_EQ(Produce(g.game, kFactory, kInfantry), kRefused);  // one unit per factory a turn
  EXPECT_EQ(MoveUnit(g.game, kFactory - 20, 2), kRefused);    // and it waits a turn
  EXPECT_EQ(CheckInvariants(g.s, true), "");
}

}  // namespace
}  // namespace vorq
