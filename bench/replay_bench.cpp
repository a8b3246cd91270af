// Replays: what recording costs each action as the window records (a line written and
// flushed to the file after every action, a hash at every turn end), how fast a replay is
// verified (turns per second), and how large replays are (bytes per turn and per game).

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "actions/turn_cycle.h"
#include "core/board_setup.h"
#include "core/headless_view.h"
#include "core/program_folder.h"
#include "core/reach_library.h"
#include "players/player_kinds.h"
#include "replay/recorder.h"
#include "replay/replay_file.h"
#include "replay/replay_run.h"

namespace vorq::bench {
namespace {

Folders Dirs() {
  return FoldersBesideProgram(ProgramFolder().parent_path());
}

// A whole game of two computer players on a preset map, recorded in memory.
std::string RecordedGame(const char* map, PlayerKind blue, PlayerKind red, int32_t seed) {
  HeadlessView view;
  Random rng;
  rng.Seed(seed);
  Game game(view, view, rng, Dirs());
  ReachLibrary reach(Dirs().Library);
  game.Reach = &reach;
  ComputerPlayers players(game);
  LoadUnitTypes(game);
  ResetGame(game);
  game.S.MapFile = (Dirs().Data / map).string();
  LoadMapFile(game, map);
  game.S.PlayerChoice = {blue, red};
  game.S.WindowEnabled = true;
  replay::TextRecorder recorder;
  recorder.Get().Start(game, replay::Header{});
  HandOverTurn(game);
  RunTurnTimerLoop(game, 300);
  recorder.Get().Finish(game);
  return recorder.Text();
}

void BM_RecordPerAction(benchmark::State& state) {
  HeadlessView view;
  Random rng;
  Game game(view, view, rng, Dirs());
  LoadUnitTypes(game);
  ResetGame(game);
  game.S.MapFile = (Dirs().Data / "Hantou.tvm").string();
  LoadMapFile(game, "半島");
  game.S.WindowEnabled = true;
  char pattern[] = "/tmp/vorq-replay-bench-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (dir == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  replay::ReplayFile file;
  file.Start(game, replay::Header{}, std::filesystem::path(dir) / "bench.vrp", false);
  // One turn end in twenty actions, as in the games of the arena.
  int k = 0;
  for (auto _ : state) {
    const bool end = ++k % 20 == 0;
    const Action a = end ? Action{ActionKind::TurnEnd, 0, 0} : Action{ActionKind::Move, 123, 4};
    if (k % 3 == 0) rng.Next();  // a player drew for its thinking
    file.Get().Before(game, a);
    file.Get().After(game);
  }
  file.Stop();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RecordPerAction);

void BM_Verify(benchmark::State& state) {
  const std::string text = RecordedGame("Hantou.tvm", BaseComputer, Miskel, 3);
  std::string error;
  const auto r = replay::ReadReplay(text, error);
  if (!r) {
    state.SkipWithError(error.c_str());
    return;
  }
  int turns = 0;
  for (auto _ : state) {
    const replay::Verdict v = replay::Verify(*r, Dirs());
    if (!v.Ok) state.SkipWithError("the replay does not agree");
    turns += v.Turns;
  }
  state.counters["turns_per_s"] = benchmark::Counter(turns, benchmark::Counter::kIsRate);
  state.counters["bytes_per_game"] = static_cast<double>(text.size());
  state.counters["bytes_per_turn"] =
      static_cast<double>(text.size()) / static_cast<double>(r->End ? r->End->Turn : 1);
  state.counters["actions"] = static_cast<double>(r->Entries.size());
}
BENCHMARK(BM_Verify)->Unit(benchmark::kMillisecond);

void BM_Read(benchmark::State& state) {
  const std::string text = RecordedGame("Kasen.tvm", Dravel, Miskel, 5);
  for (auto _ : state) {
    std::string error;
    benchmark::DoNotOptimize(replay::ReadReplay(text, error));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorq::bench

BENCHMARK_MAIN();
