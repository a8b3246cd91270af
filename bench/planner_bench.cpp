// The speed the operations staff stands on: copying a game state, one unit action, a whole
// turn with the headless view, one simulation (a plan and the enemy's whole answer) and a
// whole turn of the staff at a few budgets and thread counts. The position is the one
// General ドラベル reaches against himself on 半島での戦い after a few turns.
//
// Then whole games of the staff on both cores against General ドラベル on every preset map at
// each of its three budgets, every turn of the staff timed: the median and 95th percentile of
// its turns on the wall clock and on the processor (both threads together).
//
//   build/bench/vorq-bench-planner [--benchmark_filter=Simulation]
//   VORQ_BENCH_MAP=Sangaku.tvm VORQ_BENCH_TURNS=12 build/bench/vorq-bench-planner
//   VORQ_BENCH_GAMES=4 build/bench/vorq-bench-planner --benchmark_filter=PlannerGame
//   (games per map and budget, default 2, the staff on BLUE and RED in turn)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actions/action_interface.h"
#include "actions/turn_cycle.h"
#include "core/board_setup.h"
#include "core/headless_view.h"
#include "core/program_folder.h"
#include "core/reach_library.h"
#include "core/text_file.h"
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
  ReachLibrary Reach{G.Dirs.Library};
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
  Game game(view, rng, p.G.Dirs);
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
  Game game(view, rng, p.G.Dirs);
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

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Times the staff's turns.
class TimedStaff : public ComputerPlayer {
 public:
  TimedStaff(PlannerPlayer& staff, std::vector<double>& wall, std::vector<double>& cpu,
             std::array<int, 5>& sources)
      : m_staff(staff), m_wall(wall), m_cpu(cpu), m_sources(sources) {}
  void PlayTurn(Game& game, int side) override {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = ProcessCpuMs();
    m_staff.PlayTurn(game, side);
    m_cpu.push_back(ProcessCpuMs() - cpu);
    m_wall.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    // Where the plan played came from: the general's, the base player's, Miskel's or the
    // greedy seed as it was, or bred by the search.
    const int seed = m_staff.LastSearch.BestSeed;
    ++m_sources[static_cast<size_t>(seed >= 0 && seed < 4 ? seed : 4)];
  }

 private:
  PlannerPlayer& m_staff;
  std::vector<double>& m_wall;
  std::vector<double>& m_cpu;
  std::array<int, 5>& m_sources;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  return v[k];
}

// Whole games of the staff (both cores, the budget of a setting) against the general.
void BM_PlannerGame(benchmark::State& state, const std::string& map, PlannerThinking thinking,
                    PlayerKind model) {
  std::vector<double> wall, cpu;
  std::array<int, 5> sources{};
  int won = 0, games = 0;
  for (auto _ : state) {
    HeadlessView view;
    Random rng;
    rng.Seed(games + 1);
    Game game(view, rng, GameFolder());
    ReachLibrary reach(game.Dirs.Library);
    game.Reach = &reach;
    LoadUnitTypes(game);
    PlannerPlayer staff(PlannerBudget(thinking), 2);
    staff.SetEnemyModel(model);
    TimedStaff timed(staff, wall, cpu, sources);
    DravelPlayer general;
    game.Players[Planner] = &timed;
    game.Players[Dravel] = &general;
    ResetGame(game);
    game.S.MapFile = game.DataFile(map).string();
    std::string name = map;
    if (auto text = ReadTextFile(game.S.MapFile)) {
      const auto lines = SplitLines(*text);
      if (!lines.empty()) name = lines[0];
    }
    LoadMapFile(game, name);
    const int staffSide = games % 2 == 0 ? kBlue : kRed;
    game.S.PlayerChoice = {Dravel, Dravel};
    game.S.PlayerChoice[staffSide] = Planner;
    game.S.WindowEnabled = true;
    HandOverTurn(game);
    RunTurnTimerLoop(game, 0, [](Game& g) { return g.S.TurnNumber <= 300; });
    if (view.ResultsShown && view.LastResults.Winner == staffSide) ++won;
    ++games;
  }
  state.counters["turns"] = static_cast<double>(wall.size());
  state.counters["turn_ms_median"] = Percentile(wall, 0.5);
  state.counters["turn_ms_p95"] = Percentile(wall, 0.95);
  state.counters["turn_cpu_ms_median"] = Percentile(cpu, 0.5);
  state.counters["turn_cpu_ms_p95"] = Percentile(cpu, 0.95);
  state.counters["won"] = static_cast<double>(won) / std::max(1, games);
  const double turns = std::max<double>(1, static_cast<double>(wall.size()));
  state.counters["plan_dravel"] = sources[0] / turns;
  state.counters["plan_base"] = sources[1] / turns;
  state.counters["plan_miskel"] = sources[2] / turns;
  state.counters["plan_greedy"] = sources[3] / turns;
  state.counters["plan_bred"] = sources[4] / turns;
}

int GamesPerMap() {
  const int n = std::atoi(EnvText("VORQ_BENCH_GAMES", "2").c_str());
  return n > 0 ? n : 2;
}

}  // namespace
}  // namespace vorq

int main(int argc, char** argv) {
  using namespace vorq;
  const char* const maps[] = {"Hantou.tvm",  "Kasen.tvm",     "Futago.tvm",
                              "Sangaku.tvm", "Daiheigen.tvm", "Mori.tvm"};
  const std::pair<PlannerThinking, const char*> budgets[] = {{PlannerThinking::Short, "short"},
                                                             {PlannerThinking::Normal, "normal"},
                                                             {PlannerThinking::Long, "long"}};
  for (const auto& [thinking, name] : budgets) {
    for (const char* map : maps) {
      benchmark::RegisterBenchmark((std::string("BM_PlannerGame/") + name + "/" + map).c_str(),
                                   BM_PlannerGame, std::string(map), thinking, Person)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(GamesPerMap())
          ->UseRealTime();
    }
  }
  // The general's answers tried as the base player would give them: what a wrong guess of
  // the enemy costs.
  for (const char* map : maps) {
    benchmark::RegisterBenchmark(
        (std::string("BM_PlannerGame/short_guessing_wrong/") + map).c_str(), BM_PlannerGame,
        std::string(map), PlannerThinking::Short, BaseComputer)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(GamesPerMap())
        ->UseRealTime();
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
