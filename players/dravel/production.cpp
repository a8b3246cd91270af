// At the end of his turn the general spends money at his factories, from the last of his
// list to the first. Each factory walks a fixed list of wishes, each with its conditions, a
// money reserve that grows with the factory's place in the list and a chance. A new unit
// occupies its factory, so only the first wish that is built counts there; the later ones
// are refused but still move the counts and marks.

#include <vector>

#include "actions/action_interface.h"
#include "players/dravel/dravel_player.h"

namespace vorq {

void DravelPlayer::BuildUnits(Game& game) {
  GameState& s = game.S;
  const int own = MySide, enemy = 1 - MySide;
  auto& mine = TypeCount[own];
  const auto& theirs = TypeCount[enemy];
  // A beaten enemy needs no more units.
  if (s.UnitCount[enemy] == 0 && s.UnitCount[own] >= 10) return;

  // The rough-ground share of the pressed cells.
  const auto& pt = PressureByTerrain;
  const int ground = pt[0] + pt[1] + pt[2] + pt[3] + pt[4] + pt[11];
  const double H = ground >= 1 ? static_cast<double>(pt[1] + pt[2] + pt[3] + pt[4]) / ground : 0;

  const int factories = s.FactoryCount[own];
  const std::vector<int> cells(s.FactoryCells[own].begin(),
                               s.FactoryCells[own].begin() + factories);
  for (int j = factories - 1; j >= 0; --j) {
    const int c = cells[static_cast<size_t>(j)];
    const int reserve = 100 * j;
    auto canPay = [&](int type) { return s.Funds[own] >= s.UnitTypes[type].Price + reserve; };
    auto build = [&](int type) {
      ++mine[type];
      Produce(game, c, type);
    };
    // The newest own record takes the mark: the new unit when it was built.
    auto mark = [&](int type) {
      if (s.UnitCount[own] >= 1) s.Units[own][s.UnitCount[own]].Mark = 1;
      if (type >= 0) ++MarkedCount[type];
    };
    auto tankMark = [&]() {
      if (mine[kInfantry] > (1.5 + 0.1 * theirs[kHelicopter]) * MarkedCount[kInfantry]) mark(kTank);
    };
    auto draw = [&]() { return game.Rng.Next(); };
    const bool threatened = (ThreatFlags[c] & 1) != 0;

    if (!(s.FactoryCount[enemy] > 0 || s.UnitCount[own] < 10 || mine[kInfantry] < 3 ||
          threatened)) {
      continue;
    }
    if (Pressure[c] == 0 && s.UnitCount[own] > 4 && canPay(kAntiAircraft) &&
        theirs[kHelicopter] > mine[kAntiAircraft] - MarkedCount[kAntiAircraft]) {
      build(kAntiAircraft);
      continue;
    }
    if (canPay(kArmouredCar) && s.TurnNumber == 1 && mine[kArmouredCar] == 0) {
      build(kArmouredCar);
      mark(-1);
      continue;
    }

    bool infantry = false;
    const float r1 = draw();
    const double funds = s.Funds[own];
    const double places = s.CityCount[kNeutral] + s.CityCount[enemy] + s.FactoryCount[enemy] +
                          s.FactoryCount[kNeutral];
    if (r1 < static_cast<float>(funds / (2000 + (j + 0.1) * 1000)) || mine[kInfantry] > 12 ||
        mine[kInfantry] > places * 0.75 + 2) {
      const float r2 = draw();
      if (canPay(kTank) && r2 < 0.2f) {
        build(kTank);
        tankMark();
      }
      if (s.UnitCount[own] > s.UnitCount[enemy] / 2.0 && canPay(kAntiAircraft) && j < 3 &&
          MarkedCount[kAntiAircraft] == 0 && theirs[kHelicopter] >= 1 && Pressure[c] == 0) {
        build(kAntiAircraft);
        mark(kAntiAircraft);
      }
      const float r3 = draw();
      if (canPay(kHelicopter) &&
          (10 * mine[kHelicopter] + 8 < s.UnitCount[own] ||
           3 * s.UnitCount[enemy] < s.UnitCount[own]) &&
          j < factories - 1 && r3 < 0.9f) {
        build(kHelicopter);
      }
      const float r4 = draw();
      if (s.UnitCount[own] > 5 && canPay(kArtillery) &&
          mine[kArtillery] < mine[kTank] * (0.7 + 1.8 * H) + 3 * H && r4 < 0.9f &&
          Pressure[c] == 0) {
        build(kArtillery);
      }
      const float r5 = draw();
      if (canPay(kArmouredCar) && mine[kArmouredCar] < 0.5 * theirs[kInfantry] && r5 < 0.6f) {
        build(kArmouredCar);
        if (MarkedCount[kTank] < mine[kTank] / 2) mark(kTank);
      }
      const float r6 = draw();
      const int x = s.Funds[own] <= 1000 ? 0 : (s.Funds[own] - 1000) % 1000;
      if (canPay(kAssaultTroops) && mine[kAssaultTroops] < theirs[kTank] + 2 * H + x && r6 < 0.9f &&
          s.FactoryCount[enemy] >= 1) {
        build(kAssaultTroops);
      }
      const float r7 = draw();
      if (canPay(kTank) && r7 < 0.7f) {
        build(kTank);
        tankMark();
      }
      const float r8 = draw();
      if (canPay(kInfantry) &&
          (s.CityCount[kNeutral] > MarkedCount[kInfantry] || r8 < 0.1f || threatened)) {
        build(kInfantry);
        infantry = true;
      }
    } else {
      build(kInfantry);
      infantry = true;
    }
    if (infantry && mine[kInfantry] > 2 * MarkedCount[kInfantry]) mark(kInfantry);
  }
}

}  // namespace vorq
