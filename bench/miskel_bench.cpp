// ms per turn of the Miskel player, headless, on every preset map: whole games against the
// base player, the Miskel player on each side in turn, every one of its turns timed.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "actions/turn_cycle.h"
#include "core/board_setup.h"
#include "core/game.h"
#include "core/headless_view.h"
#include "core/program_folder.h"
#include "core/reach_library.h"
#include "core/text_file.h"
#include "players/base/base_player.h"
#include "players/miskel/miskel_player.h"

namespace vorq::bench {
namespace {

// Each game g uses seed 1000 + g, so every run replays the same 20 games per map.
constexpr int kGamesPerMap = 20;
// Each game stops once the turn number passes this cap, even with no winner.
constexpr int kMaxTurns = 300;

// Each timed turn appends one entry to each vector, so the two always have the same length.
struct TurnTimes {
  std::vector<double> Wall;  // ms on the clock
  std::vector<double> Cpu;   // ms of processor time, steadier on a shared machine
};

// Counts only this thread's processor time, in milliseconds.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Times every turn of the player it stands for.
class TimedPlayer : public ComputerPlayer {
 public:
  // Holds references only, so the wrapped player and the TurnTimes must outlive the wrapper.
  TimedPlayer(ComputerPlayer& inner, TurnTimes& times) : m_inner(inner), m_times(times) {}
  // Both clocks are read around the wrapped turn alone. Time in the turn loop between turns is not
  // counted.
  void PlayTurn(Game& game, int side) override {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = CpuMs();
    m_inner.PlayTurn(game, side);
    m_times.Cpu.push_back(CpuMs() - cpu);
    m_times.Wall.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }

 private:
  ComputerPlayer& m_inner;
  TurnTimes& m_times;
};

// The benchmarks sit in bench/ below the programs' folder, which holds data/ and the library.
std::filesystem::path GameFolder() {
  const std::filesystem::path here = ProgramFolder();
  // Uses the program's own folder when data/ sits beside it; otherwise uses the parent folder.
  return std::filesystem::exists(here / "data") ? here : here.parent_path();
}

void PlayGames(const std::string& file, TurnTimes& times) {
  for (int g = 0; g < kGamesPerMap; ++g) {
    HeadlessView view;
    Random rng;
    rng.Seed(1000 + g);
    // A new Game, reach library and players for each game, so no state carries over from one game
    // to the next.
    Game game(view, view, rng, GameFolder());
    ReachLibrary reach(game.Dirs.Library);
    game.Reach = &reach;
    LoadUnitTypes(game);
    MiskelPlayer miskel;
    BasePlayer base;
    TimedPlayer timed(miskel, times);
    // Both player kinds are registered, and PlayerChoice decides which side each one plays.
    game.Players[Miskel] = &timed;
    game.Players[BaseComputer] = &base;
    ResetGame(game);
    game.S.MapFile = game.DataFile(file).string();
    // The map's name is the first line of its file. If the file cannot be read or is empty, the
    // file name is used instead.
    const auto text = ReadTextFile(game.DataFile(file));
    const auto lines = text ? SplitLines(*text) : std::vector<std::string>{};
    LoadMapFile(game, lines.empty() ? file : lines[0]);
    // Even games put the Miskel player first and odd games put it second, so it plays each side
    // equally often.
    game.S.PlayerChoice = g % 2 == 0 ? std::array<int32_t, 2>{Miskel, BaseComputer}
                                     : std::array<int32_t, 2>{BaseComputer, Miskel};
    game.S.WindowEnabled = true;
    HandOverTurn(game);
    RunTurnTimerLoop(game, 0, [](Game& g2) { return g2.S.TurnNumber <= kMaxTurns; });
  }
}

// Sorts a copy and rounds to the nearest rank over n - 1. With 20 samples, p = 0.95 gives 0.95 *
// 19 + 0.5 = 18.55, so index 18.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t k = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(k, v.size() - 1)];
}

// Registered with Iterations(1), so the loop body runs once and plays kGamesPerMap games. The
// counters cover every timed turn of those games.
void MiskelTurn(benchmark::State& state, const std::string& file) {
  TurnTimes times;
  for (auto _ : state) PlayGames(file, times);
  state.counters["turns"] = static_cast<double>(times.Wall.size());
  state.counters["median_ms"] = Percentile(times.Wall, 0.5);
  state.counters["p95_ms"] = Percentile(times.Wall, 0.95);
  state.counters["cpu_median_ms"] = Percentile(times.Cpu, 0.5);
  state.counters["cpu_p95_ms"] = Percentile(times.Cpu, 0.95);
}

const char* const kMaps[] = {"Hantou.tvm",  "Kasen.tvm",     "Futago.tvm",
                             "Sangaku.tvm", "Daiheigen.tvm", "Mori.tvm"};

// Runs during static initialization, so every map is registered before the main of BENCHMARK_MAIN
// starts.
const bool kRegistered = [] {
  for (const char* map : kMaps) {
    // The lambda captures a pointer into kMaps, which lives for the whole program.
    benchmark::RegisterBenchmark((std::string("MiskelTurn/") + map).c_str(),
                                 [map](benchmark::State& s) { MiskelTurn(s, map); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace vorq::bench

BENCHMARK_MAIN();
