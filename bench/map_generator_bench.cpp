// µs per GenerateMap, retries included: median and 95th percentile over consecutive seeds.
// Each call is timed by the thread's CPU clock, so other work on the machine counts less.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "core/board_setup.h"
#include "core/game.h"
#include "core/headless_view.h"
#include "core/program_folder.h"
#include "setup/map_generator.h"

namespace vorq::bench {
namespace {

// Returns this thread's processor time in seconds, so time spent in other threads or processes is
// not counted.
double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Takes the vector by value, so nth_element reorders a copy. The index is floor(p * n), clamped to
// n - 1. With 10 samples, p = 0.5 picks index 5 and p = 0.95 picks index 9. Returns 0 when there
// are no samples.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

void Generate(benchmark::State& state, Game& game, const GeneratorData& data) {
  const int difficulty = static_cast<int>(state.range(0));
  // Seeds run through -30000 to 29999 and then wrap, so each iteration uses a new, consecutive
  // seed.
  int32_t seed = -30000;
  std::vector<double> micros;
  int64_t attempts = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    const GeneratedMap map = GenerateMap(game, data, difficulty, seed);
    const double seconds = ThreadSeconds() - start;
    // Paired with UseManualTime at registration, so the reported time is this CPU time rather than
    // the wall clock.
    state.SetIterationTime(seconds);
    micros.push_back(seconds * 1e6);
    attempts += map.Attempts;
    benchmark::DoNotOptimize(map);
    seed = seed == 29999 ? -30000 : seed + 1;
  }
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p95_us"] = Percentile(micros, 0.95);
  // The total of the retry counts divided by the number of calls. The max with 1 avoids dividing
  // by zero when no iteration ran.
  state.counters["attempts"] =
      static_cast<double>(attempts) / static_cast<double>(std::max<size_t>(micros.size(), 1));
}

}  // namespace
}  // namespace vorq::bench

int main(int argc, char** argv) {
  using namespace vorq;
  HeadlessView view;
  Random rng;
  Game game(view, rng, ProgramFolder().parent_path());  // the build folder, data/ beside it
  std::string error;
  // Stops with exit code 1 before any benchmark is registered if the generator data cannot be
  // loaded.
  const auto data = LoadGeneratorData(game.DataDir(), error);
  if (!data) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  try {
    LoadUnitTypes(game);
  } catch (const FatalError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  // The three arguments reach Generate as the difficulty through state.range(0). std::ref and
  // std::cref pass the game and the data by reference instead of copying them.
  benchmark::RegisterBenchmark("GenerateMap", bench::Generate, std::ref(game), std::cref(*data))
      ->Arg(181)
      ->Arg(500)
      ->Arg(850)
      ->UseManualTime()
      ->MinTime(2.0)
      ->Unit(benchmark::kMicrosecond);
  // Called after registration so command-line filters apply to GenerateMap.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
