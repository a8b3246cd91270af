// µs per call of the reach library's two functions on the 20 x 15 board, side by side with
// the first-in-first-out search they replace.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/fifo_reach.h"
#include "core/board_setup.h"
#include "core/game.h"
#include "core/headless_view.h"
#include "core/map_format.h"
#include "core/program_folder.h"
#include "core/text_file.h"
#include "reach/hexreach.h"

namespace vorq::bench {
namespace {

using Cells = std::array<int32_t, kCells>;

// Starts are the cells whose cost is below kImpassable, so every search begins on a cell the unit
// can stand on.
struct Board {
  std::string name;
  Cells cost{};
  std::vector<int32_t> starts;  // cells the unit can stand on
};

// Infantry and tank costs per terrain code, as in our unit table, for when it cannot be read.
constexpr std::array<int32_t, kTerrainCodes> kInfantryCosts = {1, 2, 2, 100, 3, 1,
                                                               1, 1, 1, 1,   1, 1};
constexpr std::array<int32_t, kTerrainCodes> kTankCosts = {1, 2, 4, 100, 100, 1, 1, 1, 1, 1, 1, 1};

// A fixed mixed land board: plains and roads with woods, hills, a few peaks and lakes.
std::array<int, kCells> GeneratedTerrain() {
  std::array<int, kCells> t{};
  // A fixed seed for a linear congruential step, so the same board is built on every run. The
  // upper bits modulo 100 pick a terrain by percentage: 45 plain, 20 forest, 13 mountain, 6 road,
  // 6 sea, 4 high mountain, 3 city and 3 factory.
  uint32_t x = 12345;
  for (int i = 0; i < kCells; ++i) {
    x = x * 1103515245u + 12345u;
    const uint32_t r = (x >> 16) % 100;
    t[i] = r < 45   ? Plain
           : r < 65 ? Forest
           : r < 78 ? Mountain
           : r < 84 ? Road
           : r < 90 ? Sea
           : r < 94 ? HighMountain
           : r < 97 ? NeutralCity
                    : NeutralFactory;
  }
  return t;
}

Board MakeBoard(const std::string& name, const std::array<int, kCells>& terrain,
                const std::array<int32_t, kTerrainCodes>& costs) {
  Board b;
  b.name = name;
  for (int i = 0; i < kCells; ++i) {
    b.cost[i] = costs[terrain[i]];
    if (b.cost[i] < kImpassable) b.starts.push_back(i);
  }
  return b;
}

// Costs from the unit table replace the built-in ones when the table loads. The Game sits in its
// own block, so it is destroyed before any board is built.
std::vector<Board> Boards() {
  const auto folder = ProgramFolder().parent_path();  // the build folder, data/ beside it
  std::array<int32_t, kTerrainCodes> infantry = kInfantryCosts;
  std::array<int32_t, kTerrainCodes> tank = kTankCosts;
  {
    HeadlessView view;
    Random rng;
    Game game(view, rng, folder);
    try {
      LoadUnitTypes(game);
      for (int k = 0; k < kTerrainCodes; ++k) {
        infantry[k] = game.S.UnitTypes[kInfantry].MoveCost[k];
        tank[k] = game.S.UnitTypes[kTank].MoveCost[k];
      }
    } catch (const FatalError&) {
      std::fprintf(stderr, "unit table not found; using the built-in costs\n");
    }
  }
  std::vector<Board> boards;
  // The Hantou boards are added only when the map file can be read; the two generated boards are
  // always added.
  if (auto bytes = ReadFileBytes(folder / "data" / "Hantou.tvm")) {
    // The grid lines are plain digits, so the bytes can be read as they are.
    const auto map = mapfile::Parse(*bytes, mapfile::MissingRows::RepeatLastLine);
    boards.push_back(MakeBoard("Hantou/infantry", map.Terrain, infantry));
    boards.push_back(MakeBoard("Hantou/tank", map.Terrain, tank));
  }
  const auto land = GeneratedTerrain();
  boards.push_back(MakeBoard("Land/infantry", land, infantry));
  boards.push_back(MakeBoard("Land/tank", land, tank));
  return boards;
}

using ReachFunction = void (*)(int32_t*, int32_t*, const int32_t*, const int32_t*, int32_t, int32_t,
                               int32_t, int32_t);

// Copies the board's costs because the functions take the cost array as a writable pointer. The
// all-zero arrays mean no cell is blocked or excluded. Each iteration moves to the next start and
// wraps at the end, so every standable cell is timed in turn.
void Run(benchmark::State& state, const Board& board, ReachFunction f, int32_t limit) {
  Cells cost = board.cost;
  Cells result{};
  const Cells none{};
  size_t k = 0;
  for (auto _ : state) {
    const int32_t start = board.starts[k];
    k = k + 1 == board.starts.size() ? 0 : k + 1;
    f(cost.data(), result.data(), none.data(), none.data(), kColumns, kRows, start, limit);
    // Keeps the compiler from dropping the writes to result as unused.
    benchmark::DoNotOptimize(result.data());
    benchmark::ClobberMemory();
  }
}

// Both searches must give the same answers before their speeds mean anything.
bool SameAnswers(const Board& board, ReachFunction ours, ReachFunction fifo, int32_t limit) {
  // Every start gets fresh copies of the costs and results for both searches. Whole result arrays
  // are compared, so a single differing cell fails the board.
  for (int32_t start : board.starts) {
    Cells c1 = board.cost, c2 = board.cost, r1{}, r2{};
    const Cells none{};
    ours(c1.data(), r1.data(), none.data(), none.data(), kColumns, kRows, start, limit);
    fifo(c2.data(), r2.data(), none.data(), none.data(), kColumns, kRows, start, limit);
    if (r1 != r2) return false;
  }
  return true;
}

}  // namespace
}  // namespace vorq::bench

int main(int argc, char** argv) {
  using namespace vorq::bench;
  // Static, so the boards outlive the registered benchmarks, which hold them by reference.
  static const std::vector<Board> boards = Boards();
  struct Function {
    const char* name;
    ReachFunction ours;
    ReachFunction fifo;
  };
  const Function functions[] = {{"ToGoArea", &ToGoArea, &FifoToGoArea},
                                {"ToComeArea", &ToComeArea, &FifoToComeArea}};
  for (const Function& f : functions) {
    for (const Board& board : boards) {
      // Each function, board and limit is checked before it is registered. One disagreement exits
      // with code 1 before any timing runs.
      for (int32_t limit : {25, 88}) {
        if (!SameAnswers(board, f.ours, f.fifo, limit)) {
          std::fprintf(stderr, "%s on %s, limit %d: the two searches disagree\n", f.name,
                       board.name.c_str(), limit);
          return 1;
        }
        // Names come out as, for example, ToGoArea/hexreach/Land/tank/limit:25, so each library
        // run sits beside its first-in-first-out counterpart.
        const std::string tail = "/" + board.name + "/limit:" + std::to_string(limit);
        benchmark::RegisterBenchmark((std::string(f.name) + "/hexreach" + tail).c_str(), Run,
                                     std::cref(board), f.ours, limit)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string(f.name) + "/fifo" + tail).c_str(), Run,
                                     std::cref(board), f.fifo, limit)
            ->Unit(benchmark::kMicrosecond);
      }
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
