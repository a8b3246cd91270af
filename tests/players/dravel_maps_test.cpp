// The general's situation maps and his assessment of cities and factories, on small
// hand-made boards.

#include <gtest/gtest.h>

#include <algorithm>

#include "players/dravel_fixture.h"

namespace vorq {
namespace {

using testing::DravelBoard;

// Rings are hex distances + 1 within n, only on the board, and a corner never reaches a
// cell by a detour off the board.
TEST(DravelMaps, MarkDistancesMarksHexDistancePlusOneWithinTheRing) {
  struct Case {
    int centre, n;
  };
  for (const Case c : {Case{0, 3}, Case{19, 4}, Case{280, 2}, Case{299, 5}, Case{150, 8}}) {
    DravelBoard b;
    b.Ready();
    b.player.ZoneWork.fill(0);
    b.player.MarkDistances(b.game, c.centre, c.n);
    for (int cell = 0; cell < kCells; ++cell) {
      const int d = HexDistance(c.centre, cell);
      EXPECT_EQ(b.player.ZoneWork[cell], d <= c.n ? d + 1 : 0)
          << "centre " << c.centre << " cell " << cell;
    }
  }
}

TEST(DravelMaps, MarkDistancesKeepsTheNearestOfSeveralCentres) {
  DravelBoard b;
  b.Ready();
  b.player.ZoneWork.fill(0);
  b.player.MarkDistances(b.game, 150, 4);
  b.player.MarkDistances(b.game, 154, 4);
  for (int cell = 0; cell < kCells; ++cell) {
    const int d = std::min(HexDistance(150, cell), HexDistance(154, cell));
    EXPECT_EQ(b.player.ZoneWork[cell], d <= 4 ? d + 1 : 0) << cell;
  }
}

// Two enemy infantry side by side next to an own tank: 2 next to either, 1 two cells away,
// 0 on their own cells.
TEST(DravelMaps, PressureOfTwoAdjacentEnemies) {
  DravelBoard b;
  b.Places({{299, BlueCity}, {0, RedCity}});
  b.Add(kBlue, kTank, 150);
  b.Add(kRed, kInfantry, 152);
  b.Add(kRed, kInfantry, 153);
  b.Ready();
  ASSERT_EQ(HexDistance(152, 153), 1);
  b.player.MapThreatFlags(b.game);
  b.player.MapPressure(b.game);
  for (int cell = 0; cell < kCells; ++cell) {
    const int d = std::min(HexDistance(cell, 152), HexDistance(cell, 153));
    const int want = d == 1 ? 2 : d == 2 ? 1 : 0;
    EXPECT_EQ(b.player.Pressure[cell], want) << cell;
  }
  // An enemy far from every own unit presses on nobody.
  b.s.Units[kBlue][1].Strength = 0;
  b.player.MapThreatFlags(b.game);
  b.player.MapPressure(b.game);
  EXPECT_EQ(*std::max_element(b.player.Pressure.begin(), b.player.Pressure.end()), 0);
}

TEST(DravelMaps, ThreatFlagsByDistanceAndKind) {
  DravelBoard b;
  b.Places({{299, BlueCity}, {0, RedCity}});
  b.Add(kBlue, kTank, 40);
  b.Add(kBlue, kHelicopter, 45);
  b.Add(kRed, kInfantry, 250);
  b.Add(kRed, kHelicopter, 255);
  b.Add(kRed, kTank, 200, 0);  // destroyed: threatens nobody
  b.s.Occupant[200] = 0;
  b.Ready();
  b.player.MapThreatFlags(b.game);
  for (int cell = 0; cell < kCells; ++cell) {
    int want = 0;
    if (HexDistance(cell, 250) <= 4) want |= 1;
    if (HexDistance(cell, 255) <= 8) want |= 2;
    if (HexDistance(cell, 40) <= 3) want |= 4;
    if (HexDistance(cell, 45) <= 6) want |= 8;
    EXPECT_EQ(b.player.ThreatFlags[cell], want) << cell;
  }
}

TEST(DravelMaps, MainTargetIsTheFirstFactoryElseTheFirstCityOnceTheArmyIsGone) {
  struct Case {
    bool factory, units;
    int want;
  };
  for (const Case c : {Case{true, true, 60}, Case{false, true, 200}, Case{false, false, 20}}) {
    DravelBoard b;
    b.Places({{299, BlueCity}, {20, RedCity}, {22, RedCity}});
    if (c.factory) b.Places({{60, RedFactory}, {62, RedFactory}});
    if (c.units) b.Add(kRed, kInfantry, 200);
    b.Ready();
    EXPECT_EQ(b.player.MainTarget(b.s), c.want) << c.factory << c.units;
  }
}

// A unit destroyed earlier in the turn keeps its record until the turn ends: it is no main
// target (the first living unit is; with none alive, the first city), and an own destroyed
// unit does not make the way dearer in the approach maps.
TEST(DravelMaps, DestroyedUnitsNeitherDrawNorBlock) {
  for (bool anyAlive : {true, false}) {
    DravelBoard b;
    b.Places({{299, BlueCity}, {20, RedCity}, {22, RedCity}});
    b.Add(kRed, kInfantry, 200);
    b.Add(kRed, kInfantry, 205);
    b.Destroy(kRed, 1);
    if (!anyAlive) b.Destroy(kRed, 2);
    b.Ready();
    EXPECT_EQ(b.player.MainTarget(b.s), anyAlive ? 205 : 20) << anyAlive;
  }

  // The approach toward 20 along a causeway (row 1) from 30, with an own unit standing on 25.
  auto approach = [](int ownStrength) {
    DravelBoard b;
    b.Fill(Sea);
    for (int c = 21; c < 40; ++c) b.s.Terrain[c] = Plain;
    b.Places({{299, BlueCity}, {20, RedCity}});
    if (ownStrength >= 0) b.Add(kBlue, kInfantry, 25, ownStrength);
    if (ownStrength == 0) b.Destroy(kBlue, 1);
    b.Ready();
    b.player.ApproachMap(b.game, 20, kInfantry, 88, 3);
    return b.s.CellWork;
  };
  const auto none = approach(-1);
  EXPECT_LT(approach(10)[30], none[30]) << "a living unit is in the way";
  EXPECT_EQ(approach(0), none) << "a destroyed one is not";
}

// With the enemy's army gone the tank's pull grows with the distance from the enemy's last
// place, the infantry's is highest next to it.
TEST(DravelMaps, TargetPullTurnsAroundOnceTheEnemyArmyIsGone) {
  DravelBoard b;
  b.Places({{299, BlueCity}, {20, RedCity}});
  b.Add(kBlue, kTank, 150);
  b.Ready();
  b.player.MapTargetPull(b.game, kTank);
  EXPECT_FLOAT_EQ(b.player.TargetPull[20], -0.01f);
  EXPECT_LT(b.player.TargetPull[21], b.player.TargetPull[150]);
  EXPECT_LT(b.player.TargetPull[150], b.player.TargetPull[299]);
  b.player.MapTargetPull(b.game, kInfantry);
  EXPECT_FLOAT_EQ(b.player.TargetPull[20], 1.03f);
  EXPECT_GT(b.player.TargetPull[21], b.player.TargetPull[150]);

  // An enemy unit brings the pull back toward it for every type.
  b.Add(kRed, kInfantry, 100);
  b.player.MapTargetPull(b.game, kTank);
  EXPECT_FLOAT_EQ(b.player.TargetPull[100], 1.03f);
}

// An island city that tanks cannot reach: its approach map is 89 on it, 88 on the sea
// around it (a tank there could land) and 0 beyond; a tank elsewhere is not counted.
TEST(DravelMaps, UnreachableKeyLocationHasApproachOnlyOnAndNextToIt) {
  DravelBoard b;
  b.Fill(Sea);
  for (int c = 0; c < 60; ++c) b.s.Terrain[c] = Plain;
  b.Places({{5, BlueCity}, {15, RedCity}, {150, NeutralCity}});
  b.Add(kBlue, kTank, 45);
  b.Add(kRed, kTank, 35);
  b.Ready();
  ASSERT_EQ(b.player.KeyCount, 3);
  const int island = 2;  // key locations run in cell order: 5, 15, 150
  b.player.MapKeyApproaches(b.game, kTank);
  EXPECT_TRUE(b.player.KeyApproach.Computed(kTank));
  for (int cell = 0; cell < kCells; ++cell) {
    const int d = HexDistance(cell, 150);
    EXPECT_EQ(b.player.KeyApproach(kTank, cell, island), d == 0 ? 89 : d == 1 ? 88 : 0) << cell;
  }
  b.player.CountKeyReach(b.game);
  const KeyRecord& rec = b.player.KeyStats[island];
  EXPECT_EQ(rec.Nearest[kBlue], 100);
  EXPECT_EQ(rec.Reach[kBlue][3][kTank], 0);
  // The tank two cells from BLUE's city is there within one turn.
  EXPECT_EQ(b.player.KeyStats[0].Reach[kBlue][1][kTank], 1);
  EXPECT_EQ(b.player.KeyStats[0].Reach[kBlue][0][kTank], 0);
  EXPECT_EQ(b.player.KeyStats[0].Nearest[kBlue], 2);
}

// Which own infantry can capture this turn: a city holder joins only when another capturing
// infantry can reach its city, and the enemy's units block the way.
TEST(DravelMaps, CaptureReachChainsCityHolders) {
  DravelBoard b;
  b.Places({{299, BlueCity}, {0, RedCity}, {104, BlueCity}});
  b.Add(kBlue, kInfantry, 100);     // in the field, reaches 104 (two cells away)
  b.Add(kBlue, kInfantry, 104);     // holds the city 104
  b.Add(kBlue, kInfantry, 299, 3);  // weak holder: never joins the chain
  b.Add(kRed, kInfantry, 10);
  b.Ready();
  ASSERT_EQ(HexDistance(100, 104), 4);
  b.player.MapCaptureReach(b.game, kTank);
  // Unit 1 reaches cells within 3 steps; 104 is 4 away, so the holder stays out.
  EXPECT_EQ(b.player.CaptureReach[104], 0);
  EXPECT_EQ(b.player.CaptureReach[100], 4);
  EXPECT_EQ(b.player.CaptureReach[101], 3);

  b.s.Units[kBlue][1].Cell = 102;  // now two steps from the city
  b.s.Occupant[100] = 0;
  b.s.Occupant[102] = UnitId(kBlue, 1);
  b.player.MapCaptureReach(b.game, kTank);
  EXPECT_GT(b.player.CaptureReach[104], 0);
  EXPECT_EQ(b.player.CaptureReach[106], 2);  // two steps from the holder, out of unit 1's reach
  EXPECT_EQ(b.player.CaptureReach[298], 0);  // the weak holder's city
  // Infantry orders leave out the weak in the field too.
  b.s.Units[kBlue][1].Strength = 4;
  b.player.MapCaptureReach(b.game, kInfantry);
  EXPECT_EQ(b.player.CaptureReach[102], 0);
}

TEST(DravelAssessment, EnemyOnAnOwnCityPullsEveryTypeAndOwnFactoriesNeverPullThemselves) {
  for (int t : {kInfantry, kTank, 4}) {
    DravelBoard b;
    b.Places({{0, RedCity}, {150, BlueCity}, {254, BlueFactory}});
    b.Add(kBlue, t, 200);
    b.Add(kRed, kTank, 150);  // on BLUE's city
    b.Add(kRed, kTank, 255);  // next to BLUE's factory
    b.Ready();
    b.player.MapTargetPull(b.game, t);
    b.player.AssessObjectives(b.game, t, 1);
    const auto& row = b.player.Attraction[kBlue];
    const int city = 1;  // key locations: 0, 150, 254
    ASSERT_EQ(b.player.KeyCells[city], 150);
    EXPECT_FLOAT_EQ(row[150], 118) << t;
    for (int x : {149, 170, 200}) {
      EXPECT_GE(row[x], static_cast<float>(b.player.KeyApproach(t, x, city))) << t << " " << x;
    }
    // The factory, last in the list, keeps its 0 while the cells around it pull.
    EXPECT_FLOAT_EQ(row[254], 0) << t;
    EXPECT_GT(row[253], 0) << t;
    // No neutral place on this map: row 2 stays empty.
    EXPECT_EQ(*std::max_element(b.player.Attraction[kNeutral].begin(),
                                b.player.Attraction[kNeutral].begin() + kCells),
              0.0f);
  }
}

// An own infantry on an own city with no enemy infantry near and at least as many own units
// within a turn: only when that infantry is the one being ordered and an enemy is within one
// turn does the city keep its own value (117); otherwise the city is left out.
TEST(DravelAssessment, GuardedCityCountsOnlyForItsOwnGuard) {
  struct Case {
    int ordered;  // unit index being ordered
    int enemyCell;
    float want;
  };
  // Unit 1 stands on the city 150 (BLUE's only one); the tanks 2 and 3 next to it. The enemy
  // tank at 155 is within one turn of the city (5 move points), at 10 it is not.
  for (const Case c : {Case{1, 155, 117}, Case{2, 155, 0}, Case{1, 10, 0}}) {
    DravelBoard b;
    b.Places({{0, RedCity}, {150, BlueCity}});
    b.Add(kBlue, kInfantry, 150);
    b.Add(kBlue, kTank, 152);
    b.Add(kBlue, kTank, 153);
    b.Add(kRed, kTank, c.enemyCell);
    b.Ready();
    const int t = b.Unit(kBlue, c.ordered).Type;
    b.player.MapTargetPull(b.game, t);
    b.player.AssessObjectives(b.game, t, c.ordered);
    EXPECT_FLOAT_EQ(b.player.Attraction[kBlue][150], c.want) << c.ordered << " " << c.enemyCell;
  }
}

}  // namespace
}  // namespace vorq
