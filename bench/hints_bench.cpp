// µs for what the board works out while the person moves the mouse: the battle forecast of
// one attack, the danger zone of the side not to move, and the danger of a selected unit
// over its move area, on a preset map with armies of a few sizes facing each other.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/board_setup.h"
#include "core/game.h"
#include "core/headless_view.h"
#include "core/program_folder.h"
#include "core/reach_library.h"
#include "rules/danger_zone.h"
#include "rules/forecast.h"

namespace vorq::bench {
namespace {

// The benchmarks sit in bench/ below the programs' folder, which holds data/ and the library.
std::filesystem::path GameFolder() {
  const std::filesystem::path here = ProgramFolder();
  return std::filesystem::exists(here / "data") ? here : here.parent_path();
}

// A preset map with `perSide` units of each side from a seeded draw, BLUE in the lower
// two thirds and RED in the upper two thirds of the board, so the fronts overlap.
struct Position {
  HeadlessView view;
  Random rng;
  Game game{view, view, rng, GameFolder()};
  ReachLibrary reach{game.Dirs.Library};

  explicit Position(int perSide) {
    game.Reach = &reach;
    LoadUnitTypes(game);
    GameState& s = game.S;
    s.MapFile = game.DataFile("Sangaku.tvm").string();
    LoadMapFile(game, "山岳回廊");
    Random r;
    r.Seed(perSide);
    for (int side = 0; side < 2; ++side) {
      int placed = 0;
      while (placed < perSide) {
        const int row = (side == kBlue ? 0 : 5) + static_cast<int>(r.Next() * 10);
        const int cell = row * kColumns + static_cast<int>(r.Next() * kColumns);
        const int type = static_cast<int>(r.Next() * kUnitTypeCount);
        if (s.Occupant[cell] != 0 || s.UnitTypes[type].MoveCost[s.Terrain[cell]] >= kImpassable)
          continue;
        const int i = ++s.UnitCount[side];
        s.Units[side][i] = UnitRec{.Cell = cell, .Type = type, .Strength = 10};
        s.Occupant[cell] = UnitId(side, i);
        ++placed;
      }
    }
    s.CurrentSide = kBlue;
  }

  // The BLUE unit with the largest move area: the slowest one to judge.
  int WidestUnit() {
    int best = 1;
    size_t most = 0;
    for (int i = 1; i <= game.S.UnitCount[kBlue]; ++i) {
      const size_t n = MoveDestinations(game, kBlue, i).count();
      if (n > most) most = n, best = i;
    }
    return best;
  }
};

void BM_Forecast(benchmark::State& state) {
  Position p(1);
  GameState& s = p.game.S;
  s.Units[kBlue][1].Experience = 7;
  s.Units[kRed][1].Strength = 6;
  for (auto _ : state) {
    const BattleForecast f = ForecastBattle(s, kBlue, 1, s.Units[kBlue][1].Cell, 1, 1);
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(BM_Forecast)->Unit(benchmark::kMicrosecond);

// The slowest hover: a unit selected with its move area shown, an enemy out of reach from
// its cell, so every cell of the move area is tried.
void BM_HoverOutOfReach(benchmark::State& state) {
  Position p(25);
  GameState& s = p.game.S;
  const int index = p.WidestUnit();
  const UnitRec& u = s.Units[kBlue][index];
  s.SelectedUnit = index;
  s.PendingCell = u.Cell;
  s.MoveArea.fill(0);
  const CellSet moves = MoveDestinations(p.game, kBlue, index);
  for (int c = 0; c < kCells; ++c)
    if (moves.test(static_cast<size_t>(c))) s.MoveArea[c] = 1;
  // The RED unit farthest from the selected one.
  int far = 1;
  for (int i = 1; i <= s.UnitCount[kRed]; ++i)
    if (HexDistance(s.Units[kRed][i].Cell, u.Cell) > HexDistance(s.Units[kRed][far].Cell, u.Cell))
      far = i;
  RingTable rings;
  ForecastOnHover(s, UnitId(kRed, far), rings);
  for (auto _ : state) benchmark::DoNotOptimize(ForecastOnHover(s, UnitId(kRed, far), rings));
}
BENCHMARK(BM_HoverOutOfReach)->Unit(benchmark::kMicrosecond);

// The threat of RED, with the ring table warm as it is after the first shading.
void BM_ThreatZone(benchmark::State& state) {
  Position p(static_cast<int>(state.range(0)));
  RingTable rings;
  ThreatZone(p.game, kRed, rings);
  for (auto _ : state) benchmark::DoNotOptimize(ThreatZone(p.game, kRed, rings));
}
BENCHMARK(BM_ThreatZone)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMicrosecond);

// The first shading of a game: the ring table still empty.
void BM_ThreatZoneColdRings(benchmark::State& state) {
  Position p(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    RingTable rings;
    benchmark::DoNotOptimize(ThreatZone(p.game, kRed, rings));
  }
}
BENCHMARK(BM_ThreatZoneColdRings)->Arg(25)->Unit(benchmark::kMicrosecond);

// What the board shades with the widest-moving BLUE unit selected.
void BM_ShownDangerSelected(benchmark::State& state) {
  Position p(static_cast<int>(state.range(0)));
  p.game.S.SelectedUnit = p.WidestUnit();
  RingTable rings;
  ShownDanger(p.game, rings);
  for (auto _ : state) benchmark::DoNotOptimize(ShownDanger(p.game, rings));
  state.counters["moves"] =
      static_cast<double>(MoveDestinations(p.game, kBlue, p.game.S.SelectedUnit).count());
}
BENCHMARK(BM_ShownDangerSelected)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorq::bench

BENCHMARK_MAIN();
