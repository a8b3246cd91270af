/*
 * Tests the battle rules on a one-against-one Duel with zeroed unit tables, so each test sets only
 * the attack, cover and range numbers it needs. SetUpBattle records the pair and opens the screen.
 * RunBattle draws the factors, applies losses and drives the view. DrawBattle with ApplyLosses
 * computes the same result on a copy, without a view. Expected damage here is round(A' × (100 − E)
 * × S × F) / 100000, where A' is the attack plus half the experience, E the defender's cover, S
 * the striker's strength and F the factor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "rules/combat.h"
#include "support/test_support.h"

namespace vorq {
namespace {

using testing::TestGame;

constexpr int kBlueCell = 45;
constexpr int kNear = 65;  // one step up from kBlueCell
constexpr int kFar = 85;   // two steps up

// The random factor of one strike, drawn the way the battle draws it.
int Factor(Random& r) {
  int f = 14;
  for (int n = 0; n < 3; ++n) f -= static_cast<int>(static_cast<double>(r.Next()) * 4);
  return f;
}

// The first seed whose draws satisfy pred.
int FindSeed(const std::function<bool(Random&)>& pred) {
  for (int seed = 0; seed < 100000; ++seed) {
    Random r;
    r.Seed(seed);
    if (pred(r)) return seed;
  }
  ADD_FAILURE() << "no seed found";
  return 0;
}

// A BLUE unit 1 on kBlueCell and a RED unit 1 at a distance of 1 or 2, on plain ground,
// with unit types whose numbers each test sets itself.
struct Duel {
  TestGame t;
  GameState& s = t.s;
  // Both units stand on ground left at its default terrain, which the tests treat as Plain.
  Duel(int attacker, int distance) {
    s.CurrentSide = attacker;
    s.UnitCount = {1, 1};
    const int redCell = distance == 1 ? kNear : kFar;
    s.Units[0][1] = {.Cell = kBlueCell, .Type = 0, .Acted = 0, .Strength = 10};
    s.Units[1][1] = {.Cell = redCell, .Type = 1, .Acted = 0, .Strength = 10};
    s.Occupant[kBlueCell] = UnitId(0, 1);
    s.Occupant[redCell] = UnitId(1, 1);
    // The defender's Acted holds its distance from the attacker while it is targeted.
    s.Units[1 - attacker][1].Acted = distance;
    // Zeroes every attack and cover and sets each range to 1..1, so only the numbers a test sets
    // matter.
    for (auto& type : s.UnitTypes) {
      type.Attack.fill(0);
      type.TerrainEffect.fill(0);
      type.MinRange = 1;
      type.MaxRange = 1;
    }
  }
  UnitRec& Unit(int side) { return s.Units[side][1]; }
  UnitTypeRec& TypeOf(int side) { return s.UnitTypes[Unit(side).Type]; }
  // Attack of side's type against the other's type.
  void SetAttack(int side, int a) { TypeOf(side).Attack[Unit(1 - side).Type] = a; }
  // Reseeds the game's own generator, so the battle draws exactly what a mirror with the same seed
  // draws.
  BattleOutcome Fight(int seed) {
    t.rng.Seed(seed);
    SetUpBattle(t.game, 1, 1);
    return RunBattle(t.game);
  }
  void DisplayOff() { s.BattleDisplay = false; }
  bool LogHas(const std::string& line) const {
    return std::find(t.view.Log.begin(), t.view.Log.end(), line) != t.view.Log.end();
  }
  // Counts log entries that start with prefix; rfind at position 0 tests only the start.
  int LogCount(const std::string& prefix) const {
    return static_cast<int>(std::count_if(t.view.Log.begin(), t.view.Log.end(),
                                          [&](auto& l) { return l.rfind(prefix, 0) == 0; }));
  }
};

TEST(Combat, WorkedExampleFactorNineDealsFour) {
  // A = 60, X = 0, E = 20, S = 10 and factor 9: P = 432000, a damage of 4.
  Duel d(kBlue, 2);  // RED at distance 2 cannot answer, so only BLUE draws
  d.SetAttack(kBlue, 60);
  d.TypeOf(kRed).TerrainEffect[Plain] = 20;
  const int seed = FindSeed([](Random& r) { return Factor(r) == 9; });
  const BattleOutcome out = d.Fight(seed);
  EXPECT_EQ(out.Damage[kBlue], 4);
  EXPECT_EQ(out.Damage[kRed], 0);
  EXPECT_EQ(d.Unit(kRed).Strength, 6);
  EXPECT_EQ(d.Unit(kBlue).Strength, 10);
  // BattleStats[type][side] sums the strength each side lost with that type; RED's unit has type
  // 1.
  EXPECT_EQ(d.s.BattleStats[1][kRed], 4);
  EXPECT_EQ(CheckInvariants(d.s), "");
}

// The draws alone, on a copy of the game, give what the battle gives, and change nothing.
TEST(Combat, TheDrawsOnACopyMatchTheBattle) {
  for (int seed = 0; seed < 50; ++seed) {
    Duel d(kRed, 1);
    d.SetAttack(kBlue, 60);
    d.SetAttack(kRed, 45);
    d.Unit(kBlue).Strength = 7;
    // The copy gets the pair set by hand, because SetUpBattle runs only inside Fight.
    d.s.BattlePair = {1, 1};
    const GameState before = d.s;
    Random rng;
    rng.Seed(seed);
    const BattleDraws draws = DrawBattle(before, {true, true}, rng);
    GameState copy = before;
    ApplyLosses(copy, draws);
    const BattleOutcome out = d.Fight(seed);
    EXPECT_EQ(draws.Damage, out.Damage) << seed;
    EXPECT_EQ(draws.FigureOrder, out.FigureOrder) << seed;
    // Equal next draws show that both paths took the same number of draws.
    EXPECT_EQ(rng.Next(), d.t.rng.Next()) << seed;  // as many draws
    for (int side : {kBlue, kRed}) {
      EXPECT_EQ(copy.Units[side][1].Strength, d.Unit(side).Strength) << seed;
      EXPECT_EQ(copy.BattleStats[d.Unit(side).Type][side], d.s.BattleStats[d.Unit(side).Type][side])
          << seed;
    }
  }
}

TEST(Combat, DamageFollowsTheDrawsOverManySeeds) {
  // Both sides strike; BLUE's three draws come first even when RED attacks.
  for (int attacker : {kBlue, kRed}) {
    for (int seed = 0; seed < 200; ++seed) {
      Duel d(attacker, 1);
      d.SetAttack(kBlue, 60);
      d.SetAttack(kRed, 45);
      d.Unit(kBlue).Experience = 7;
      d.Unit(kRed).Strength = 6;
      d.TypeOf(kBlue).TerrainEffect[Plain] = 30;
      d.TypeOf(kRed).TerrainEffect[Plain] = 20;
      Random mirror;
      mirror.Seed(seed);
      // BLUE's factor is drawn first even when RED attacks, so the mirror draws BLUE then RED.
      const int fBlue = Factor(mirror);
      const int fRed = Factor(mirror);
      const BattleOutcome out = d.Fight(seed);
      const int wantBlue =
          static_cast<int>(std::nearbyint((60 + 3.5) * (100 - 20) * 10 * fBlue)) / 100000;
      const int wantRed = static_cast<int>(std::nearbyint(45.0 * (100 - 30) * 6 * fRed)) / 100000;
      ASSERT_EQ(out.Damage[kBlue], wantBlue) << "seed " << seed;
      ASSERT_EQ(out.Damage[kRed], wantRed) << "seed " << seed;
      // Strength never drops below zero.
      ASSERT_EQ(d.Unit(kRed).Strength, std::max(0, 6 - wantBlue));
      ASSERT_EQ(d.Unit(kBlue).Strength, std::max(0, 10 - wantRed));
    }
  }
}

TEST(Combat, FullAttackWithTopFactorDestroysTheDefender) {
  // Attack 100, no experience, no cover, 10 against 10, factor 14: a damage of 14.
  Duel d(kBlue, 1);
  d.SetAttack(kBlue, 100);
  const int seed = FindSeed([](Random& r) { return Factor(r) == 14; });
  const BattleOutcome out = d.Fight(seed);
  EXPECT_EQ(out.Damage[kBlue], 14);
  EXPECT_EQ(d.Unit(kRed).Strength, 0);
  // Only the ten points the unit had count as lost.
  EXPECT_EQ(d.s.BattleStats[1][kRed], 10);
}

TEST(Combat, DamageAboveStrengthLeavesZeroAndCountsWhatTheUnitHad) {
  Duel d(kBlue, 1);
  d.SetAttack(kBlue, 100);  // at least 5 with the lowest factor
  d.Unit(kRed).Strength = 3;
  d.s.BattleStats[1][kRed] = 2;  // earlier losses stay counted
  // Any factor from 5 gives at least 5. The 3 points the unit had are added to the 2 counted
  // before, giving 5.
  const BattleOutcome out = d.Fight(11);
  EXPECT_GE(out.Damage[kBlue], 5);
  EXPECT_EQ(d.Unit(kRed).Strength, 0);
  EXPECT_EQ(d.s.BattleStats[1][kRed], 5);
  EXPECT_EQ(out.StrengthBefore[kRed], 3);
}

TEST(Combat, ADamagedUnitTableNeverHealsOrOverflows) {
  // Cover above 100 would make a strike add strength beyond the unit's ten figures.
  Duel d(kBlue, 1);
  d.SetAttack(kBlue, 60);
  d.SetAttack(kRed, 2000000000);
  // RED's cover of 250 makes (100 − 250) negative, so BLUE's strike must deal 0 and not raise
  // RED's strength.
  d.TypeOf(kRed).TerrainEffect[Plain] = 250;
  // RED's huge attack against a cover of −2000000000 must still give more than 10 damage, not a
  // wrapped value.
  d.TypeOf(kBlue).TerrainEffect[Plain] = -2000000000;
  for (int seed = 0; seed < 20; ++seed) {
    d.Unit(kRed).Strength = 10;
    d.Unit(kBlue).Strength = 10;
    const BattleOutcome out = d.Fight(seed);
    EXPECT_EQ(out.Damage[kBlue], 0);
    EXPECT_EQ(d.Unit(kRed).Strength, 10);
    EXPECT_GT(out.Damage[kRed], 10);
    EXPECT_EQ(d.Unit(kBlue).Strength, 0);
    // Restores BLUE's occupant entry before the next seed, since BLUE ends each round at strength
    // 0.
    d.s.Occupant[kBlueCell] = UnitId(0, 1);
  }
}

TEST(Combat, DefenderStrikesBackWithItsStrengthBeforeTheBattle) {
  Duel d(kBlue, 1);
  d.SetAttack(kBlue, 100);
  d.SetAttack(kRed, 100);
  // Needs two factors of 14 in a row. RED answers with its strength of 10 from before BLUE's
  // strike, so it deals 14 even though it is destroyed.
  const int seed = FindSeed([](Random& r) { return Factor(r) == 14 && Factor(r) == 14; });
  const BattleOutcome out = d.Fight(seed);
  EXPECT_EQ(out.Damage[kRed], 14);
  EXPECT_EQ(d.Unit(kBlue).Strength, 0);
  EXPECT_EQ(d.Unit(kRed).Strength, 0);
}

TEST(Combat, OddExperienceAddsAHalfAndTheProductRoundsBeforeTheDivision) {
  // (36 + 39 × 0.5) × (100 − 1) × 7 × 13 = 499999.5, which rounds to 500000: a damage of 5
  // (dropping the half point or the fraction would give 4).
  Duel d(kBlue, 2);
  d.SetAttack(kBlue, 36);
  d.Unit(kBlue).Experience = 39;
  d.Unit(kBlue).Strength = 7;
  d.TypeOf(kRed).TerrainEffect[Plain] = 1;
  const int seed = FindSeed([](Random& r) { return Factor(r) == 13; });
  const BattleOutcome out = d.Fight(seed);
  EXPECT_EQ(out.Damage[kBlue], 5);
  EXPECT_EQ(d.Unit(kRed).Strength, 5);
}

// The defender strikes back only when the distance lies within its MinRange..MaxRange.
TEST(Combat, CounterAttackNeedsTheDistanceInTheDefendersRange) {
  struct Case {
    int minRange, maxRange, distance;
    bool strikes;
  };
  const Case cases[] = {
      {1, 1, 2, false},  // short range against fire from a distance
      {2, 4, 1, false},  // artillery attacked by an adjacent unit
      {1, 2, 2, true},  {1, 1, 1, true}, {2, 4, 2, true},
  };
  for (const Case& c : cases) {
    Duel d(kBlue, c.distance);
    d.t.view.Recording = true;
    d.SetAttack(kBlue, 50);
    d.SetAttack(kRed, 100);
    d.TypeOf(kRed).MinRange = c.minRange;
    d.TypeOf(kRed).MaxRange = c.maxRange;
    EXPECT_EQ(CanStrikeBack(d.s, kRed, 1), c.strikes) << c.minRange << "-" << c.maxRange;
    const BattleOutcome out = d.Fight(3);
    EXPECT_EQ(out.Strikes[kBlue], true);
    EXPECT_EQ(out.Strikes[kRed], c.strikes);
    // Without a counterattack, the defender's value shows the no-counter text, and its stage
    // column shows "---".
    EXPECT_EQ(d.LogHas("battle value 1 反撃不能"), !c.strikes);
    EXPECT_EQ(d.LogHas("battle stage 基本能力 50 ---"), !c.strikes);
    if (!c.strikes) {
      EXPECT_EQ(out.Damage[kRed], 0);
      EXPECT_EQ(d.Unit(kBlue).Strength, 10);
      // Only the attacker's three draws and the 42 swaps were taken.
      Random mirror;
      mirror.Seed(3);
      // 3 draws for the attacker plus 42 swaps of two draws each gives 87 draws before the next
      // one.
      for (int n = 0; n < 3 + 42 * 2; ++n) mirror.Next();
      EXPECT_EQ(d.t.rng.Next(), mirror.Next());
    } else {
      EXPECT_GE(out.Damage[kRed], 5);
    }
  }
}

TEST(Combat, StagesShowTheRunningValueWithFractionsDropped) {
  // A = 60, S = 7, X = 3, E = 20: 60, Int(42) = 42, Int(43.5) = 43, Int(34.4) = 34.
  Duel d(kRed, 1);
  d.t.view.Recording = true;
  d.SetAttack(kRed, 60);
  d.Unit(kRed).Strength = 7;
  d.Unit(kRed).Experience = 3;
  d.TypeOf(kBlue).TerrainEffect[Plain] = 20;
  d.SetAttack(kBlue, 10);  // BLUE answers: 10, 10, 10, 10
  d.Fight(5);
  const std::string pipi = "sound " + d.t.game.DataFile("pipi.wav").string();
  // Each stage shows both running values, then a sound and a pause of 200; the last stage waits
  // 400.
  const std::vector<std::string> want = {
      "battle stage 基本能力 10 60",
      "pause 100",
      "battle value 0 10",
      "battle value 1 60",
      pipi,
      "pause 200",
      "battle stage 員数 10/ 10 7/ 10",
      "pause 100",
      "battle value 0 10",
      "battle value 1 42",
      pipi,
      "pause 200",
      "battle stage 経験値 0 3",
      "pause 100",
      "battle value 0 10",
      "battle value 1 43",
      pipi,
      "pause 200",
      "battle stage 地形効果 0% -20%",
      "pause 100",
      "battle value 0 10",
      "battle value 1 34",
      pipi,
      "pause 400",
  };
  const auto& log = d.t.view.Log;
  ASSERT_GE(log.size(), want.size() + 1);
  // The screen opens with the two unit type names before any stage.
  EXPECT_EQ(log[0], "battle open 歩兵 戦車");
  EXPECT_EQ(std::vector<std::string>(log.begin() + 1, log.begin() + 1 + want.size()), want);
}

TEST(Combat, TheDisplayNeverChangesTheDrawsOrTheLosses) {
  for (int seed : {1, 77, 4242}) {
    Duel shown(kBlue, 1), hidden(kBlue, 1);
    for (Duel* d : {&shown, &hidden}) {
      d->t.view.Recording = true;
      d->SetAttack(kBlue, 70);
      d->SetAttack(kRed, 55);
    }
    hidden.DisplayOff();
    const BattleOutcome a = shown.Fight(seed);
    const BattleOutcome b = hidden.Fight(seed);
    EXPECT_EQ(a.Damage, b.Damage);
    EXPECT_EQ(a.FigureOrder, b.FigureOrder);
    EXPECT_EQ(shown.Unit(kBlue).Strength, hidden.Unit(kBlue).Strength);
    EXPECT_EQ(shown.Unit(kRed).Strength, hidden.Unit(kRed).Strength);
    EXPECT_EQ(shown.t.rng.Next(), hidden.t.rng.Next()) << "same number of draws";
    // Hidden: no screen, no stages, no pauses, no pipi; the blasts still sound.
    EXPECT_EQ(hidden.LogCount("battle open"), 0);
    EXPECT_EQ(hidden.LogCount("battle stage"), 0);
    EXPECT_EQ(hidden.LogCount("pause"), 0);
    EXPECT_EQ(hidden.LogCount("sound " + hidden.t.game.DataFile("pipi.wav").string()), 0);
    // Figures falling per side equal the damage taken, capped at 10. Each falling figure gives one
    // blast and four frames, each followed by a pause of 40.
    const int falling = std::min(10, a.Damage[0]) + std::min(10, a.Damage[1]);
    const std::string bang = "sound " + hidden.t.game.DataFile("bang.wav").string();
    EXPECT_EQ(hidden.LogCount(bang), falling);
    EXPECT_EQ(shown.LogCount(bang), falling);
    EXPECT_EQ(std::count(shown.t.view.Log.begin(), shown.t.view.Log.end(), "pause 40"),
              4 * falling);
  }
}

TEST(Combat, SoundsOnlyWithEffectsOnAndTheWindowDisplayed) {
  Duel d(kBlue, 1);
  d.t.view.Recording = true;
  d.SetAttack(kBlue, 100);
  d.s.SoundOn = false;
  d.Fight(9);
  // With effects off, no sound entry appears at all, not even the blasts.
  EXPECT_EQ(d.LogCount("sound"), 0);
}

TEST(Combat, FallingFiguresAreTheTopSlotsOfAShuffledOrder) {
  Duel d(kBlue, 1);
  d.t.view.Recording = true;
  d.SetAttack(kBlue, 60);
  d.SetAttack(kRed, 40);
  d.Unit(kRed).Strength = 8;
  const BattleOutcome out = d.Fight(21);
  // The first StrengthBefore slots hold a shuffle of figures 0 to strength − 1, and the slots
  // above them keep their own index.
  for (int side = 0; side < 2; ++side) {
    const auto& order = out.FigureOrder[side];
    const int strength = out.StrengthBefore[side];
    std::vector<int> sorted(order.begin(), order.begin() + strength);
    std::sort(sorted.begin(), sorted.end());
    for (int k = 0; k < strength; ++k) EXPECT_EQ(sorted[k], k);  // a shuffle of the figures
    for (int k = strength; k < 10; ++k) EXPECT_EQ(order[k], k);  // the rest stay put
  }
  // The frames, slot by slot from the highest, both sides together.
  std::vector<std::string> want;
  for (int k = 9; k >= 0; --k)
    for (int f = 0; f < 4; ++f)
      for (int side = 0; side < 2; ++side) {
        const int before = out.StrengthBefore[side];
        // Slot k falls when before − damage ≤ k < before, so a unit at 8 that takes 3 loses slots
        // 5, 6 and 7.
        if (before - out.Damage[1 - side] <= k && k < before)
          want.push_back("battle figure " + std::to_string(side) + " " +
                         std::to_string(out.FigureOrder[side][k]) + " " + std::to_string(f));
      }
  std::vector<std::string> got;
  for (const auto& l : d.t.view.Log)
    if (l.rfind("battle figure", 0) == 0) got.push_back(l);
  EXPECT_FALSE(want.empty());
  EXPECT_EQ(got, want);
  // With a person playing, the screen waits to be closed.
  EXPECT_EQ(d.t.view.Log.back(), "battle finished wait");
}

TEST(Combat, TheScreenClosesItselfForAComputer) {
  Duel d(kBlue, 1);
  d.t.view.Recording = true;
  d.s.PlayerChoice[kBlue] = BaseComputer;
  d.Fight(2);
  // A computer side gets "battle finished" without the wait.
  EXPECT_EQ(d.t.view.Log.back(), "battle finished");
}

TEST(Combat, SetUpFillsTheScreenOnlyWhenItIsShown) {
  Duel d(kRed, 2);
  d.t.view.Recording = true;
  SetUpBattle(d.t.game, 1, 1);
  EXPECT_EQ(d.s.BattlePair[0], 1);
  EXPECT_EQ(d.s.BattlePair[1], 1);
  // With the display on, SetUpBattle logs the opening; with DisplayOn false the same call only
  // records the pair.
  EXPECT_EQ(d.t.view.Log, std::vector<std::string>{"battle open 歩兵 戦車 gap"});
  d.t.view.Log.clear();
  d.s.DisplayOn = false;
  SetUpBattle(d.t.game, 1, 1);
  EXPECT_TRUE(d.t.view.Log.empty());
}

// Sets StopRequested at the nth chance to run window events.
class StoppingView : public HeadlessView {
 public:
  // Must point at the game's state before the battle runs, because ProcessEvents writes through
  // it.
  GameState* s = nullptr;
  int stopAt = 1;
  int calls = 0;
  void ProcessEvents() override {
    // Counts calls from 1, so stopAt = 2 sets the stop at the second chance.
    if (++calls == stopAt) s->StopRequested = kTrue;
  }
};

TEST(Combat, AStopAbandonsTheBattleAtEitherPoint) {
  // A stop at the first chance comes before the stages; a stop at the second comes after all four.
  for (int stopAt : {1, 2}) {
    StoppingView view;
    view.Recording = true;
    Random rng;
    Game game(view, view, rng, ProgramFolder());
    TestGame ref;  // for the unit table
    game.S = ref.s;
    view.s = &game.S;
    view.stopAt = stopAt;
    GameState& s = game.S;
    s.CurrentSide = kBlue;
    s.UnitCount = {1, 1};
    s.Units[0][1] = {.Cell = kBlueCell, .Type = 1, .Acted = 0, .Strength = 10};
    // RED's Acted of 1 is its distance from the attacker, and its occupant id is 101.
    s.Units[1][1] = {.Cell = kNear, .Type = 0, .Acted = 1, .Strength = 10};
    s.Occupant[kBlueCell] = 1;
    s.Occupant[kNear] = 101;
    rng.Seed(8);
    SetUpBattle(game, 1, 1);
    const BattleOutcome out = RunBattle(game);
    // An abandoned battle leaves both strengths at 10 and closes the screen.
    EXPECT_TRUE(out.Abandoned);
    EXPECT_EQ(s.Units[0][1].Strength, 10);
    EXPECT_EQ(s.Units[1][1].Strength, 10);
    EXPECT_EQ(view.Log.back(), "battle close");
    // Stages only when the stop came after them.
    EXPECT_EQ(std::count_if(view.Log.begin(), view.Log.end(),
                            [](auto& l) { return l.rfind("battle stage", 0) == 0; }),
              stopAt == 1 ? 0 : 4);
    Random mirror;
    mirror.Seed(8);
    // The game's next draw equals the seed's first, so the battle took no draw at all.
    EXPECT_EQ(rng.Next(), mirror.Next()) << "nothing drawn";
    EXPECT_EQ(CheckInvariants(s), "");
  }
}

}  // namespace
}  // namespace vorq
