// One unit's orders: each type's scoring rule decides where it goes, and the attack choice
// whether and whom it attacks.

#include <gtest/gtest.h>

#include "players/dravel_fixture.h"

namespace vorq {
namespace {

using testing::DravelBoard;

// A tank on a neutral city holds it while no capturing infantry can reach it, and leaves it
// to the infantry that can, which then takes it.
TEST(DravelOrders, TankHoldsACityOnlyWhenNoInfantryCanReachIt) {
  for (bool infantry : {false, true}) {
    DravelBoard b;
    b.Places({{0, RedCity}, {299, BlueCity}, {150, NeutralCity}});
    const int tank = b.Add(kBlue, kTank, 150);
    const int inf = infantry ? b.Add(kBlue, kInfantry, 152) : 0;
    b.Add(kRed, kInfantry, 0);
    b.Ready();
    b.Order(tank);
    EXPECT_EQ(b.Unit(kBlue, tank).Cell == 150, !infantry) << infantry;
    EXPECT_EQ(b.Unit(kBlue, tank).Acted, 1);
    if (!infantry) {
      EXPECT_FLOAT_EQ(b.s.CellScore[150], 138 + b.player.TargetPull[150]);
      continue;
    }
    EXPECT_FLOAT_EQ(b.s.CellScore[150], -1 + b.player.TargetPull[150]);
    b.Order(inf);
    EXPECT_EQ(b.Unit(kBlue, inf).Cell, 150);
    EXPECT_EQ(b.s.Terrain[150], BlueCity);
    EXPECT_BOARD_SOUND(b.s);
  }
}

// A helicopter hunts next to enemy units; at strength 4 it heads for the home map instead.
TEST(DravelOrders, WeakHelicopterHeadsHome) {
  for (int strength : {10, 4}) {
    DravelBoard b;
    b.Places({{0, RedCity}, {299, BlueCity}});
    const int heli = b.Add(kBlue, kHelicopter, 150, strength);
    b.Add(kRed, kTank, 144);
    b.Ready();
    b.Order(heli);
    const int at = b.Unit(kBlue, heli).Cell;
    if (strength == 10) {
      EXPECT_EQ(HexDistance(at, 144), 1) << at;
    } else {
      EXPECT_LE(HexDistance(at, 299), HexDistance(150, 299) - 6) << at;
    }
  }
}

// Units destroyed earlier in the turn keep their records until the turn ends; the fire
// support must not take them for living enemies. A helicopter hunts beside the living
// infantry, not beside the record of a destroyed tank (worth six times as much alive), and
// an escorting anti-aircraft gun heads for the living helicopter, not for the destroyed one
// that comes last in the list.
TEST(DravelOrders, FireSupportHuntsOnlyLivingEnemies) {
  const int west = 144, east = 156;  // six cells either side of 150
  {
    DravelBoard b;
    b.Places({{0, RedCity}, {299, BlueCity}});
    const int heli = b.Add(kBlue, kHelicopter, 150);
    b.Destroy(kRed, b.Add(kRed, kTank, west));
    b.Add(kRed, kInfantry, east);
    b.Ready();
    b.Order(heli);
    EXPECT_EQ(HexDistance(b.Unit(kBlue, heli).Cell, east), 1) << b.Unit(kBlue, heli).Cell;
  }
  for (bool deadLast : {false, true}) {
    DravelBoard b;
    b.Places({{0, RedCity}, {299, BlueCity}});
    const int gun = b.Add(kBlue, 5, 150);
    b.Add(kRed, kHelicopter, deadLast ? west : east);
    b.Add(kRed, kHelicopter, deadLast ? east : west);
    b.Destroy(kRed, deadLast ? 2 : 1);
    b.Ready();
    b.Order(gun);
    const int at = b.Unit(kBlue, gun).Cell;
    EXPECT_LT(HexDistance(at, west), HexDistance(150, west)) << deadLast << " at " << at;
  }
}

// Two helicopters in range of an anti-aircraft gun that cannot move: the gun attacks the
// lower-ranked one, not the top target.
TEST(DravelOrders, AntiAircraftGunAttacksTheLowerRankedOfTwoHelicopters) {
  DravelBoard b;
  b.Fill(Sea);
  b.Places({{0, RedCity}, {299, BlueCity}, {150, Plain}});
  const int gun = b.Add(kBlue, 5, 150);
  b.Add(kRed, kHelicopter, 190);  // in range 2; the enemy's first unit, its main target
  b.Add(kRed, kHelicopter, 130);  // in range 1
  b.Ready();
  b.Order(gun);
  EXPECT_EQ(b.Unit(kBlue, gun).Cell, 150);
  EXPECT_EQ(b.Unit(kBlue, gun).Acted, 1);
  // The gun cannot reach the main target, so its full pull (100 x 1.03) ranks the helicopter
  // on it first; the gun attacks the other one.
  EXPECT_GT(b.s.CellScore[190], b.s.CellScore[130]);
  EXPECT_EQ(b.Unit(kRed, 1).Experience, 0);
  EXPECT_EQ(b.Unit(kRed, 2).Experience, 1);
  EXPECT_BOARD_SOUND(b.s);
}

// Infantry that has moved onto a city holds fire when the enemy would hurt it more than a
// third of what it would do, and so keeps the city; a weak enemy it attacks.
TEST(DravelOrders, InfantryOnACityKeepsItRatherThanTradeBlows) {
  struct Case {
    int enemyType, enemyStrength;
    bool attacks;
  };
  for (const Case c : {Case{kTank, 10, false}, Case{kInfantry, 1, true}}) {
    DravelBoard b;
    b.Places({{0, RedCity}, {299, BlueCity}, {150, NeutralCity}});
    const int inf = b.Add(kBlue, kInfantry, 152);
    b.Add(kRed, c.enemyType, 130, c.enemyStrength);
    b.Ready();
    b.Order(inf);
    EXPECT_EQ(b.Unit(kBlue, inf).Cell, 150) << c.enemyType;
    EXPECT_EQ(b.s.Terrain[150], BlueCity) << c.enemyType;
    EXPECT_EQ(b.Unit(kRed, 1).Experience, c.attacks ? 1 : 0) << c.enemyType;
    EXPECT_EQ(b.s.SelectedUnit, 0);
  }
}

// An armoured car away from cities whose top target stands on a city attacks it when the
// target's rounded damage on it is at most three times its own; otherwise it picks by net
// damage and here holds fire (every candidate's value is 0 or less).
TEST(DravelOrders, ArmouredCarAttacksATargetOnACityWhenTheTradeIsFair) {
  struct Case {
    int enemyType;
    bool attacks;
  };
  // Car against infantry: it does 8.5 -> 8, takes 1.5 -> 2. Against a tank: it does 1.5 -> 2,
  // takes 7.5 -> 8 (8 / 3 > 2), and the net damage is negative.
  for (const Case c : {Case{kInfantry, true}, Case{kTank, false}}) {
    DravelBoard b;
    b.Fill(Sea);
    b.Places({{0, RedCity}, {299, BlueCity}, {150, Plain}, {130, NeutralCity}});
    b.Add(kBlue, 2, 150);
    b.Add(kRed, c.enemyType, 130);
    b.Ready();
    b.Order(1);
    EXPECT_EQ(b.Unit(kBlue, 1).Cell, 150);
    EXPECT_EQ(b.Unit(kRed, 1).Experience, c.attacks ? 1 : 0) << c.enemyType;
  }
}

}  // namespace
}  // namespace vorq
