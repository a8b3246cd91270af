#include "actions/turn_cycle.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "actions/action_interface.h"
#include "actions/play_fixture.h"
#include "actions/unit_actions.h"

namespace vorq {
namespace {

using testing::PlayGame;

// A computer player that only notes when it was asked to play.
struct NotingPlayer : ComputerPlayer {
  std::vector<int> Sides;
  bool Stop = false;
  void PlayTurn(Game& game, int side) override {
    Sides.push_back(side);
    if (Stop) PressStop(game);
  }
};

struct ResupplyCase {
  int price;
  int funds;  // at the moment of the resupply, after the income
  int strength;
  int ground;
  int wantStrength;
  int wantFunds;
};

void PrintTo(const ResupplyCase& c, std::ostream* os) {
  *os << "price " << c.price << " funds " << c.funds << " strength " << c.strength << " ground "
      << c.ground;
}

class Resupply : public ::testing::TestWithParam<ResupplyCase> {};

TEST_P(Resupply, TenthOfThePricePerPointRoundedHalfToEven) {
  const ResupplyCase c = GetParam();
  PlayGame g;
  g.s.UnitTypes[kInfantry].Price = c.price;
  g.Places({{50, c.ground}});
  const int i = g.Add(kBlue, kInfantry, 50, c.strength);
  g.s.CurrentSide = kRed;
  const int income = 100 * (g.s.CityCount[kBlue] + g.s.FactoryCount[kBlue]);
  g.s.Funds[kBlue] = c.funds - income;
  EndTurn(g.game);
  EXPECT_EQ(g.s.Units[kBlue][i].Strength, c.wantStrength);
  EXPECT_EQ(g.s.Funds[kBlue], c.wantFunds);
  EXPECT_BOARD_SOUND(g.s);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Resupply,
    ::testing::Values(ResupplyCase{150, 1000, 7, BlueCity, 9, 970},
                      ResupplyCase{150, 16, 7, BlueCity, 8, 1},
                      ResupplyCase{150, 15, 7, BlueCity, 7, 15},  // 15 is not more than 15.0
                      ResupplyCase{155, 1000, 7, BlueCity, 9, 968},
                      ResupplyCase{155, 1000, 9, BlueFactory, 10, 984},  // 984.5 goes to 984
                      ResupplyCase{150, 1000, 10, BlueCity, 10, 1000},
                      ResupplyCase{150, 1000, 7, RedCity, 7, 1000},
                      ResupplyCase{150, 1000, 7, NeutralCity, 7, 1000},
                      ResupplyCase{150, 1000, 7, Plain, 7, 1000}));

TEST(TurnCycle, FirstTurnHasNoIncomeAndRedIsPaidForItsPlaces) {
  PlayGame g;
  ResetGame(g.game);
  g.s.WindowEnabled = true;
  g.Places({{10, BlueCity}, {11, BlueFactory}, {280, RedCity}, {281, RedCity}, {282, RedFactory}});
  EXPECT_EQ(g.s.Funds[kBlue], 1000);
  EXPECT_EQ(g.s.TurnNumber, 1);

  EndTurn(g.game);
  EXPECT_EQ(g.s.CurrentSide, kRed);
  EXPECT_EQ(g.s.Funds[kRed], 1300);
  EXPECT_EQ(g.s.TurnNumber, 1);

  EndTurn(g.game);
  EXPECT_EQ(g.s.CurrentSide, kBlue);
  EXPECT_EQ(g.s.Funds[kBlue], 1200);
  EXPECT_EQ(g.s.TurnNumber, 2);
  EXPECT_EQ(CheckInvariants(g.s, true), "");
}

TEST(TurnCycle, CompactionRenumbersTheSurvivorsInOrder) {
  PlayGame g;
  const int cells[] = {40, 41, 42, 43, 44, 45};
  for (int c : cells) g.Add(kBlue, kTank, c);
  // Units 2 and 4 fell during RED's turn: their cells were emptied at once.
  for (int i : {2, 4}) {
    g.s.Units[kBlue][i].Strength = 0;
    g.s.Occupant[g.s.Units[kBlue][i].Cell] = 0;
  }
  // The computer player's notes go with their units.
  g.s.Units[kBlue][3].Mark = 1;
  g.s.Units[kBlue][5].Feint = 1;
  g.s.CurrentSide = kRed;
  EndTurn(g.game);
  ASSERT_EQ(g.s.UnitCount[kBlue], 4);
  const int wantCells[] = {40, 42, 44, 45};
  for (int j = 1; j <= 4; ++j) {
    EXPECT_EQ(g.s.Units[kBlue][j].Cell, wantCells[j - 1]) << "unit " << j;
    EXPECT_EQ(g.s.Occupant[wantCells[j - 1]], j);
    EXPECT_EQ(g.s.Units[kBlue][j].Mark, j == 2 ? 1.0f : 0.0f) << "unit " << j;
    EXPECT_EQ(g.s.Units[kBlue][j].Feint, j == 3 ? 1.0f : 0.0f) << "unit " << j;
  }
  EXPECT_EQ(g.s.Occupant[41], 0);
  EXPECT_EQ(g.s.Occupant[43], 0);
  EXPECT_EQ(CheckInvariants(g.s, true), "");
}

TEST(TurnCycle, TurnStartShowsTheSideAndTicksOncePerUnit) {
  PlayGame g;
  g.Add(kRed, kTank, 200);
  g.Add(kRed, kInfantry, 201);
  g.Add(kBlue, kTank, 20);
  g.s.TurnNumber = 4;
  g.view.Recording = true;
  EndTurn(g.game);
  EXPECT_EQ(g.LogWith("pi.wav").size(), 2u);
  const int label = g.Find("label RED");
  const int turn = g.Find("turn 4");
  ASSERT_GE(label, 0);
  EXPECT_GT(turn, g.Find("pi.wav", label));
  EXPECT_EQ(g.s.TurnNumber, 4);  // RED's turn does not count

  // Minimised, the caption tells the turn.
  g.s.DisplayOn = false;
  EndTurn(g.game);
  EXPECT_EQ(g.view.Caption, "5ターン：BLUE");
  EXPECT_EQ(g.LogWith("pi.wav").size(), 2u);  // no sound while the window is not displayed
  EXPECT_EQ(CheckInvariants(g.s, true), "");
}

// Everything the start of BLUE's turn shows, in its order: the side, the done markers go,
// the units are laid out again, the panel, the income, then the pointer visits each unit
// with a tick, its resupply and its strength marker.
TEST(TurnCycle, TurnStartShowsItsStepsInOrder) {
  PlayGame g;
  g.Places({{40, BlueCity}});
  g.Add(kBlue, kInfantry, 40, 7);  // price 100: ten a point
  g.Add(kBlue, kTank, 60);
  g.Add(kRed, kTank, 200);
  g.s.CurrentSide = kRed;
  g.s.DoneCount = 2;
  g.s.Funds[kBlue] = 500;
  g.view.Recording = true;
  EndTurn(g.game);
  const std::vector<std::string> steps = {
      "label BLUE",
      "undone 1",
      "undone 2",
      "cursor side 0",
      "hide 1",
      "marker 1 7 hidden",
      "hide 2",
      "place 1 side 0 type 0 cell 40 strength 7 shown marker",
      "place 2 side 0 type 1 cell 60 strength 10 shown marker",
      "place 101 side 1",
      "panel 0",
      "funds 600",
      "pointer 0 ",
      "pi.wav",
      "funds 590",
      "funds 580",
      "marker 1 9",
      "pointer 0 40",
      "pi.wav",
      "marker 2 10",
      "pointer 0 60",
      "pointer 0 300 hidden",
      "turn 2",
  };
  int at = -1;
  for (const std::string& step : steps) {
    const int next = g.Find(step, at + 1);
    ASSERT_GT(next, at) << step;
    at = next;
  }
  EXPECT_EQ(g.LogWith("pi.wav").size(), 2u);
  EXPECT_EQ(g.s.DoneCount, 0);
  EXPECT_EQ(g.s.PendingCell, 0);
  EXPECT_EQ(CheckInvariants(g.s, true), "");
}

TEST(TurnCycle, TurnEndCommandIsRefusedWhileAUnitIsSelected) {
  PlayGame g;
  const int i = g.Add(kBlue, kTank, 45);
  UnitPressed(g.game, UnitId(kBlue, i), Button::Left);
  ASSERT_EQ(g.s.SelectedUnit, i);
  EXPECT_FALSE(g.s.TurnEndEnabled);
  EXPECT_FALSE(TurnEndCommand(g.game));
  EXPECT_EQ(g.s.CurrentSide, kBlue);

  CellPressed(g.game, 45, Button::Right, Presser::Person);  // cancel
  EXPECT_TRUE(g.s.TurnEndEnabled);
  EXPECT_TRUE(TurnEndCommand(g.game));
  EXPECT_EQ(g.s.CurrentSide, kRed);
  EXPECT_EQ(CheckInvariants(g.s, true), "");
}

TEST(TurnCycle, HandOverDispatchesByPlayerChoice) {
  struct Case {
    int choice;
    bool available;
    bool plays;
    bool timer;
    bool turnEndVisible;
  };
  const Case cases[] = {
      {Person, true, false, false, true},   {BaseComputer, true, true, true, false},
      {Miskel, true, true, true, false},    {Dravel, true, true, true, false},
      {Miskel, false, false, false, false},  // no such player: the turn stays with RED
  };
  for (const Case& c : cases) {
    PlayGame g;
    NotingPlayer p;
    if (c.available) g.game.Players[static_cast<size_t>(c.choice)] = &p;
    g.s.PlayerChoice = {Person, c.choice};
    EndTurn(g.game);
    EXPECT_EQ(g.s.CurrentSide, kRed);
    EXPECT_EQ(p.Sides, c.plays ? std::vector<int>{kRed} : std::vector<int>{}) << c.choice;
    EXPECT_EQ(g.s.TurnEndTimerArmed, c.timer) << c.choice;
    EXPECT_EQ(g.s.TurnEndVisible, c.turnEndVisible) << c.choice;
    EXPECT_EQ(g.view.TurnEndVisible, c.turnEndVisible) << c.choice;
    EXPECT_EQ(g.s.BoardLocked, c.choice != Person) << c.choice;
    EXPECT_EQ(CheckInvariants(g.s, true), "");
  }
}

TEST(TurnCycle, NoHandOverWithoutARunningGame) {
  PlayGame g;
  NotingPlayer p;
  g.game.Players[BaseComputer] = &p;
  g.s.PlayerChoice = {BaseComputer, BaseComputer};
  g.s.WindowEnabled = false;
  HandOverTurn(g.game);
  EXPECT_TRUE(p.Sides.empty());
  EXPECT_FALSE(g.s.TurnEndTimerArmed);
  EXPECT_EQ(CheckInvariants(g.s, true), "");
}

TEST(TurnCycle, PostponedSaveAndLoadRunThroughTheHooks) {
  PlayGame g;
  NotingPlayer p;
  g.game.Players[BaseComputer] = &p;
  g.s.PlayerChoice = {BaseComputer, BaseComputer};
  std::vector<int> saved, loaded;
  g.game.SaveSlotHook = [&](Game&, int slot) {
    saved.push_back(slot);
    return true;
  };
  bool loads = true;
  g.game.LoadSlotHook = [&](Game&, int slot) {
    loaded.push_back(slot);
    return loads;
  };

  g.s.PendingSave = 4;
  HandOverTurn(g.game);
  EXPECT_EQ(saved, std::vector<int>{3});
  EXPECT_EQ(g.s.PendingSave, 0);
  EXPECT_EQ(g.view.Messages, std::vector<std::string>{"セーブしました"});
  EXPECT_EQ(p.Sides.size(), 1u);  // the turn goes on after the save

  g.s.PendingLoad = 1;
  HandOverTurn(g.game);
  EXPECT_EQ(loaded, std::vector<int>{0});
  EXPECT_EQ(p.Sides.size(), 1u);  // the load hands the turn over itself

  // A slot found damaged leaves the game as it was, and its turn goes on.
  loads = false;
  g.s.PendingLoad = 3;
  HandOverTurn(g.game);
  EXPECT_EQ(loaded, (std::vector<int>{0, 2}));
  EXPECT_EQ(g.s.PendingLoad, 0);
  EXPECT_EQ(p.Sides.size(), 2u);
  EXPECT_EQ(CheckInvariants(g.s, true), "");
}

TEST(TurnCycle, StopHoldsTheTurnAndTheTimerClearsTheStop) {
  PlayGame g;
  NotingPlayer p;
  p.Stop = true;
  g.game.Players[BaseComputer] = &p;
  g.s.PlayerChoice = {Person, BaseComputer};
  g.s.TurnEndEnabled = false;
  EndTurn(g.game);
  EXPECT_EQ(g.s.StopRequested, kTrue);
  EXPECT_TRUE(g.s.TurnEndTimerArmed);  // STOP armed it, the player's return did not
  EXPECT_TRUE(g.s.TurnEndEnabled);
  EXPECT_FALSE(g.s.BoardLocked);

  TurnEndTimerExpired(g.game);
  EXPECT_EQ(g.s.StopRequested, kFalse);
  EXPECT_EQ(g.s.CurrentSide, kRed);  // the turn was not ended
  EXPECT_FALSE(g.s.TurnEndTimerArmed);

  // Closing keeps the stop.
  g.s.StopRequested = kTrue;
  g.s.Closing = 1;
  TurnEndTimerExpired(g.game);
  EXPECT_EQ(g.s.StopRequested, kTrue);

  // A new player for the side to move takes the turn again.
  g.s.Closing = 0;
  p.Stop = false;
  ChangePlayer(g.game, kRed, BaseComputer);
  EXPECT_EQ(g.s.StopRequested, kFalse);
  EXPECT_EQ(p.Sides.size(), 2u);
  EXPECT_TRUE(g.s.TurnEndTimerArmed);
  ChangePlayer(g.game, kRed, Person);
  EXPECT_TRUE(g.s.TurnEndVisible);
  EXPECT_EQ(CheckInvariants(g.s, true), "");
}

TEST(TurnCycle, TimerLoopChainsComputerTurnsWithoutRecursion) {
  PlayGame g;
  NotingPlayer p;
  g.game.Players[BaseComputer] = &p;
  g.s.PlayerChoice = {BaseComputer, BaseComputer};
  HandOverTurn(g.game);
  EXPECT_EQ(RunTurnTimerLoop(g.game, 9), 9);
  EXPECT_EQ(p.Sides.size(), 10u);
  EXPECT_EQ(g.s.CurrentSide, kRed);
  EXPECT_EQ(g.s.TurnNumber, 5);

  int seen = 0;
  EXPECT_EQ(RunTurnTimerLoop(g.game, 0, [&](Game&) { return ++seen < 3; }), 3);

  // A person taking over ends the loop: RED's turn still runs, then BLUE's person moves.
  g.s.PlayerChoice[kBlue] = Person;
  EXPECT_EQ(RunTurnTimerLoop(g.game), 2);
  EXPECT_FALSE(g.s.TurnEndTimerArmed);
  EXPECT_EQ(g.s.CurrentSide, kBlue);
  EXPECT_EQ(CheckInvariants(g.s, true), "");
}

// A computer player that returns with its unit 1 still selected, or moved and waiting to
// attack; with stop set it also presses STOP before returning, as a person might at the
// wrong moment.
struct LeavingPlayer : ComputerPlayer {
  bool Wait = false;
  bool Stop = false;
  void PlayTurn(Game& game, int) override {
    if (Wait) {
      EXPECT_EQ(MoveUnit(game, 125, 1), kAttackWait);
    } else {
      UnitPressed(game, UnitId(game.S.CurrentSide, 1), Button::Left, Presser::Computer);
      EXPECT_EQ(game.S.SelectedUnit, 1);
    }
    if (Stop) PressStop(game);
  }
};

TEST(TurnCycle, NothingSelectedOutlivesTheTurn) {
  for (const bool wait : {true, false}) {
    SCOPED_TRACE(wait ? "attack wait" : "selected, then STOP and a person takes over");
    PlayGame g;
    g.Places({{10, BlueCity}, {290, RedCity}});
    const int tank = g.Add(kBlue, kTank, 105);
    const int enemy = g.Add(kRed, kTank, 145);  // a target from cell 125
    LeavingPlayer p;
    p.Wait = wait;
    p.Stop = !wait;
    g.game.Players[BaseComputer] = &p;
    g.s.PlayerChoice = {BaseComputer, Person};
    HandOverTurn(g.game);
    ASSERT_NE(g.s.SelectedUnit, 0);
    if (wait) {
      EXPECT_EQ(RunTurnTimerLoop(g.game), 1);
    } else {
      TurnEndTimerExpired(g.game);  // clears the stop; the turn stays with BLUE
      ChangePlayer(g.game, kBlue, Person);
      ASSERT_TRUE(TurnEndCommand(g.game));
    }
    ASSERT_EQ(g.s.CurrentSide, kRed);
    EXPECT_EQ(CheckInvariants(g.s, true), "");
    EXPECT_FALSE(g.s.AreaShown);
    // The move was never confirmed: BLUE's tank stands where it stood.
    EXPECT_EQ(g.s.Units[kBlue][tank].Cell, 105);
    EXPECT_EQ(g.s.Occupant[125], 0);
    // RED's first press selects its own unit with the same index.
    UnitPressed(g.game, UnitId(kRed, enemy), Button::Left);
    EXPECT_EQ(g.s.SelectedUnit, enemy);
    EXPECT_EQ(g.s.Units[kRed][enemy].Cell, 145);
    EXPECT_BOARD_SOUND(g.s);
  }
}

TEST(TurnCycle, ResetGameClearsTheBoardAndTheState) {
  PlayGame g;
  g.Places({{10, BlueCity}, {280, RedCity}});
  g.Add(kBlue, kTank, 45);
  g.Add(kRed, kTank, 200);
  UnitPressed(g.game, UnitId(kBlue, 1), Button::Left);  // a unit left selected
  g.s.CurrentSide = kRed;
  g.s.TurnNumber = 7;
  g.s.Funds = {5, 6};
  g.s.BattleStats[3][1] = 4;
  g.s.PlayerChoice = {Miskel, Dravel};
  g.s.StopRequested = kTrue;
  ResetGame(g.game);
  EXPECT_EQ(g.s.UnitCount, (std::array<int32_t, 2>{0, 0}));
  EXPECT_EQ(g.s.Occupant[45], 0);
  EXPECT_EQ(g.s.CurrentSide, kBlue);
  EXPECT_EQ(g.s.TurnNumber, 1);
  EXPECT_EQ(g.s.Funds, (std::array<int32_t, 2>{1000, 1000}));
  EXPECT_EQ(g.s.BattleStats[3][1], 0);
  EXPECT_EQ(g.s.PlayerChoice, (std::array<int32_t, 2>{Person, Person}));
  EXPECT_EQ(g.s.StopRequested, kFalse);
  EXPECT_FALSE(g.s.WindowEnabled);
  EXPECT_EQ(g.s.SelectedUnit, 0);
  for (int c = 0; c < kCells; ++c) ASSERT_EQ(g.s.MoveArea[c], 0) << c;
  // The next game's board is set up on empty lists.
  g.s.Terrain.fill(Plain);
  RebuildPlaces(g.game);
  EXPECT_EQ(CheckInvariants(g.s, true), "");
}

}  // namespace
}  // namespace vorq
