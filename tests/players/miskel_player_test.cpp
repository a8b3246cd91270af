#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "actions/action_interface.h"
#include "actions/play_fixture.h"
#include "actions/turn_cycle.h"
#include "players/base/base_player.h"
#include "players/dravel/dravel_player.h"
#include "players/miskel/miskel_player.h"

namespace vorq {
namespace {

using testing::PlayGame;

int At(int column, int row) {
  return column + 20 * row;
}

// A plain board with BLUE played by the Miskel player, the window minimised so no screen
// waits (the rules are the same).
struct MiskelBoard {
  PlayGame g;
  GameState& s = g.s;
  MiskelPlayer player;
  explicit MiskelBoard(int side = kBlue) {
    s.PlayerChoice = {Person, Person};
    s.PlayerChoice[side] = Miskel;
    s.CurrentSide = side;
    s.DisplayOn = false;
    player.MySide = side;
  }
  int Add(int side, int type, int cell, int strength = 10) {
    return g.Add(side, type, cell, strength);
  }
  void Places(const std::vector<std::pair<int, int>>& cellCodes) { g.Places(cellCodes); }
  const UnitRec& Unit(int side, int i) const { return s.Units[side][i]; }
};

// The hex distance of the Miskel player's own formula, in halves of rows: odd columns stand
// half a row higher. Checked against the board's distance on every pair of cells.
double MiskelFormula(int a, int b) {
  const int ca = a % 20, cb = b % 20, ra = a / 20, rb = b / 20;
  const int dx = std::abs(ca - cb);
  double dy = rb - ra;
  if (dx % 2 == 1) dy += ca % 2 == 1 ? -0.5 : 0.5;
  dy = std::abs(dy);
  return dy <= dx / 2.0 ? dx : dy + dx / 2.0;
}

TEST(MiskelMaps, HexDistanceAgreesWithTheBoardsOnEveryPair) {
  for (int a = 0; a < kCells; ++a) {
    for (int b = 0; b < kCells; ++b) {
      ASSERT_EQ(MiskelFormula(a, b), HexDistance(a, b)) << a << " " << b;
    }
  }
}

// Three idle infantry and two neutral cities: the closest pairs move, ties by unit index,
// then by place order; a unit or place in two equally close pairs is handled twice, and the
// counters stop the pairing.
TEST(MiskelOrders, AssignInfantryMovesTheClosestPairs) {
  struct Case {
    const char* name;
    int p1, p2;
    int units[3];
    int expected[3];  // cell after the pairing; -1: next to p1
  };
  const Case cases[] = {
      {"closest first",
       At(5, 7),
       At(14, 7),
       {At(5, 12), At(14, 9), At(5, 10)},
       {At(5, 12), At(14, 7), At(5, 7)}},
      {"ties by unit index",
       At(5, 7),
       At(14, 7),
       {At(5, 9), At(5, 5), At(14, 10)},
       {At(5, 7), -1, At(14, 10)}},
      // Unit 1 takes the first place, then is refused for the second yet counted.
      {"ties by place order",
       At(8, 7),
       At(12, 7),
       {At(10, 7), At(12, 10), At(1, 1)},
       {At(8, 7), At(12, 10), At(1, 1)}},
  };
  for (const Case& c : cases) {
    MiskelBoard b;
    b.Places(
        {{c.p1, NeutralCity}, {c.p2, NeutralCity}, {At(0, 0), BlueCity}, {At(19, 14), RedCity}});
    for (int cell : c.units) b.Add(kBlue, kInfantry, cell);
    b.player.CountUnits(b.s);
    b.player.AssignInfantry(b.g.game);
    for (int k = 0; k < 3; ++k) {
      const UnitRec& u = b.Unit(kBlue, k + 1);
      if (c.expected[k] == -1) {
        EXPECT_EQ(HexDistance(u.Cell, c.p1), 1) << c.name << " unit " << k + 1;
      } else {
        EXPECT_EQ(u.Cell, c.expected[k]) << c.name << " unit " << k + 1;
      }
      EXPECT_EQ(u.Acted, u.Cell != c.units[k] ? 1 : 0) << c.name << " unit " << k + 1;
    }
    EXPECT_BOARD_SOUND(b.s);
  }
}

// A garrison the enemy could reach ends its turn in its city without attacking the enemy
// next to it; an unthreatened one is left free to move.
TEST(MiskelOrders, ThreatenedGarrisonStaysWithoutFighting) {
  for (bool threatened : {true, false}) {
    MiskelBoard b;
    const int city = At(10, 7);
    b.Places({{city, BlueCity}, {At(19, 14), RedCity}});
    const int guard = b.Add(kBlue, kInfantry, city);
    const int enemyCell = threatened ? HexStep(city, 0) : At(0, 0);
    b.Add(kRed, kInfantry, enemyCell);
    b.player.BuildSideReach(b.g.game);
    ASSERT_EQ(b.player.SideReach[kRed][city] > 0, threatened);
    b.player.GuardCities(b.g.game);
    EXPECT_EQ(b.Unit(kBlue, guard).Cell, city);
    EXPECT_EQ(b.Unit(kBlue, guard).Acted, threatened ? 1 : 0);
    EXPECT_EQ(b.Unit(kRed, 1).Experience, 0) << "no battle";
    EXPECT_EQ(b.s.SelectedUnit, 0);
  }
  // Through the whole turn as well.
  MiskelBoard b;
  const int city = At(10, 7);
  b.Places({{city, BlueCity}, {At(19, 14), RedCity}});
  b.Add(kBlue, kInfantry, city);
  b.Add(kRed, kInfantry, HexStep(city, 3));
  b.player.PlayTurn(b.g.game, kBlue);
  EXPECT_EQ(b.Unit(kBlue, 1).Cell, city);
  EXPECT_EQ(b.Unit(kRed, 1).Experience, 0);
  EXPECT_BOARD_SOUND(b.s);
}

// Infantry that takes an enemy city or factory rebuilds the reach and place maps, which the
// units after it read: the unit stands elsewhere now and the place pulls as an own one.
TEST(MiskelOrders, CaptureOfAnEnemyPlaceRebuildsTheMaps) {
  for (int code : {RedCity, RedFactory}) {
    MiskelBoard b;
    const int place = At(10, 7);
    b.Places({{place, code}, {At(0, 0), BlueCity}, {At(19, 14), RedCity}});
    const int inf = b.Add(kBlue, kInfantry, HexStep(place, 0));
    b.Add(kRed, kInfantry, At(19, 12));
    b.player.CountUnits(b.s);
    b.player.BuildSideReach(b.g.game);
    b.player.BuildPlacePull(b.g.game);
    b.player.BuildEnemyNear(b.g.game);
    b.player.MoveAndFight(b.g.game, kInfantry, inf);
    ASSERT_EQ(b.Unit(kBlue, inf).Cell, place) << code;
    ASSERT_EQ(b.s.Terrain[place], code - 1) << "taken";
    const auto reach = b.player.SideReach;
    const auto pull = b.player.PlacePull;
    b.player.BuildSideReach(b.g.game);
    b.player.BuildPlacePull(b.g.game);
    EXPECT_EQ(reach, b.player.SideReach) << code;
    EXPECT_EQ(pull, b.player.PlacePull) << code;
  }
}

// Every entry of the victim table.
TEST(MiskelVictim, ScoreTable) {
  struct Case {
    int kind, own, victimType, victim, distance;
    int attackerCover;  // terrain of the attacker's and the victim's cell
    int victimCover;
    float score;
  };
  const int P = Plain, F = Forest;
  const Case cases[] = {
      // infantry victims: 25 - S when not much stronger, or when worse covered
      {6, 3, 0, 7, 3, P, P, 7},
      {0, 5, 0, 7, 1, P, P, 18},
      {0, 4, 0, 7, 1, P, P, 0},
      {0, 4, 0, 7, 1, F, P, 18},
      {0, 4, 0, 7, 1, P, F, 0},
      // tanks: artillery by distance; others only when six points stronger
      {6, 10, 1, 4, 3, P, P, 40},
      {6, 10, 1, 4, 2, P, P, 10},
      {6, 10, 1, 5, 2, P, P, 0},
      {6, 10, 1, 8, 2, P, P, -30},
      {6, 10, 1, 4, 1, P, P, 0},
      {0, 7, 1, 1, 1, P, P, 9},
      {0, 7, 1, 2, 1, P, P, 0},
      // armoured cars
      {6, 1, 2, 6, 2, P, P, 30},
      {0, 7, 2, 6, 1, P, P, 14},
      {0, 6, 2, 6, 1, P, P, 0},
      // assault troops, helicopters, anti-aircraft guns
      {6, 1, 3, 4, 2, P, P, 12},
      {6, 1, 4, 4, 2, P, P, 12},
      {0, 1, 5, 4, 1, P, P, 16},
      // mobile artillery
      {6, 9, 6, 4, 2, P, P, 12},
      {6, 8, 6, 4, 2, P, P, 6},
      {6, 8, 6, 4, 2, P, F, 0},
      {6, 3, 6, 4, 2, F, P, 0},
      {0, 1, 6, 4, 1, P, P, 34},
  };
  MiskelBoard b;
  const int from = At(10, 7);
  for (const Case& c : cases) {
    // A victim straight up the column at the distance.
    const int to = from + 20 * c.distance;
    b.s.Terrain[from] = c.attackerCover;
    b.s.Terrain[to] = c.victimCover;
    const UnitRec victim{.Cell = to, .Type = c.victimType, .Strength = c.victim};
    EXPECT_EQ(VictimScore(b.s, c.kind, c.own, from, victim), c.score)
        << "kind " << c.kind << " own " << c.own << " victim type " << c.victimType << " S "
        << c.victim << " d " << c.distance;
  }
}

// The attack as the table decides it: an artillery's only target, an enemy tank two cells
// away, is spared at strength 5 (score 0) and shelled at every other strength; a tank of
// strength 7 declines an enemy tank of strength 2 and attacks one of strength 1.
TEST(MiskelVictim, AttacksUnlessTheBestScoreIsZero) {
  struct Case {
    int attacker, own, distance, enemyStrength;
    bool attacks;
  };
  std::vector<Case> cases;
  for (int strength = 1; strength <= 10; ++strength) {
    cases.push_back({kArtillery, 10, 2, strength, strength != 5});
  }
  cases.push_back({kTank, 7, 1, 2, false});
  cases.push_back({kTank, 7, 1, 1, true});
  for (const Case& c : cases) {
    MiskelBoard b;
    b.Places({{At(0, 0), BlueCity}, {At(19, 14), RedCity}});
    const int from = At(10, 5);
    const int i = b.Add(kBlue, c.attacker, from, c.own);
    b.Add(kRed, kTank, from + 20 * c.distance, c.enemyStrength);
    ASSERT_EQ(MoveUnit(b.g.game, from, i), kAttackWait);
    b.player.ChooseVictim(b.g.game, c.attacker == kArtillery ? kArtillery : kInfantry, i);
    EXPECT_EQ(b.Unit(kRed, 1).Experience, c.attacks ? 1 : 0)
        << "attacker " << c.attacker << " enemy strength " << c.enemyStrength;
    const UnitRec& own = b.Unit(kBlue, i);
    EXPECT_TRUE(own.Acted == 1 || own.Strength <= 0);
    EXPECT_EQ(b.s.SelectedUnit, 0);
    EXPECT_BOARD_SOUND(b.s);
  }
}

// What each factory builds, factories nearest the enemy first.
TEST(MiskelProduction, InfantryForPlacesAndEscortArtilleryWithTheRest) {
  struct Case {
    const char* name;
    int neutralCities;
    int ownArtillery;  // units of strength 10
    int funds;
    std::vector<int> built;  // by factory, nearest the enemy first; -1 nothing
  };
  const Case cases[] = {
      // Too poor for three infantry: infantry is asked for everywhere, the money lasts two.
      {"poor", 0, 0, 250, {kInfantry, kInfantry, -1}},
      {"neutral cities", 2, 0, 5000, {kInfantry, kInfantry, kArtillery}},
      {"escort", 0, 3, 5000, {kInfantry, kInfantry, kInfantry}},
      // 3 x 100 < 800, 2 x 100 + 350 < 800, 100 + 2 x 350 is not: one artillery.
      {"one artillery", 0, 0, 800, {kArtillery, kInfantry, kInfantry}},
  };
  for (const Case& c : cases) {
    MiskelBoard b;
    const int factories[3] = {At(2, 2), At(6, 2), At(10, 2)};
    std::vector<std::pair<int, int>> places = {{At(0, 0), BlueCity}, {At(19, 14), RedCity}};
    for (int f : factories) places.push_back({f, BlueFactory});
    for (int k = 0; k < c.neutralCities; ++k) places.push_back({At(3 + 4 * k, 12), NeutralCity});
    b.Places(places);
    for (int k = 0; k < c.ownArtillery; ++k) b.Add(kBlue, kArtillery, At(2 + k, 8));
    b.Add(kRed, kInfantry, At(12, 2));  // nearest the third factory
    b.s.Funds[kBlue] = c.funds;
    b.player.CountUnits(b.s);
    b.player.BuildEnemyNear(b.g.game);
    const int before = b.s.UnitCount[kBlue];
    b.player.OrderUnits(b.g.game);
    const int nearestFirst[3] = {factories[2], factories[1], factories[0]};
    for (int k = 0; k < 3; ++k) {
      const int id = b.s.Occupant[nearestFirst[k]];
      const int type = id == 0 ? -1 : b.Unit(kBlue, IndexOfId(id)).Type;
      EXPECT_EQ(type, c.built[k]) << c.name << " factory " << k;
    }
    int cost = 0;
    for (int i = before + 1; i <= b.s.UnitCount[kBlue]; ++i) {
      cost += b.s.UnitTypes[b.Unit(kBlue, i).Type].Price;
    }
    EXPECT_EQ(b.s.Funds[kBlue], c.funds - cost) << c.name;
  }
}

// A paralysed commander sends every unit to the reachable cell with the best of 300 drawn
// scores and builds a type drawn among those the money more than covers.
TEST(MiskelParalysed, RandomMovesAndOnlyWhatTheFundsCover) {
  MiskelBoard b;
  const int factories[2] = {At(8, 5), At(12, 5)};
  b.Places({{At(0, 0), BlueCity},
            {At(19, 14), RedCity},
            {factories[0], BlueFactory},
            {factories[1], BlueFactory}});
  // Far enough apart that no unit's move changes another's choice.
  const int units[3] = {At(2, 2), At(10, 12), At(17, 2)};
  b.Add(kBlue, kInfantry, units[0]);
  b.Add(kBlue, kTank, units[1]);
  b.Add(kBlue, kArtillery, units[2]);
  const int startFunds = 260;
  b.s.Funds[kBlue] = startFunds;

  // The same draws, replayed: the scores, then one draw per factory with candidates.
  Random replay = b.g.rng;
  std::array<float, kCells> scores{};
  for (float& v : scores) v = replay.Next();
  std::vector<int> expectedCells;
  for (int k = 0; k < 3; ++k) {
    const UnitRec& u = b.Unit(kBlue, k + 1);
    b.s.CellWork.fill(kNoCell);
    MarkMoveArea(b.g.game, u.Cell, u.Type);
    b.s.CellWork[u.Cell] = 1;
    int best = u.Cell;
    for (int c = 0; c < kCells; ++c) {
      if (b.s.CellWork[c] != kNoCell && scores[c] > scores[best]) best = c;
    }
    expectedCells.push_back(best);
  }
  b.player.TurnsPlayed = 1;  // past the ceremony, and as BLUE no event yet
  b.player.Paralysed = 1;
  b.player.PlayTurn(b.g.game, kBlue);

  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(b.Unit(kBlue, k + 1).Cell, expectedCells[k]) << "unit " << k + 1;
    EXPECT_NE(expectedCells[k], units[k]);
  }
  int funds = startFunds;
  for (int f : factories) {
    std::vector<int> candidates;
    for (int t = 0; t < kUnitTypeCount; ++t) {
      if (b.s.UnitTypes[t].Price < funds) candidates.push_back(t);
    }
    int type = kInfantry;
    if (!candidates.empty()) {
      type = candidates[static_cast<size_t>(replay.Next() * static_cast<float>(candidates.size()))];
    }
    const int id = b.s.Occupant[f];
    if (funds >= b.s.UnitTypes[type].Price) {
      ASSERT_NE(id, 0);
      EXPECT_EQ(b.Unit(kBlue, IndexOfId(id)).Type, type);
      funds -= b.s.UnitTypes[type].Price;
    } else {
      EXPECT_EQ(id, 0);
    }
  }
  EXPECT_EQ(b.s.Funds[kBlue], funds);
  EXPECT_LT(funds, startFunds);
  EXPECT_BOARD_SOUND(b.s);
}

// Artillery keeps out of an enemy tank's reach: 0 next to it, a fifth at two cells, four
// fifths at three. On plain both the tank's pull and EnemyNear are 21 - d.
TEST(MiskelMaps, ArtilleryAimAvoidsTheEnemyTank) {
  MiskelBoard b;
  b.Places({{At(0, 0), BlueCity}, {At(19, 14), RedCity}});
  const int tank = At(10, 7);
  b.Add(kRed, kTank, tank);
  b.player.CountUnits(b.s);
  b.player.BuildEnemyNear(b.g.game);
  b.player.BuildArtilleryAim(b.g.game);
  for (int c = 0; c < kCells; ++c) {
    const int d = HexDistance(c, tank);
    const int raw = 2 * std::max(0, 21 - d);
    int expected = raw;
    if (d == 1) expected = 0;
    if (d == 2) expected = static_cast<int>(std::lround(raw / 5.0));
    if (d == 3) expected = static_cast<int>(std::lround(raw * 0.8));
    ASSERT_EQ(b.player.ArtilleryAim[c], expected) << "cell " << c << " d " << d;
  }
}

// Every cell within two of an enemy that some enemy can move to draws 10 more: the move
// zone holds the moves of all enemy units, the first as well as the last.
TEST(MiskelMaps, UnitPullDrawsToEveryEnemysApproaches) {
  MiskelBoard b;
  b.Places({{At(0, 0), BlueCity}, {At(19, 14), RedCity}});
  const int enemies[2] = {At(4, 4), At(15, 10)};
  for (int e : enemies) b.Add(kRed, kInfantry, e);
  b.player.CountUnits(b.s);
  b.player.BuildEnemyNear(b.g.game);
  b.player.BuildUnitPull(b.g.game);
  for (int c = 0; c < kCells; ++c) {
    const int d = std::min(HexDistance(c, enemies[0]), HexDistance(c, enemies[1]));
    const int extra = b.player.UnitPull[c] - static_cast<int>(std::lround(b.player.EnemyNear[c]));
    ASSERT_EQ(extra, d >= 1 && d <= 2 ? 10 : 0) << "cell " << c;
  }
}

// Which cities and factories pull, measured on the place itself (a reach of 20 gives 21), on
// an island so that nothing else pulls there. Own and enemy cities pull the same for either
// colour, threatened or not.
TEST(MiskelMaps, PlacePullByOwnerAndThreat) {
  struct Case {
    int side;
    int code;
    bool threatened;
    bool enemyFactory;  // the enemy keeps a factory on a rock of its own
    float pull;
  };
  const Case cases[] = {
      {kRed, BlueCity, false, true, 21},    // the enemy's city
      {kBlue, RedCity, false, true, 21},    //
      {kBlue, BlueCity, false, true, 21},   // an own city, threatened or not
      {kBlue, BlueCity, true, true, 21},    //
      {kRed, RedCity, false, true, 21},     //
      {kRed, RedCity, true, true, 21},      //
      {kBlue, NeutralCity, true, true, 0},  // neutral cities never
      {kRed, NeutralCity, false, true, 0},  //
      {kBlue, NeutralFactory, false, true, 21},
      {kBlue, RedFactory, false, true, 21},  // the enemy's factory
      {kBlue, RedCity, false, false, 42},    // an enemy without factories: its cities twice
  };
  for (const Case& c : cases) {
    MiskelBoard b(c.side);
    const int place = At(10, 7);
    b.s.Terrain.fill(Sea);
    for (int cell = 0; cell < kCells; ++cell) {
      if (HexDistance(cell, place) <= 2) b.s.Terrain[cell] = Plain;
    }
    std::vector<std::pair<int, int>> places = {{place, c.code}};
    if (c.enemyFactory) places.push_back({At(0, 14), c.side == kBlue ? RedFactory : BlueFactory});
    b.Places(places);
    if (c.threatened) b.Add(1 - c.side, kInfantry, HexStep(place, 0));
    b.player.BuildSideReach(b.g.game);
    b.player.BuildPlacePull(b.g.game);
    EXPECT_EQ(b.player.PlacePull[place], c.pull)
        << "side " << c.side << " code " << c.code << " threatened " << c.threatened;
  }
}

TEST(MiskelPanel, ColoursRunFromBlackThroughRedAndYellowToWhite) {
  MiskelBoard b;
  b.Places({{5, NeutralCity}, {6, BlueFactory}, {7, RedCity}});
  b.s.Terrain[9] = Sea;
  b.Add(kRed, kInfantry, 6);
  std::array<float, kCells> scores{};
  for (int c = 0; c < kCells; ++c) scores[c] = static_cast<float>(c % 4);  // a = 768 / 3
  const MiskelPanelPicture p = PanelPicture(b.s, scores.data());
  EXPECT_EQ(p.Fill[0], 0x000000u);
  EXPECT_EQ(p.Fill[1], 0xff0000u);
  EXPECT_EQ(p.Fill[2], 0xffff00u);
  EXPECT_EQ(p.Fill[3], 0xffffffu);
  EXPECT_EQ(p.Fill[9], 0x000080u) << "sea";
  EXPECT_EQ(p.PlaceOwner[5], kNeutral);
  EXPECT_EQ(p.PlaceOwner[6], kBlue);
  EXPECT_EQ(p.PlaceOwner[7], kRed);
  EXPECT_EQ(p.PlaceOwner[8], -1);
  EXPECT_EQ(p.UnitSide[6], kRed);
  EXPECT_EQ(p.UnitSide[5], -1);

  // The panels are drawn only while the thinking window is on and the board displayed.
  HeadlessMiskelView view;
  b.player.SetView(&view);
  b.s.DisplayOn = true;
  b.player.ShowPanel(b.g.game, 1);
  EXPECT_EQ(view.Drawn[1], 1);
  b.s.ThinkingRoutine = kFalse;
  view.Shown = true;
  b.player.ShowPanel(b.g.game, 1);
  EXPECT_EQ(view.Drawn[1], 1);
  EXPECT_FALSE(view.Shown);
  b.player.SetView(nullptr);
}

// Seeded games against the base player and General ドラベル, both ways round, with the board
// invariants checked after every action and every turn.
TEST(MiskelGames, SeededGamesAgainstTheOtherPlayersKeepTheBoardSound) {
  for (int opponent : {BaseComputer, Dravel}) {
    for (int miskelSide : {kBlue, kRed}) {
      PlayGame g;
      g.rng.Seed(4711 + miskelSide);
      MiskelPlayer miskel;
      BasePlayer base;
      DravelPlayer dravel;
      g.game.Players[Miskel] = &miskel;
      g.game.Players[BaseComputer] = &base;
      g.game.Players[Dravel] = &dravel;
      ResetGame(g.game);
      g.s.MapFile = g.game.DataFile("Hantou.tvm").string();
      LoadMapFile(g.game, "半島での戦い");
      g.s.PlayerChoice = {opponent, opponent};
      g.s.PlayerChoice[miskelSide] = Miskel;
      g.s.WindowEnabled = true;
      std::string broken;
      g.game.AfterAction = [&broken](Game& game) {
        if (broken.empty()) broken = CheckInvariants(game.S);
      };
      HandOverTurn(g.game);
      RunTurnTimerLoop(g.game, 0, [&broken](Game& game) {
        if (broken.empty()) broken = CheckInvariants(game.S, true);
        return broken.empty() && game.S.TurnNumber <= 80;
      });
      const std::string which =
          "Miskel as side " + std::to_string(miskelSide) + " against " + std::to_string(opponent);
      EXPECT_EQ(broken, "") << which;
      EXPECT_GT(miskel.TurnsPlayed, 3) << which;
      EXPECT_EQ(CheckInvariants(g.s), "") << which;
    }
  }
}

}  // namespace
}  // namespace vorq
