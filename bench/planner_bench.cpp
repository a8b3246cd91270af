// The speed the operations staff stands on: copying a game state, one unit action, a whole
// turn with the headless view, one simulation (a plan and the enemy's whole answer) and a
// whole turn of the staff at a few budgets and thread counts. The position is the one
// General ドラベル reaches against himself on 半島での戦い after a few turns.
//
//   build/bench/vorq-bench-planner [--benchmark_filter=Simulation]
//   VORQ_BENCH_MAP=Sangaku.tvm VORQ_BENCH_TURNS=12 build/bench/vorq-bench-planner

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/action_interface.h"
#include "core/board_setup.h"
#include "core/headless_view.h"
#include "core/program_folder.h"
#include "core/reach_library.h"
#include "core/text_file.h"
#include "core/turn_cycle.h"
#include "players/dravel/dravel_player.h"
#include "players/planner/planner_player.h"
#include "players/planner/simulation.h"

namespace vorq {
namespace {

std::filesystem::path GameFolder() {
  const auto here = ProgramFolder();
  return std::filesystem::exists(here / "data") ? here : here.parent_path();
}

std::string EnvText(const char* name, const char* fallback) {
  const char* t = std::getenv(name);
  return t && *t ? t : fallback;
}

// A game of the general against himself, played some turns into the map.
struct Position {
  HeadlessView View;
  Random Rng;
  Game G{View, Rng, GameFolder()};
  ReachLibrary Reach{G.ProgramDir};
  DravelPlayer Blue;

  Position() {
    G.Reach = &Reach;
    LoadUnitTypes(G);
    ResetGame(G);
    const std::string map = EnvText("VORQ_BENCH_MAP", "Hantou.tvm");
    G.S.MapFile = G.DataFile(map).string();
    std::string name = map;
    if (auto text = ReadTextFile(G.S.MapFile)) {
      const auto lines = SplitLines(*text);
      if (!lines.empty()) name = lines[0];
    }
    LoadMapFile(G, name);
    Rng.Seed(7);
    // Both sides are played by the same general here: the turn loop hands each side to him.
    G.Players[Dravel] = &Blue;
    G.S.PlayerChoice = {Dravel, Dravel};
    G.S.WindowEnabled = true;
    const int turns = std::atoi(EnvText("VORQ_BENCH_TURNS", "8").c_str());
    HandOverTurn(G);
    RunTurnTimerLoop(G, 2 * turns - 1);
    // One more turn end, with nobody to take the turn: the side to move has not moved yet.
    G.S.PlayerChoice = {Person, Person};
    G.S.TurnEndTimerArmed = false;
    EndTurn(G);
    G.S.PlayerChoice = {Dravel, Dravel};
  }
};

Position& Start() {
  static Position p;
  return p;
}

void BM_CopyState(benchmark::State& state) {
  const GameState& from = Start().G.S;
  GameState to = from;
  for (auto _ : state) {
    to = from;
    benchmark::DoNotOptimize(to);
  }
}
BENCHMARK(BM_CopyState);

// A new state each time: its names are allocated afresh.
void BM_CopyStateFresh(benchmark::State& state) {
  const GameState& from = Start().G.S;
  for (auto _ : state) {
    GameState to = from;
    benchmark::DoNotOptimize(to);
  }
}
BENCHMARK(BM_CopyStateFresh);

// The simulated position set back to the start, then one unit moved and confirmed through
// the action interface (the first unit of the side to move that can go somewhere).
void BM_UnitAction(benchmark::State& state) {
  Position& p = Start();
  planner::Simulator sim(p.G);
  sim.Begin(p.G.S, p.G.S.CurrentSide, Dravel);
  Game& g = sim.Restart(1);
  const int side = g.S.CurrentSide;
  int unit = 0, cell = 0;
  for (int i = 1; i <= g.S.UnitCount[side] && unit == 0; ++i) {
    const UnitRec& u = g.S.Units[side][i];
    if (u.Strength <= 0 || u.Acted != 0) continue;
    ClearWork(g, i);
    MarkMoveArea(g, u.Cell, u.Type);
    for (int c = 0; c < kCells; ++c) {
      if (g.S.CellWork[c] == 1) {
        unit = i;
        cell = c;
        break;
      }
    }
  }
  for (auto _ : state) {
    Game& game = sim.Restart(1);
    planner::PlayOrder(game, planner::Order{unit, cell, planner::kBestTarget});
    benchmark::DoNotOptimize(game.S.Units[side][unit].Cell);
  }
}
BENCHMARK(BM_UnitAction);

void BM_Restart(benchmark::State& state) {
  Position& p = Start();
  planner::Simulator sim(p.G);
  sim.Begin(p.G.S, p.G.S.CurrentSide, Dravel);
  for (auto _ : state) benchmark::DoNotOptimize(sim.Restart(1).S.TurnNumber);
}
BENCHMARK(BM_Restart);

// A whole turn of the general with the headless view, on a copy of the position.
void BM_HeadlessTurn(benchmark::State& state) {
  Position& p = Start();
  HeadlessView view;
  Random rng;
  Game game(view, rng, p.G.ProgramDir);
  game.Reach = p.G.Reach;
  DravelPlayer general;
  game.S = p.G.S;
  general.PlayTurn(game, game.S.CurrentSide);  // his maps of the board, once per game
  for (auto _ : state) {
    game.S = p.G.S;
    rng.Seed(3);
    general.ThreatFlags.fill(0);
    general.PlayTurn(game, game.S.CurrentSide);
  }
}
BENCHMARK(BM_HeadlessTurn)->Unit(benchmark::kMicrosecond);

// One simulation as the search runs it: the general's plan for the side to move, then his
// whole answer for the enemy. Items per second are simulations per second on one core.
void BM_Simulation(benchmark::State& state) {
  Position& p = Start();
  planner::Simulator sim(p.G);
  const int side = p.G.S.CurrentSide;
  sim.Begin(p.G.S, side, Dravel);
  DravelPlayer adviser;
  const planner::Plan plan = sim.Record(adviser, 1);
  sim.Try(plan, 1);
  uint32_t seed = 0;
  for (auto _ : state) benchmark::DoNotOptimize(sim.Try(plan, ++seed));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Simulation)->Unit(benchmark::kMicrosecond);

// A whole turn of the staff: budget simulations on threads threads.
void BM_PlannerTurn(benchmark::State& state) {
  Position& p = Start();
  PlannerPlayer staff(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  HeadlessView view;
  Random rng;
  Game game(view, rng, p.G.ProgramDir);
  game.Reach = p.G.Reach;
  for (auto _ : state) {
    game.S = p.G.S;
    game.S.PlayerChoice = {Dravel, Dravel};
    staff.PlayTurn(game, game.S.CurrentSide);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlannerTurn)
    ->Args({150, 1})
    ->Args({600, 1})
    ->Args({600, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace vorq

BENCHMARK_MAIN();
