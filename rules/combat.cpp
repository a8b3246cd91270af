#include "rules/combat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/music.h"
#include "core/text_file.h"

namespace vorq {

namespace {

// The whole part of a value; every stage value drops its fraction. The huge values of a
// damaged unit table stay numbers the panel can show.
int IntPart(double v) {
  return static_cast<int>(std::clamp(std::floor(v), -2147483648.0, 2147483647.0));
}

// The battle screen is only on display when the window is shown and the battle display is on.
bool BattleShown(const GameState& s) {
  return s.DisplayOn && s.BattleDisplay;
}

const UnitRec& UnitOf(const GameState& s, int side) {
  return s.Units[side][s.BattlePair[side]];
}

// The strike of side's unit of the battle pair.
Strike PairStrike(const GameState& s, int side) {
  const UnitRec& other = UnitOf(s, 1 - side);
  return StrikeOf(s, UnitOf(s, side), other, other.Cell);
}

// The four stages of the panel: the value of each side runs from the bare attack through
// strength, experience and cover. The loss itself comes from the draws, not from here.
void ShowStages(Game& game, const std::array<bool, 2>& strikes) {
  GameState& s = game.S;
  std::array<Strike, 2> k{PairStrike(s, 0), PairStrike(s, 1)};
  std::array<int, 2> value{};
  static const char* const kTitles[4] = {"基本能力", "員数", "経験値", "地形効果"};
  for (int stage = 0; stage < 4; ++stage) {
    std::array<std::string, 2> input;
    for (int side = 0; side < 2; ++side) {
      if (!strikes[side]) {
        // A unit that cannot strike back keeps "---" on every stage.
        input[side] = "---";
        continue;
      }
      switch (stage) {
        case 0:
          input[side] = std::to_string(k[side].Attack);
          break;
        case 1:
          input[side] = std::to_string(k[side].Strength) + "/ 10";
          break;
        case 2:
          input[side] = std::to_string(k[side].Experience);
          break;
        default:
          input[side] = std::to_string(-k[side].Cover) + "%";
          break;
      }
    }
    game.Screens().BattleStage(kTitles[stage], input[0], input[1]);
    game.View.Pause(100);
    for (int side = 0; side < 2; ++side) {
      if (!strikes[side]) {
        if (stage == 0) game.Screens().BattleValue(side, "反撃不能");
        continue;
      }
      switch (stage) {
        case 0:
          value[side] = k[side].Attack;
          break;
        case 1:
          value[side] = IntPart(static_cast<double>(value[side]) * k[side].Strength / 10.0);
          break;
        case 2:
          value[side] = IntPart(value[side] + k[side].Experience * 0.5);
          break;
        default:
          value[side] = IntPart(static_cast<double>(value[side]) * (100 - k[side].Cover) / 100.0);
          break;
      }
      game.Screens().BattleValue(side, std::to_string(value[side]));
    }
    PlayEffect(game, kStageEffect);
    game.View.Pause(stage == 3 ? 400 : 200);
  }
}

// One strike: three draws of 0 to 3 make the random factor 14 - k1 - k2 - k3 (5 to 14).
int DrawDamage(Random& rng, const Strike& k) {
  int factor = kHighestFactor;
  for (int n = 0; n < 3; ++n) factor -= static_cast<int>(static_cast<double>(rng.Next()) * 4);
  return StrikeDamage(k, factor);
}

}  // namespace

bool StrikesBackAt(const UnitTypeRec& defenderType, int distance) {
  return defenderType.MinRange <= distance && distance <= defenderType.MaxRange;
}

bool CanStrikeBack(const GameState& s, int defenderSide, int defenderIndex) {
  const UnitRec& u = s.Units[defenderSide][defenderIndex];
  return StrikesBackAt(s.UnitTypes[u.Type], u.Acted);
}

Strike StrikeOf(const GameState& s, const UnitRec& own, const UnitRec& other, int otherCell) {
  Strike k;
  k.Attack = s.UnitTypes[own.Type].Attack[other.Type];
  k.Experience = own.Experience;
  k.Strength = own.Strength;
  k.Cover = s.UnitTypes[other.Type].TerrainEffect[s.Terrain[otherCell]];
  return k;
}

int FactorWays(int factor) {
  // Count the draws k1 + k2 + k3 = 14 - factor with each k in 0..3.
  const int sum = kHighestFactor - factor;
  int ways = 0;
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) {
      const int c = sum - a - b;
      if (c >= 0 && c < 4) ++ways;
    }
  return ways;
}

