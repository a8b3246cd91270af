// A whole game between two persons, played headless through presses alone: production,
// capture of a neutral city, a battle, income, resupply, and the capture of RED's only city
// that ends it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actions/play_fixture.h"
#include "actions/turn_cycle.h"
#include "actions/unit_actions.h"
#include "core/board_setup.h"
#include "rules/capture.h"

namespace vorq {
namespace {

using testing::PlayGame;

// The board: BLUE city 45 and factory 65, a neutral city 125, RED city 185 and factory 285.
constexpr int kBlueCityCell = 45;
constexpr int kBlueFactoryCell = 65;
constexpr int kNeutralCityCell = 125;
constexpr int kRedCityCell = 185;
constexpr int kRedFactoryCell = 285;
// Starting units: BLUE infantry on 105, BLUE tank on 86, RED infantry on 186.
constexpr int kInfantryStart = 105;
constexpr int kTankStart = 86;
constexpr int kRedStart = 186;

int Placement(int side, int type) {
  return 1 + type + 100 * side;
}

struct TwoPersons : PlayGame {
  int actions = 0;

  TwoPersons() {
    ResetGame(game);
    s.Terrain.fill(Plain);
    s.Terrain[kBlueCityCell] = BlueCity;
    s.Terrain[kBlueFactoryCell] = BlueFactory;
    s.Terrain[kNeutralCityCell] = NeutralCity;
    s.Terrain[kRedCityCell] = RedCity;
    s.Terrain[kRedFactoryCell] = RedFactory;
    s.Occupant[kInfantryStart] = Placement(kBlue, kInfantry);
    s.Occupant[kTankStart] = Placement(kBlue, kTank);
    s.Occupant[kRedStart] = Placement(kRed, kInfantry);
    SetUpBoard(game, "試験場");
    // The start-up wizard enables the window and hands the turn to BLUE's person.
    s.WindowEnabled = true;
    HandOverTurn(game);
    game.AfterAction = [this](Game& g) {
      ++actions;
      EXPECT_EQ(CheckInvariants(g.S), "") << "after action " << actions;
    };
  }

