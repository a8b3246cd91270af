#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "actions/play_fixture.h"
#include "actions/unit_actions.h"
#include "rules/combat.h"
#include "rules/forecast.h"
#include "support/test_support.h"

namespace vorq {
namespace {

using testing::TestGame;

// One attack with the real unit table: the attacker waits on `at` (it still stands on
// `from`), the defender stands `distance` steps up.
struct Case {
  std::string name;
  int attacker, defender;  // types
  int side;                // side of the attacker
  int atTerrain, defTerrain;
  int atStrength, defStrength;
  int atExperience, defExperience;
  int distance;
};

constexpr int kFrom = 41;  // plain ground the attacker leaves
constexpr int kAt = 45;    // where it waits to attack

void PlaceDuel(GameState& s, const Case& c) {
  const int a = c.side, d = 1 - c.side;
  const int defCell = kAt + 20 * c.distance;
  s.CurrentSide = a;
  s.UnitCount = {1, 1};
  s.Terrain.fill(Plain);
  s.Terrain[kAt] = c.atTerrain;
  s.Terrain[defCell] = c.defTerrain;
  s.Occupant.fill(0);
  s.Units[a][1] = {
      .Cell = kFrom, .Type = c.attacker, .Strength = c.atStrength, .Experience = c.atExperience};
  // The defender's Acted holds its distance while it is a target.
  s.Units[d][1] = {.Cell = defCell,
                   .Type = c.defender,
                   .Acted = c.distance,
                   .Strength = c.defStrength,
                   .Experience = c.defExperience};
  s.Occupant[kFrom] = UnitId(a, 1);
  s.Occupant[defCell] = UnitId(d, 1);
  s.BattleDisplay = false;
}

class ForecastAgreesWithBattles : public ::testing::TestWithParam<Case> {};

// Many real battles through the combat code with the game's generator: every loss lies
// within the forecast's bounds, each loss comes about as often as its forecast chance, and
// the most likely loss is the most frequent one.
TEST_P(ForecastAgreesWithBattles, BoundsChancesAndMode) {
  const Case& c = GetParam();
  constexpr int kBattles = 10000;
  constexpr double kSlack = 0.025;  // five standard deviations of a frequency at worst
  TestGame t;
  PlaceDuel(t.s, c);
  const int a = c.side, d = 1 - c.side;

  const Random before = t.rng;
  const BattleForecast f = ForecastBattle(t.s, a, 1, kAt, 1, c.distance);
  Random untouched = before;
  EXPECT_EQ(t.rng.NextBits(), untouched.NextBits()) << "the forecast drew from the generator";

  std::array<std::array<int, 11>, 2> seen{};  // [attacker 0 / defender 1][loss]
  t.s.Units[a][1].Cell = kAt;                 // the attack commits the move
  t.s.Occupant[kFrom] = 0;
  t.s.Occupant[kAt] = UnitId(a, 1);
  const GameState start = t.s;
  for (int n = 0; n < kBattles; ++n) {
    t.s = start;
    t.rng.Seed(n);
    SetUpBattle(t.game, 1, 1);  // unit 1 of each side
    RunBattle(t.game);
    const int lostA = c.atStrength - t.s.Units[a][1].Strength;
    const int lostD = c.defStrength - t.s.Units[d][1].Strength;
    ASSERT_GE(lostA, f.Attacker.Lowest);
    ASSERT_LE(lostA, f.Attacker.Highest);
    ASSERT_GE(lostD, f.Defender.Lowest);
    ASSERT_LE(lostD, f.Defender.Highest);
    ++seen[0][static_cast<size_t>(lostA)];
    ++seen[1][static_cast<size_t>(lostD)];
  }

  EXPECT_EQ(f.StrikesBack, c.distance >= t.s.UnitTypes[c.defender].MinRange &&
                               c.distance <= t.s.UnitTypes[c.defender].MaxRange);
  const std::array<const LossForecast*, 2> forecasts{&f.Attacker, &f.Defender};
  for (int who = 0; who < 2; ++who) {
    const LossForecast& lf = *forecasts[static_cast<size_t>(who)];
    const auto& counts = seen[static_cast<size_t>(who)];
    double total = 0;
    for (int n = 0; n <= 10; ++n) {
      const double freq = static_cast<double>(counts[static_cast<size_t>(n)]) / kBattles;
      EXPECT_NEAR(freq, lf.Chance[static_cast<size_t>(n)], kSlack)
          << (who == 0 ? "attacker" : "defender") << " losing " << n;
      total += lf.Chance[static_cast<size_t>(n)];
    }
    EXPECT_DOUBLE_EQ(total, 1.0);
    // The bounds are the losses that can happen, not wider.
    EXPECT_GT(lf.Chance[static_cast<size_t>(lf.Lowest)], 0);
    EXPECT_GT(lf.Chance[static_cast<size_t>(lf.Highest)], 0);
    const int top =
        static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    EXPECT_EQ(lf.Chance[static_cast<size_t>(lf.MostLikely)],
              *std::max_element(lf.Chance.begin(), lf.Chance.end()));
    EXPECT_GE(counts[static_cast<size_t>(lf.MostLikely)],
              counts[static_cast<size_t>(top)] - kSlack * kBattles)
        << (who == 0 ? "attacker" : "defender");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Battles, ForecastAgreesWithBattles,
    ::testing::Values(
        Case{"InfantryOnPlain", kInfantry, kInfantry, kBlue, Plain, Plain, 10, 10, 0, 0, 1},
        Case{"TankAgainstInfantryInForest", kTank, kInfantry, kRed, Plain, Forest, 7, 10, 3, 12, 1},
        Case{"TankAgainstAntiAircraftAtTwo", kTank, 5, kBlue, Road, Plain, 10, 6, 0, 40, 2},
        Case{"ArtilleryFromAfarNoAnswer", kArtillery, kTank, kRed, Plain, Mountain, 9, 10, 5, 0, 3},
        Case{"ArtilleryCannotAnswerNeighbour", kInfantry, kArtillery, kBlue, Forest, BlueCity, 10,
             8, 1, 0, 1},
        Case{"HelicopterAgainstAntiAircraft", kHelicopter, 5, kBlue, RedCity, Plain, 4, 10, 20, 7,
             1},
        Case{"AssaultOddExperienceOnRoad", 3, 2, kRed, Road, Road, 3, 2, 7, 9, 1},
        Case{"AttackerCoverComesFromTheWaitingCell", kTank, kTank, kBlue, Mountain, Forest, 10, 10,
             0, 0, 1}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The shape of the forecast where the numbers are plain: factors 5 to 14 over the 64 draws,
// and a defender that cannot answer costs the attacker nothing.
TEST(Forecast, FactorsAndAnUnansweredAttack) {
  int all = 0;
  for (int f = kLowestFactor; f <= kHighestFactor; ++f) all += FactorWays(f);
  EXPECT_EQ(all, 64);
  EXPECT_EQ(FactorWays(14), 1);
  EXPECT_EQ(FactorWays(5), 1);
  EXPECT_EQ(FactorWays(9), 12);  // 9.5 is the mean: 9 and 10 share the middle
  EXPECT_EQ(FactorWays(10), 12);

  TestGame t;
  PlaceDuel(t.s, Case{"", kArtillery, kInfantry, kBlue, Plain, Plain, 10, 10, 0, 0, 2});
  const BattleForecast f = ForecastBattle(t.s, kBlue, 1, kAt, 1, 2);
  EXPECT_FALSE(f.StrikesBack);
  EXPECT_EQ(f.Attacker.Lowest, 0);
  EXPECT_EQ(f.Attacker.Highest, 0);
  EXPECT_EQ(f.Attacker.Chance[0], 1.0);
  // Artillery 65 against infantry on a plain: factor f deals Int(65 * 100 * 10 * f / 100000).
  EXPECT_EQ(f.Defender.Lowest, 3);   // 3.25 at factor 5
  EXPECT_EQ(f.Defender.Highest, 9);  // 9.1 at factor 14
  // Factors 8 and 9 (22 draws) both deal 5; 10 deals 6 (12 draws), 11 and 12 deal 7 (16).
  EXPECT_EQ(f.Defender.MostLikely, 5);
  EXPECT_DOUBLE_EQ(f.Defender.Chance[5], 22.0 / 64);
}

// What the panel tells on the way to an attack: nothing while idle; before moving, the
// forecast from the cell under the unit's picture or whether another cell would reach; while
// waiting to attack, the same forecast the targeting's distance gives.
TEST(Forecast, OnHoverFollowsTheWayToTheAttack) {
  testing::PlayGame g;
  GameState& s = g.s;
  const int tank = g.Add(kBlue, kTank, 45);
  const int near = g.Add(kRed, kInfantry, 85);   // two cells up
  const int afar = g.Add(kRed, kInfantry, 145);  // five up: reachable after moving
  const int beyond = g.Add(kRed, kTank, 245);    // ten up: out of every reach
  const int own = g.Add(kBlue, kInfantry, 44);
  RingTable rings;
  using Kind = HoverForecast::Kind;
  auto hover = [&](int side, int index) { return ForecastOnHover(s, UnitId(side, index), rings); };

  EXPECT_EQ(hover(kRed, near).What, Kind::None);  // nothing selected
  UnitPressed(g.game, UnitId(kBlue, tank), Button::Left);
  ASSERT_EQ(s.SelectedUnit, tank);

  const HoverForecast fromStart = hover(kRed, near);
  EXPECT_EQ(fromStart.What, Kind::Attack);
  EXPECT_TRUE(fromStart.BeforeMoving);
  EXPECT_EQ(fromStart.Battle, ForecastBattle(s, kBlue, tank, 45, near, 2));
  EXPECT_FALSE(fromStart.Battle.StrikesBack);  // infantry does not answer at two cells
  EXPECT_EQ(hover(kRed, afar).What, Kind::OutOfReach);
  EXPECT_TRUE(hover(kRed, afar).ReachableByMoving);
  EXPECT_EQ(hover(kRed, beyond).What, Kind::OutOfReach);
  EXPECT_FALSE(hover(kRed, beyond).ReachableByMoving);
  EXPECT_EQ(hover(kBlue, own).What, Kind::None);

  // The picture moves next to the infantry: now it answers.
  CellPressed(g.game, 65, Button::Left, Presser::Person);
  const HoverForecast beforeMoving = hover(kRed, near);
  ASSERT_EQ(beforeMoving.What, Kind::Attack);
  EXPECT_TRUE(beforeMoving.Battle.StrikesBack);

  // Confirmed: the targeting's distances give the very same forecast.
  UnitPressed(g.game, UnitId(kBlue, tank), Button::Left);
  ASSERT_EQ(s.SelectedUnit, tank + 1000);
  const HoverForecast waiting = hover(kRed, near);
  EXPECT_EQ(waiting.What, Kind::Attack);
  EXPECT_FALSE(waiting.BeforeMoving);
  EXPECT_EQ(waiting.Battle, beforeMoving.Battle);
  EXPECT_EQ(hover(kRed, afar).What, Kind::OutOfReach);

  s.PlayerChoice[kBlue] = BaseComputer;  // a computer's turn tells the person nothing
  EXPECT_EQ(hover(kRed, near).What, Kind::None);
}

}  // namespace
}  // namespace vorq