int StrikeDamage(const Strike& k, int factor) {
  const double p =
      (k.Attack + k.Experience * 0.5) * (100 - k.Cover) * k.Strength * static_cast<double>(factor);
  // A strike never heals (a cover above 100 or a negative coefficient in a damaged unit table
  // would make it add strength beyond the unit's ten figures), and a huge one stays a number.
  const double points = std::floor(RoundHalfEven(p) / 100000);
  return static_cast<int>(std::clamp(points, 0.0, 1000000.0));
}

void SetUpBattle(Game& game, int blueIndex, int redIndex) {
  GameState& s = game.S;
  s.BattlePair = {blueIndex, redIndex};
  if (!BattleShown(s)) return;
  BattleSetUpData data;
  for (int side = 0; side < 2; ++side) {
    const UnitRec& u = UnitOf(s, side);
    data.Type[side] = u.Type;
    data.TerrainCode[side] = s.Terrain[u.Cell];
    data.Strength[side] = u.Strength;
    data.Name[side] = s.UnitTypes[u.Type].Name;
  }
  // Fire from a distance opens a gap between the two groups.
  data.Gap = UnitOf(s, 1 - s.CurrentSide).Acted > 1;
  game.Screens().BattleOpen(data);
}

BattleDraws DrawBattle(const GameState& s, const std::array<bool, 2>& strikes, Random& rng) {
  BattleDraws d;
  for (int side = 0; side < 2; ++side) {
    if (strikes[side]) d.Damage[side] = DrawDamage(rng, PairStrike(s, side));
  }
  // Which figures fall: 21 swaps per side among the figures the unit has.
  for (int side = 0; side < 2; ++side) {
    auto& order = d.FigureOrder[side];
    for (int k = 0; k < 10; ++k) order[k] = k;
    const int before = UnitOf(s, side).Strength;
    const double strength = before;
    for (int n = 0; n < 21; ++n) {
      const int a = static_cast<int>(static_cast<double>(rng.Next()) * strength);
      const int b = static_cast<int>(static_cast<double>(rng.Next()) * strength);
      std::swap(order[a], order[b]);
    }
    d.StrengthAfter[side] = std::max(0, before - d.Damage[1 - side]);
  }
  return d;
}

void ApplyLosses(GameState& s, const BattleDraws& draws) {
  for (int side = 0; side < 2; ++side) {
    UnitRec& u = s.Units[side][s.BattlePair[side]];
    s.BattleStats[u.Type][side] += u.Strength - draws.StrengthAfter[side];
    u.Strength = draws.StrengthAfter[side];
  }
}

BattleOutcome RunBattle(Game& game) {
  GameState& s = game.S;
  BattleOutcome out;
  const bool shown = BattleShown(s);
  const int attacker = s.CurrentSide;
  const int defender = 1 - attacker;
  out.Strikes[attacker] = true;
  out.Strikes[defender] = CanStrikeBack(s, defender, s.BattlePair[defender]);
  for (int side = 0; side < 2; ++side) out.StrengthBefore[side] = UnitOf(s, side).Strength;

  // The game may have been stopped while the battle was pending.
  game.View.ProcessEvents();
  if (s.StopRequested != kFalse) {
    game.Screens().BattleClose();
    out.Abandoned = true;
    return out;
  }

  if (shown) ShowStages(game, out.Strikes);

  game.View.ProcessEvents();
  if (s.StopRequested != kFalse) {
    game.Screens().BattleClose();
    out.Abandoned = true;
    return out;
  }

  // The draws are made whether or not the screen is shown, so the random sequence never
  // depends on the display.
  game.Screens().BattleBanner(true);
  const BattleDraws draws = DrawBattle(s, out.Strikes, game.Rng);
  game.Screens().BattleBanner(false);
  out.Damage = draws.Damage;
  out.FigureOrder = draws.FigureOrder;

  // The falling figures explode slot by slot from the highest, both sides together.
  for (int k = 9; k >= 0; --k) {
    for (int frame = 0; frame < 4; ++frame) {
      for (int side = 0; side < 2; ++side) {
        const int before = out.StrengthBefore[side];
        const int lost = out.Damage[1 - side];
        if (before - lost <= k && k < before) {
          game.Screens().BattleFigureFrame(side, out.FigureOrder[side][k], frame);
          if (shown) game.View.Pause(40);
          if (frame == 0) PlayEffect(game, kBlastEffect);
        }
      }
    }
  }

  ApplyLosses(s, draws);

  game.Screens().BattleFinished(!s.IsComputer(s.CurrentSide));
  return out;
}

}  // namespace vorq
