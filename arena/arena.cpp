#include "arena/arena.h"

#include <chrono>

#include "core/board_setup.h"
#include "core/headless_view.h"
#include "core/program_folder.h"
#include "core/reach_library.h"
#include "core/text_file.h"
#include "core/turn_cycle.h"
#include "players/player_kinds.h"
#include "setup/campaign.h"
#include "setup/campaign_battle.h"
#include "setup/map_generator.h"

namespace vorq::arena {

namespace {

// Counts what each side builds: production is the only way a side gains units in its turn.
class CountingPlayer : public ComputerPlayer {
 public:
  CountingPlayer(ComputerPlayer* inner, GameResult& result) : m_inner(inner), m_result(result) {}
  void PlayTurn(Game& game, int side) override {
    const int before = game.S.UnitCount[side];
    ++m_result.ComputerTurns;
    m_inner->PlayTurn(game, side);
    m_result.Built[side] += game.S.UnitCount[side] - before;
  }
  void Forget() override { m_inner->Forget(); }

 private:
  ComputerPlayer* m_inner;
  GameResult& m_result;
};

int Living(const GameState& s, int side) {
  int n = 0;
  for (int i = 1; i <= s.UnitCount[side]; ++i) n += s.Units[side][i].Strength > 0 ? 1 : 0;
  return n;
}

}  // namespace

GameResult PlayGame(const Options& options, PlayerKind blue, PlayerKind red, int32_t seed,
                    int number) {
  GameResult result;
  result.Number = number;
  result.Blue = blue;
  result.Red = red;
  const auto start = std::chrono::steady_clock::now();

  HeadlessView view;
  Random rng;
  rng.Seed(seed);
  Game game(view, rng, ProgramFolder());
  ReachLibrary reach(game.ProgramDir);
  game.Reach = &reach;
  LoadUnitTypes(game);
  ComputerPlayers players(game);
  std::unique_ptr<CountingPlayer> counting[4];
  for (int k = 1; k < 4; ++k) {
    if (game.Players[k] == nullptr) continue;
    counting[k] = std::make_unique<CountingPlayer>(game.Players[k], result);
    game.Players[k] = counting[k].get();
  }
  if (options.Check) {
    game.AfterAction = [&result](Game& g) {
      if (!result.Violation.empty()) return;
      result.Violation = CheckInvariants(g.S);
      if (!result.Violation.empty()) g.S.StopRequested = kTrue;  // stop right here
    };
  }

  ResetGame(game);
  if (options.Region >= 0) {
    std::string error;
    const auto data = LoadGeneratorData(game.DataDir(), error);
    if (!data) throw FatalError(error);
    FillRegionTables(game.S);
    if (!PrepareRegion(game, options.Region, GeneratorMaker(*data)))
      throw FatalError("region " + std::to_string(options.Region) + ": no map");
    // Generation seeds the generator with the region's seed; each game its own draws after.
    rng.Seed(seed);
  } else {
    game.S.MapFile = options.Map.string();
    std::string name = options.Map.stem().string();
    if (auto text = ReadTextFile(options.Map)) {
      const auto lines = SplitLines(*text);
      if (!lines.empty()) name = lines[0];
    }
    LoadMapFile(game, name);
  }
  const int initial[2] = {game.S.UnitCount[0], game.S.UnitCount[1]};
  game.S.PlayerChoice = {blue, red};
  game.S.WindowEnabled = true;
  HandOverTurn(game);
  // The turn-end timer as a plain loop: each turn runs from a fresh call.
  RunTurnTimerLoop(game, 0, [&](Game& g) {
    if (options.Check && result.Violation.empty()) result.Violation = CheckInvariants(g.S, true);
    return result.Violation.empty() && g.S.TurnNumber <= options.MaxTurns;
  });
  result.Turns = game.S.TurnNumber;
  result.Winner = view.ResultsShown ? view.LastResults.Winner : -1;
  for (int side = 0; side < 2; ++side) {
    result.Lost[side] = initial[side] + result.Built[side] - Living(game.S, side);
  }
  result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

}  // namespace vorq::arena