  void Left(int id) { UnitPressed(game, id, Button::Left); }
  void Cell(int cell) { CellPressed(game, cell, Button::Left, Presser::Person); }
  // Selects a unit, moves its picture and confirms: the person's three presses.
  void Move(int id, int cell) {
    Left(id);
    ASSERT_EQ(s.SelectedUnit, IndexOfId(id)) << "unit " << id << " not selected";
    Cell(cell);
    ASSERT_EQ(s.PendingCell, cell) << "unit " << id << " cannot reach " << cell;
    Left(id);
  }
  void F5() {
    ASSERT_TRUE(TurnEndCommand(game));
    EXPECT_EQ(CheckInvariants(s, true), "");
  }
  int LossTotal(int side) const {
    int total = 0;
    for (const auto& row : s.BattleStats) total += row[side];
    return total;
  }
};

TEST(ScriptedGame, TwoPersonsPlayFromTheFirstTurnToVictory) {
  TwoPersons g;
  GameState& s = g.s;
  ASSERT_EQ(s.UnitCount, (std::array<int32_t, 2>{2, 1}));
  const int infantry = UnitId(kBlue, 1), tank = UnitId(kBlue, 2), red = UnitId(kRed, 1);
  ASSERT_EQ(s.Occupant[kInfantryStart], infantry);
  ASSERT_EQ(s.Occupant[kTankStart], tank);
  EXPECT_EQ(s.TurnNumber, 1);

  // --- BLUE, turn 1: build infantry, take the neutral city. ---
  g.Cell(kBlueFactoryCell);
  EXPECT_EQ(g.view.LastProduction.Cell, kBlueFactoryCell);
  ASSERT_TRUE(ProduceUnit(g.game, kInfantry));  // the dialog's 生産 of row 0
  EXPECT_EQ(s.Funds[kBlue], 900);
  const int recruit = UnitId(kBlue, 3);
  EXPECT_EQ(s.Occupant[kBlueFactoryCell], recruit);
  g.Left(recruit);  // a new unit has acted
  EXPECT_EQ(s.SelectedUnit, 0);

  g.Move(infantry, kNeutralCityCell);
  EXPECT_EQ(s.Terrain[kNeutralCityCell], BlueCity);
  EXPECT_EQ(s.CityCount, (std::array<int32_t, 3>{2, 1, 0}));
  g.F5();

  // --- RED, turn 1: income for a city and a factory, a tank built, the infantry attacks. ---
  EXPECT_EQ(s.CurrentSide, kRed);
  EXPECT_EQ(s.Funds[kRed], 1200);
  EXPECT_EQ(s.TurnNumber, 1);
  g.Cell(kRedFactoryCell);
  ASSERT_TRUE(ProduceUnit(g.game, kTank));
  EXPECT_EQ(s.Funds[kRed], 800);

  g.Move(red, 146);  // next to the BLUE infantry in its new city
  ASSERT_EQ(s.SelectedUnit, 1 + 1000) << "no target in range";
  EXPECT_EQ(s.Units[kBlue][1].Acted, 1);  // the distance
  g.Left(infantry);
  // Infantry against infantry in a city: at least one point lost on each side, nobody
  // destroyed.
  const int blueLeft = s.Units[kBlue][1].Strength;
  const int redLeft = s.Units[kRed][1].Strength;
  EXPECT_GE(blueLeft, 5);
  EXPECT_LE(blueLeft, 9);
  EXPECT_GE(redLeft, 2);
  EXPECT_LE(redLeft, 7);
  EXPECT_EQ(s.BattleStats[kInfantry][kBlue], 10 - blueLeft);
  EXPECT_EQ(s.BattleStats[kInfantry][kRed], 10 - redLeft);
  EXPECT_EQ(s.Units[kBlue][1].Experience, 1);
  EXPECT_EQ(s.Units[kRed][1].Experience, 1);
  g.F5();

  // --- BLUE, turn 2: income for three places, the infantry resupplied in its city. ---
  EXPECT_EQ(s.TurnNumber, 2);
  const int points = std::min(2, 10 - blueLeft);
  EXPECT_EQ(s.Units[kBlue][1].Strength, blueLeft + points);
  EXPECT_EQ(s.Funds[kBlue], 900 + 300 - 10 * points);
  const int fundsAfterResupply = s.Funds[kBlue];

  g.Move(tank, 106);  // two steps below the RED infantry: it cannot answer
  ASSERT_EQ(s.SelectedUnit, 2 + 1000);
  g.Left(red);
  EXPECT_EQ(s.Units[kBlue][2].Strength, 10);
  EXPECT_LT(s.Units[kRed][1].Strength, redLeft);
  const bool redSurvived = s.Units[kRed][1].Strength > 0;
  EXPECT_EQ(s.Occupant[146] != 0, redSurvived);

  g.Move(infantry, 165);
  EXPECT_EQ(s.SelectedUnit, 0);
  g.Move(recruit, 66);
  g.F5();

  // --- RED, turn 2: nothing to do but end the turn. ---
  EXPECT_EQ(s.Funds[kRed], 1000);
  EXPECT_EQ(s.UnitCount[kRed], redSurvived ? 2 : 1);  // the fallen are gone
  g.F5();

  // --- BLUE, turn 3: the infantry takes RED's only city. ---
  EXPECT_EQ(s.TurnNumber, 3);
  EXPECT_EQ(s.Funds[kBlue], fundsAfterResupply + 300);
  g.view.Recording = true;
  g.Move(infantry, kRedCityCell);
  EXPECT_EQ(s.Terrain[kRedCityCell], BlueCity);
  EXPECT_EQ(s.CityCount, (std::array<int32_t, 3>{3, 0, 0}));
  const int capture = g.Find("capture 7 0 person");
  ASSERT_GE(capture, 0);
  EXPECT_GT(g.Find("ocu.wav"), capture);
  EXPECT_GT(g.Find("results 0"), g.Find("ocu.wav"));

  // The end: the board is locked, play is stopped, no further turn starts.
  EXPECT_EQ(s.StopRequested, kTrue);
  EXPECT_TRUE(s.BoardLocked);
  EXPECT_FALSE(s.TurnEndTimerArmed);
  EXPECT_EQ(s.BgmFile, "data\\clear.mid");
  EXPECT_FALSE(TurnEndCommand(g.game));
  EXPECT_EQ(s.CurrentSide, kBlue);

  // The results: BLUE won; the left column shows RED's losses, the right BLUE's.
  ASSERT_TRUE(g.view.ResultsShown);
  const ResultsData& r = g.view.LastResults;
  EXPECT_EQ(r.Winner, kBlue);
  EXPECT_EQ(r.Headline, "BLUE");
  EXPECT_EQ(r.HeadlineTail, "の勝利です。");
  EXPECT_EQ(r.LoserLine, "REDの都市が無くなりました。");
  EXPECT_EQ(r.PlaceLine, "戦場：\"試験場\"において");
  EXPECT_EQ(r.Table[kInfantry][0].Count, std::to_string(s.BattleStats[kInfantry][kRed]) + "人");
  EXPECT_EQ(r.Table[kInfantry][1].Count, std::to_string(s.BattleStats[kInfantry][kBlue]) + "人");
  EXPECT_EQ(r.Table[kTank][1].Count, "0両");
  const auto sum = [](const ResultsData::Casualties& c) {
    return c.Prisoners + c.Wounded + c.Killed;
  };
  EXPECT_EQ(sum(r.Blocks[0]), g.LossTotal(kRed));
  EXPECT_EQ(sum(r.Blocks[1]), g.LossTotal(kBlue));
  EXPECT_EQ(g.actions, 6);
  EXPECT_EQ(CheckInvariants(s), "");
}

}  // namespace
}  // namespace vorq
