// The general's production at the end of his turn.

#include <gtest/gtest.h>

#include "players/dravel_fixture.h"

namespace vorq {
namespace {

using testing::DravelBoard;

// BLUE with the given own factories (the first one occupied by an own unit when told), a
// RED factory, and own tanks and one RED infantry standing about.
void Board(DravelBoard& b, const std::vector<int>& factories, int ownUnits, bool occupied) {
  b.Places({{0, RedCity}, {299, BlueCity}, {20, RedFactory}});
  for (int f : factories) b.Places({{f, BlueFactory}});
  for (int i = 0; i < ownUnits; ++i) b.Add(kBlue, kTank, 100 + 2 * i);
  if (occupied) b.Add(kBlue, kTank, factories.front());
  b.Add(kRed, kInfantry, 60);
  b.Ready();
}

TEST(DravelProduction, FirstTurnScoutIsAnArmouredCarAtTheLastFactory) {
  DravelBoard b;
  b.s.TurnNumber = 1;
  Board(b, {279, 277}, 0, false);
  b.s.Funds[kBlue] = 1000;
  b.player.BuildUnits(b.game);
  const int last = b.s.FactoryCells[kBlue][1];
  ASSERT_GE(b.s.UnitCount[kBlue], 1);
  EXPECT_EQ(b.Unit(kBlue, 1).Type, 2);
  EXPECT_EQ(b.Unit(kBlue, 1).Cell, last);
  EXPECT_EQ(b.Unit(kBlue, 1).Mark, 1.0f);
  EXPECT_EQ(b.player.MarkedCount[2], 0);
  EXPECT_BOARD_SOUND(b.s);
}

// How often a wish passes its conditions (its count grows even when the occupied factory
// refuses the unit) over many draws.
template <typename Setup>
int WishesPassed(int type, Setup setup) {
  DravelBoard b;
  b.s.TurnNumber = 5;
  setup(b);
  int passed = 0;
  for (int round = 0; round < 100; ++round) {
    b.player.CountTypes(b.s);
    const int before = b.player.TypeCount[kBlue][type];
    const int units = b.s.UnitCount[kBlue];
    b.player.BuildUnits(b.game);
    EXPECT_EQ(b.s.UnitCount[kBlue], units);  // the occupied factory built nothing
    passed += b.player.TypeCount[kBlue][type] - before;
  }
  return passed;
}

TEST(DravelProduction, NoHelicoptersFromASingleFactory) {
  auto rich = [](int factories) {
    return [factories](DravelBoard& b) {
      Board(b, factories == 1 ? std::vector<int>{279} : std::vector<int>{279, 277}, 12, true);
      b.s.Funds[kBlue] = 100000;
      // The second factory is occupied too.
      if (factories == 2) b.Add(kBlue, kTank, 277);
    };
  };
  EXPECT_EQ(WishesPassed(kHelicopter, rich(1)), 0);
  EXPECT_GT(WishesPassed(kHelicopter, rich(2)), 0);
}

// The assault troops' wish counts the money above each full thousand: nothing at 2000,
// 999 at 1999, so then they are wished for whenever the draw allows.
TEST(DravelProduction, AssaultTroopsWishFollowsTheMoneyAboveTheThousand) {
  auto funds = [](int amount) {
    return [amount](DravelBoard& b) {
      Board(b, {279}, 3, true);
      b.s.Funds[kBlue] = amount;
    };
  };
  EXPECT_EQ(WishesPassed(3, funds(2000)), 0);
  EXPECT_GT(WishesPassed(3, funds(1999)), 50);
}

TEST(DravelProduction, NothingOnceTheEnemyArmyIsGoneAndTenUnitsStand) {
  for (int units : {10, 9}) {
    DravelBoard b;
    b.s.TurnNumber = 5;
    b.Places({{0, RedCity}, {299, BlueCity}, {279, BlueFactory}});
    for (int i = 0; i < units; ++i) b.Add(kBlue, kTank, 100 + 2 * i);
    b.Ready();
    b.s.Funds[kBlue] = 5000;
    Random before = b.rng;
    b.player.BuildUnits(b.game);
    const bool drew = before.NextBits() != b.rng.NextBits();
    EXPECT_EQ(b.s.UnitCount[kBlue] > units, units < 10) << units;
    EXPECT_EQ(drew, units < 10) << units;
  }
}

}  // namespace
}  // namespace vorq
