// General ドラベル against the base computer player, headless, on every preset map: each
// iteration is one whole game (seed 1, 2, ... ; the general plays BLUE in odd games and RED
// in even ones), every one of his turns timed on its own. Counters: the median and 95th
// percentile of his turns (wall clock and processor time), his turns per game and his share of the
// games won. After the benchmarks a table lists the unit types each player built.
//
//   build/bench/vorq-bench-dravel [--benchmark_filter=Kasen]
//   VORQ_BENCH_GAMES=400 build/bench/vorq-bench-dravel   (games per map, default 20)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "actions/turn_cycle.h"
#include "core/board_setup.h"
#include "core/headless_view.h"
#include "core/program_folder.h"
#include "core/reach_library.h"
#include "core/text_file.h"
#include "players/base/base_player.h"
#include "players/dravel/dravel_player.h"

namespace vorq {
namespace {

constexpr int kMaxTurns = 300;

struct Tally {
  std::vector<double> TurnMs;     // every turn of the general, wall clock
  std::vector<double> TurnCpuMs;  // the same on the thread's processor clock
  std::array<std::array<long, kUnitTypeCount>, 2> Built{};  // [0] the general, [1] the base player
  int Wins[3] = {0, 0, 0};                                  // the general, the base player, draws
  long Turns = 0;                                           // game lengths summed
  int Games = 0;
};

std::map<std::string, Tally>& Tallies() {
  static std::map<std::string, Tally> tallies;
  return tallies;
}

// Processor time of this thread in ms: on a machine shared with other work the wall clock
// also counts the time other programs ran.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Times a player's turns and counts the types it builds.
class Timed : public ComputerPlayer {
 public:
  Timed(ComputerPlayer& inner, Tally* timing, std::array<long, kUnitTypeCount>& built)
      : m_inner(inner), m_timing(timing), m_built(built) {}
  void PlayTurn(Game& game, int side) override {
    const int before = game.S.UnitCount[side];
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuMs();
    m_inner.PlayTurn(game, side);
    const double cpu = CpuMs() - cpuStart;
    const auto end = std::chrono::steady_clock::now();
    if (m_timing) {
      m_timing->TurnMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
      m_timing->TurnCpuMs.push_back(cpu);
    }
    for (int i = before + 1; i <= game.S.UnitCount[side]; ++i)
      ++m_built[game.S.Units[side][i].Type];
  }
  void Forget() override { m_inner.Forget(); }

 private:
  ComputerPlayer& m_inner;
  Tally* m_timing;
  std::array<long, kUnitTypeCount>& m_built;
};

// The benchmarks sit one folder below the programs and their data.
std::filesystem::path GameFolder() {
  const auto here = ProgramFolder();
  return std::filesystem::exists(here / "data") ? here : here.parent_path();
}

void PlayOne(const std::string& map, int32_t seed, bool generalBlue, Tally& tally) {
  HeadlessView view;
  Random rng;
  rng.Seed(seed);
  Game game(view, view, rng, GameFolder());
  ReachLibrary reach(game.Dirs.Library);
  game.Reach = &reach;
  LoadUnitTypes(game);
  DravelPlayer general;
  BasePlayer base;
  Timed timedGeneral(general, &tally, tally.Built[0]);
  Timed timedBase(base, nullptr, tally.Built[1]);
  game.Players[Dravel] = &timedGeneral;
  game.Players[BaseComputer] = &timedBase;

  ResetGame(game);
  game.S.MapFile = game.DataFile(map).string();
  std::string name = map;
  if (auto text = ReadTextFile(game.S.MapFile)) {
    const auto lines = SplitLines(*text);
    if (!lines.empty()) name = lines[0];
  }
  LoadMapFile(game, name);
  game.S.PlayerChoice = generalBlue ? std::array<int32_t, 2>{Dravel, BaseComputer}
                                    : std::array<int32_t, 2>{BaseComputer, Dravel};
  game.S.WindowEnabled = true;
  HandOverTurn(game);
  RunTurnTimerLoop(game, 0, [](Game& g) { return g.S.TurnNumber <= kMaxTurns; });
  const int generalSide = generalBlue ? kBlue : kRed;
  if (!view.ResultsShown) {
    ++tally.Wins[2];
  } else {
    ++tally.Wins[view.LastResults.Winner == generalSide ? 0 : 1];
  }
  tally.Turns += game.S.TurnNumber;
  ++tally.Games;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  return v[k];
}

void BM_DravelGame(benchmark::State& state, const std::string& map) {
  Tally& tally = Tallies()[map];
  tally = Tally{};
  int32_t game = 0;
  for (auto _ : state) {
    ++game;
    PlayOne(map, (game + 1) / 2, game % 2 == 1, tally);
  }
  state.counters["turn_ms_median"] = Percentile(tally.TurnMs, 0.5);
  state.counters["turn_ms_p95"] = Percentile(tally.TurnMs, 0.95);
  state.counters["turn_cpu_ms_median"] = Percentile(tally.TurnCpuMs, 0.5);
  state.counters["turn_cpu_ms_p95"] = Percentile(tally.TurnCpuMs, 0.95);
  state.counters["his_turns_per_game"] =
      static_cast<double>(tally.TurnMs.size()) / std::max(1, tally.Games);
  state.counters["won"] = static_cast<double>(tally.Wins[0]) / std::max(1, tally.Games);
}

int GamesPerMap() {
  const char* text = std::getenv("VORQ_BENCH_GAMES");
  const int n = text ? std::atoi(text) : 0;
  return n > 0 ? n : 20;
}

const char* const kMaps[] = {"Hantou.tvm",  "Kasen.tvm",     "Futago.tvm",
                             "Sangaku.tvm", "Daiheigen.tvm", "Mori.tvm"};

}  // namespace
}  // namespace vorq

int main(int argc, char** argv) {
  using namespace vorq;
  for (const char* map : kMaps) {
    benchmark::RegisterBenchmark((std::string("BM_DravelGame/") + map).c_str(), BM_DravelGame,
                                 std::string(map))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(GamesPerMap());
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // Unit types built, per map: the general's line, then the base player's.
  static const char* kTypes[] = {"infantry", "tank",     "car",      "assault",
                                 "heli",     "anti-air", "artillery"};
  std::printf("\n%-14s %-9s", "map", "player");
  for (const char* t : kTypes) std::printf(" %9s", t);
  std::printf("   won/lost/draws  mean turns\n");
  for (const auto& [map, t] : Tallies()) {
    if (t.Games == 0) continue;
    for (int who = 0; who < 2; ++who) {
      std::printf("%-14s %-9s", who == 0 ? map.c_str() : "", who == 0 ? "dravel" : "computer");
      for (long n : t.Built[who]) std::printf(" %9ld", n);
      if (who == 0) {
        std::printf("   %d/%d/%d  %.1f", t.Wins[0], t.Wins[1], t.Wins[2],
                    static_cast<double>(t.Turns) / t.Games);
      }
      std::printf("\n");
    }
  }
  return 0;
}
