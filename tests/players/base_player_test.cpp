#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actions/turn_cycle.h"
#include "core/board_setup.h"
#include "players/base/base_player.h"
#include "players/base/base_view.h"
#include "support/test_support.h"

namespace vorq {
namespace {

using testing::TestGame;

// A game on an empty plain board with BLUE played by the base player.
struct BaseBoard {
  TestGame t;
  GameState& s = t.s;
  BasePlayer player;
  BaseBoard() {
    s.PlayerChoice = {BaseComputer, Person};
    s.WindowEnabled = true;
    s.DisplayOn = false;  // no battle screen, same rules
  }
  void Place(int code, int cell) { s.Terrain[cell] = code; }
  int Unit(int side, int type, int cell) {
    const int i = ++s.UnitCount[side];
    s.Units[side][i] = {.Cell = cell, .Type = type, .Acted = 0, .Strength = 10};
    s.Occupant[cell] = UnitId(side, i);
    return i;
  }
  void Ready() {
    RebuildPlaces(t.game);
    ASSERT_EQ(CheckInvariants(s), "");
  }
};

TEST(BaseProduction, InfantryFirstWhilePlacesOutnumberItThenCountsGrowEvenWhenRefused) {
  BaseBoard b;
  // Five neutral and enemy cities, five own factories, no money at all.
  for (int c : {200, 202, 204}) b.Place(NeutralCity, c);
  for (int c : {240, 242}) b.Place(RedCity, c);
  b.Place(BlueCity, 10);
  for (int c : {20, 22, 24, 26, 28}) b.Place(BlueFactory, c);
  b.Ready();
  b.s.Funds[0] = 0;
  b.player.MySide = 0;
  b.player.FieldCount = {3, 0, 0, 0, 0, 0, 0};
  b.player.ProduceUnits(b.t.game);
  // The first three factories ask for infantry (4, 5, 6); the other two find no money for
  // artillery or tanks, so those counts stay.
  EXPECT_EQ(b.player.FieldCount[kInfantry], 6);
  EXPECT_EQ(b.player.FieldCount[kTank], 0);
  EXPECT_EQ(b.player.FieldCount[kArtillery], 0);
  EXPECT_EQ(b.s.UnitCount[0], 0);
  EXPECT_EQ(CheckInvariants(b.s), "");
}

TEST(BaseProduction, TankFirstThenArtilleryForEveryTwoTanks) {
  BaseBoard b;
  b.Place(BlueCity, 10);
  b.Place(BlueFactory, 20);
  b.Place(BlueFactory, 22);
  b.Ready();
  b.s.Funds[0] = 5000;
  b.player.MySide = 0;
  b.player.FieldCount = {5, 0, 0, 0, 0, 0, 0};  // more infantry out than places to take
  b.player.ProduceUnits(b.t.game);
  // Factory 20 (first in the list): 0 < 0 / 2 fails, so a tank only. Factory 22: the tank
  // raised the count to 1, so artillery (0 < 0.5) and then a tank request that the occupied
  // factory refuses, counted all the same.
  ASSERT_EQ(b.s.UnitCount[0], 2);
  EXPECT_EQ(b.s.Units[0][1].Type, kTank);
  EXPECT_EQ(b.s.Units[0][1].Cell, b.s.FactoryCells[0][0]);
  EXPECT_EQ(b.s.Units[0][2].Type, kArtillery);
  EXPECT_EQ(b.player.FieldCount[kTank], 2);
  EXPECT_EQ(b.player.FieldCount[kArtillery], 1);
  EXPECT_EQ(b.s.Funds[0], 5000 - b.s.UnitTypes[kTank].Price - b.s.UnitTypes[kArtillery].Price);
  EXPECT_EQ(CheckInvariants(b.s), "");
}

// A tank next to three enemies attacks from where it stands: artillery first, then infantry,
// then the target on the lowest cell.
TEST(BaseUnits, TankAttacksAnAdjacentEnemyByPreference) {
  struct Case {
    std::vector<int> enemyTypes;  // on neighbours 1, 2, 3 in increasing cell order
    int victim;                   // index into enemyTypes
  };
  const Case cases[] = {
      {{kTank, kInfantry, kArtillery}, 2},
      {{kTank, 3, kInfantry}, 2},
      {{kTank, 3, 2}, 0},
  };
  for (const auto& c : cases) {
    BaseBoard b;
    b.Place(BlueCity, 299);
    b.Place(RedCity, 0);
    b.Ready();
    const int tankCell = 150;
    const int tank = b.Unit(0, kTank, tankCell);
    const int cells[] = {130, 149, 151};  // down, lower right, lower left of an even cell
    for (size_t k = 0; k < 3; ++k) b.Unit(1, c.enemyTypes[k], cells[k]);
    b.player.MySide = 0;
    b.player.BuildOwnerPull(b.t.game, kTank);
    b.player.ActUnit(b.t.game, 1, tank);
    EXPECT_EQ(b.s.Units[0][tank].Cell, tankCell);
    EXPECT_EQ(b.s.Units[0][tank].Acted, 1);
    for (int k = 0; k < 3; ++k) {
      // Both units of a battle gain one experience point.
      EXPECT_EQ(b.s.Units[1][k + 1].Experience, k == c.victim ? 1 : 0) << k;
    }
    EXPECT_EQ(b.s.SelectedUnit, 0);
    EXPECT_EQ(CheckInvariants(b.s), "");
  }
}

// An infantry unit hemmed in by the sea, with an enemy tank on its only way out: it stays,
// and attacks the tank only when the tank stands in a neutral city.
TEST(BaseUnits, InfantryDeclinesATankInOpenCountryButAttacksItInANeutralCity) {
  for (int tankGround : {static_cast<int>(Plain), static_cast<int>(NeutralCity)}) {
    BaseBoard b;
    for (int c = 0; c < kCells; ++c) b.Place(Sea, c);
    b.Place(BlueCity, 299);
    b.Place(RedCity, 0);
    const int home = 150, tankCell = 170;
    b.Place(Plain, home);
    b.Place(tankGround, tankCell);
    b.Ready();
    const int inf = b.Unit(0, kInfantry, home);
    b.Unit(1, kTank, tankCell);
    b.player.MySide = 0;
    b.player.BuildOwnerPull(b.t.game, kInfantry);
    b.player.ActUnit(b.t.game, kInfantry, inf);
    EXPECT_EQ(b.s.Units[0][inf].Cell, home);
    EXPECT_EQ(b.s.Units[0][inf].Acted, 1);
    const bool fought = b.s.Units[1][1].Experience == 1;
    EXPECT_EQ(fought, tankGround == NeutralCity);
    EXPECT_EQ(CheckInvariants(b.s), "");
  }
}

TEST(BaseTurn, OwnerPullCountsMovePointsToPlacesAndOwnFactoriesPullOnlyThemselves) {
  BaseBoard b;
  b.Place(BlueFactory, 20);
  b.Place(BlueCity, 22);
  b.Place(RedCity, 260);
  b.Place(NeutralCity, 140);
  b.Ready();
  b.player.MySide = 0;
  b.player.BuildOwnerPull(b.t.game, kInfantry);
  // Infantry pays 1 for plain and places: 26 on the place, one less per step.
  auto pull = [](int cell, int place) { return std::max(0, 26 - HexDistance(cell, place)); };
  for (int c = 0; c < kCells; ++c) {
    EXPECT_EQ(b.player.OwnerPull[kRed][c], pull(c, 260)) << c;
    EXPECT_EQ(b.player.OwnerPull[kNeutral][c], pull(c, 140)) << c;
    if (c != 20) {
      EXPECT_EQ(b.player.OwnerPull[kBlue][c], pull(c, 22)) << c;
    }
  }
  EXPECT_EQ(b.player.OwnerPull[kBlue][20], 26);

  // With an own unit on the own city, the city pulls only that unit.
  b.Unit(0, kInfantry, 22);
  b.player.BuildOwnerPull(b.t.game, kInfantry);
  for (int c = 0; c < kCells; ++c) {
    EXPECT_EQ(b.player.OwnerPull[kBlue][c], (c == 20 || c == 22) ? 26 : 0) << c;
  }
}

// Which places lose their pull (v = 0) in a unit's cell scores. A place pulls 26 on itself,
// so its score is either EnemyPull alone or EnemyPull + 26.
TEST(BaseUnits, PlacesThatCannotBeTakenGiveNoPull) {
  enum Holder { Nobody, OwnUnit, EnemyUnit };
  struct Case {
    int side;
    int unitClass;  // 0 infantry, 1 types 1 to 5
    int code;
    Holder holder;
    bool zero;
  };
  const Case cases[] = {
      // Types 1 to 5: a neutral city never pulls, an enemy city only with an enemy on it.
      {0, 1, NeutralCity, Nobody, true},
      {0, 1, NeutralCity, OwnUnit, true},
      {0, 1, NeutralCity, EnemyUnit, true},
      {0, 1, RedCity, Nobody, true},
      {0, 1, RedCity, OwnUnit, true},
      {0, 1, RedCity, EnemyUnit, false},
      {0, 1, BlueCity, Nobody, false},
      {1, 1, BlueCity, Nobody, true},
      {1, 1, BlueCity, EnemyUnit, false},
      {1, 1, NeutralCity, EnemyUnit, true},
      // Factory codes as they stand, whichever side plays: 8 and 9 never, 10 with an enemy.
      {0, 1, NeutralFactory, EnemyUnit, true},
      {0, 1, BlueFactory, EnemyUnit, true},
      {0, 1, RedFactory, Nobody, true},
      {0, 1, RedFactory, EnemyUnit, false},
      {1, 1, BlueFactory, EnemyUnit, true},
      {1, 1, RedFactory, Nobody, true},
      {1, 1, RedFactory, EnemyUnit, false},
      // Infantry: only an own factory without an enemy on it loses its pull.
      {0, 0, BlueFactory, Nobody, true},
      {0, 0, BlueFactory, OwnUnit, true},
      {0, 0, BlueFactory, EnemyUnit, false},
      {0, 0, NeutralCity, EnemyUnit, false},
      {0, 0, RedFactory, Nobody, false},
      {1, 0, RedFactory, Nobody, true},
      {1, 0, BlueFactory, Nobody, false},
  };
  for (const Case& c : cases) {
    BaseBoard b;
    const int place = 5, mover = 150, anchor = 290;
    const int side = c.side, enemy = 1 - side;
    b.Place(BlueCity, 299);
    b.Place(RedCity, 280);
    if (place != 299 && place != 280) b.Place(c.code, place);
    b.Ready();
    b.s.CurrentSide = side;
    b.s.PlayerChoice = {Person, Person};
    b.s.PlayerChoice[side] = BaseComputer;
    b.Unit(enemy, kInfantry, anchor);  // the enemy's first unit
    if (c.holder == OwnUnit) b.Unit(side, kInfantry, place);
    if (c.holder == EnemyUnit) b.Unit(enemy, kInfantry, place);
    const int i = b.Unit(side, c.unitClass == 0 ? kInfantry : kTank, mover);
    b.player.MySide = side;
    b.player.FieldCount.fill(0);
    b.player.EnemyPull.fill(0);
    b.player.BuildOwnerPull(b.t.game, c.unitClass == 0 ? kInfantry : kTank);
    const float pull = std::max(
        {b.player.OwnerPull[0][place], b.player.OwnerPull[1][place], b.player.OwnerPull[2][place]});
    ASSERT_EQ(pull, 26.0f);
    b.player.ActUnit(b.t.game, c.unitClass, i);
    EXPECT_EQ(b.s.CellScore[place], c.zero ? 0.0f : 26.0f)
        << "side " << side << " class " << c.unitClass << " code " << c.code << " holder "
        << c.holder;
  }
}

TEST(BaseTurn, ScoreColoursRunFromBlackThroughRedAndYellowToWhite) {
  std::array<float, 300> scores{};
  for (int c = 0; c < 300; ++c) scores[c] = static_cast<float>(c % 4);  // a = 768 / 3
  const auto colours = ScoreColours(scores.data());
  EXPECT_EQ(colours[0], 0x000000u);
  EXPECT_EQ(colours[1], 0xff4000u);
  EXPECT_EQ(colours[2], 0xffff00u);
  EXPECT_EQ(colours[3], 0xffffffu);
  scores.fill(5);  // all equal: everything black
  EXPECT_EQ(ScoreColours(scores.data())[7], 0u);
}

// The thinking window opens as the turn begins and then shows the scores of the units the
// player moves, only while both the thinking routine and the display are on; otherwise it
// stays hidden.
TEST(BaseTurn, ThinkingIsShownOnlyWithTheRoutineAndTheDisplayOn) {
  struct Case {
    int16_t routine;
    bool display;
    bool shown;
  };
  const Case cases[] = {{kTrue, true, true}, {kFalse, true, false}, {kTrue, false, false}};
  for (const Case& c : cases) {
    BaseBoard b;
    b.Place(BlueCity, 10);
    b.Place(RedCity, 290);
    b.Ready();
    b.Unit(0, kInfantry, 150);
    b.s.ThinkingRoutine = c.routine;
    b.s.DisplayOn = c.display;
    HeadlessBaseView view;
    view.Recording = true;
    b.player.SetView(&view);
    b.player.PlayTurn(b.t.game, 0);
    const auto lines = [&view](const std::string& line) {
      return std::count(view.Log.begin(), view.Log.end(), line);
    };
    ASSERT_FALSE(view.Log.empty()) << c.routine << c.display;
    if (c.shown) {
      EXPECT_EQ(view.Log.front(), "open 0");
      EXPECT_GE(lines("scores 0"), 1);
      EXPECT_EQ(lines("open 0") + lines("scores 0"), std::ssize(view.Log));
    } else {
      EXPECT_EQ(lines("hide"), std::ssize(view.Log)) << c.routine << c.display;
    }
  }
}

TEST(BaseTurn, TwoBasePlayersPlayOnWithSoundBoards) {
  TestGame t;
  BasePlayer blue, red;
  t.game.Players[BaseComputer] = &blue;
  ResetGame(t.game);
  t.s.MapFile = t.game.DataFile("Hantou.tvm").string();
  LoadMapFile(t.game, "半島での戦い");
  t.s.PlayerChoice = {BaseComputer, BaseComputer};
  t.s.WindowEnabled = true;
  std::string broken;
  t.game.AfterAction = [&broken](Game& g) {
    if (broken.empty()) broken = CheckInvariants(g.S);
  };
  HandOverTurn(t.game);
  RunTurnTimerLoop(t.game, 0,
                   [&broken](Game& g) { return broken.empty() && g.S.TurnNumber <= 30; });
  EXPECT_EQ(broken, "");
  EXPECT_GT(t.s.UnitCount[0] + t.s.UnitCount[1], 0);
  EXPECT_EQ(CheckInvariants(t.s), "");
}

}  // namespace
}  // namespace vorq
