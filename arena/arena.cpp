#include "arena/arena.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

#include "actions/turn_cycle.h"
#include "core/board_setup.h"
#include "core/headless_view.h"
#include "core/text_file.h"
#include "players/planner/planner_player.h"
#include "players/player_kinds.h"
#include "replay/recorder.h"
#include "replay/replay_file.h"
#include "replay/state_hash.h"

namespace vorq::arena {

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Stands in for a player kind and notes what each side builds and how long its player
// thinks. Production is the only way a side gains units during its turn, and nothing is
// compacted before the turn ends, so the new units are those past the count from before.
class CountingPlayer : public ComputerPlayer {
 public:
  CountingPlayer(ComputerPlayer* inner, GameResult& result) : m_inner(inner), m_result(result) {}
  void PlayTurn(Game& game, int side) override {
    const GameState& s = game.S;
    const int before = s.UnitCount[side];
    const auto start = Clock::now();
    m_inner->PlayTurn(game, side);
    SideResult& r = m_result.Sides[side];
    r.Ms += MsSince(start);
    ++r.Turns;
    for (int i = before + 1; i <= s.UnitCount[side]; ++i) ++r.Built[s.Units[side][i].Type];
  }
  void Forget() override { m_inner->Forget(); }

 private:
  ComputerPlayer* m_inner;
  GameResult& m_result;
};

std::array<int, kUnitTypeCount> LivingByType(const GameState& s, int side) {
  std::array<int, kUnitTypeCount> n{};
  for (int i = 1; i <= s.UnitCount[side]; ++i) {
    if (s.Units[side][i].Strength > 0) ++n[s.Units[side][i].Type];
  }
  return n;
}

// Units lost so far by both sides: a side's units are those it started with and built,
// less the living.
int LostSoFar(const GameState& s, const std::array<std::array<int, kUnitTypeCount>, 2>& initial,
              const GameResult& result) {
  int lost = 0;
  for (int side = 0; side < 2; ++side) {
    const auto living = LivingByType(s, side);
    for (int t = 0; t < kUnitTypeCount; ++t) {
      lost += initial[side][t] + result.Sides[side].Built[t] - living[t];
    }
  }
  return lost;
}

// A generated map is made by the game that plays it, on its own thread.
ArenaMap MapOfGame(Shared& shared, const GamePlan& plan) {
  if (!plan.Recipe) return *plan.Map;
  std::string error;
  auto map = shared.Generator() == nullptr
                 ? std::nullopt
                 : GenerateArenaMap(*shared.Generator(), shared.UnitTypes(), shared.Reach(),
                                    plan.Recipe->Difficulty, plan.Recipe->Seed, error);
  if (!map) throw std::runtime_error(error.empty() ? "no generator data" : error);
  return *map;
}

// Where the map of a game came from, for its replay.
replay::Header ReplayHead(const GamePlan& plan, const ArenaMap& map) {
  replay::Header h;
  h.MapName = map.Name;
  h.Date = replay::DateText(replay::LocalNow());
  if (plan.Recipe) {
    h.Source = plan.Recipe->Region >= 0 ? replay::MapSource::Region : replay::MapSource::Generated;
    h.Difficulty = plan.Recipe->Difficulty;
    h.Seed = plan.Recipe->Seed;
    h.Region = std::max(0, plan.Recipe->Region);
  } else {
    h.Source = replay::MapSource::File;
    if (const auto text = ReadTextFile(map.File)) {
      h.MapText = SplitLines(*text);
      if (h.MapText.size() > replay::kMaxMapLines) h.MapText.resize(replay::kMaxMapLines);
      for (auto& line : h.MapText)
        if (line.size() > replay::kMaxTextBytes) line.resize(replay::kMaxTextBytes);
    }
  }
  return h;
}

}  // namespace

std::string ReplayName(const GamePlan& plan) {
  return "game-" + std::to_string(plan.Number) + "-seed-" + std::to_string(plan.Seed) +
         replay::kExtension;
}

Shared::Shared(Folders folders) : m_folders(std::move(folders)), m_reach(m_folders.Library) {
  HeadlessView view;
  Random rng;
  Game game(view, rng, m_folders);
  LoadUnitTypes(game);
  m_unitTypes = game.S.UnitTypes;
}

bool Shared::LoadGenerator(std::string& error) {
  m_generator = LoadGeneratorData(m_folders.Data, error);
  return m_generator.has_value();
}

GameResult PlayGame(Shared& shared, const Limits& limits, const GamePlan& plan,
                    std::atomic<int>* progressTurn, std::string* replay, Seat* seat) {
  GameResult result;
  result.Plan = plan;
  const auto start = Clock::now();

  HeadlessView view;
  Random rng;
  rng.Seed(plan.Seed);
  Game game(view, view, rng, shared.Dirs());
  game.Reach = &shared.Reach();
  GameState& s = game.S;
  s.UnitTypes = shared.UnitTypes();
  ComputerPlayers players(game);
  if (auto* staff = dynamic_cast<PlannerPlayer*>(game.Players[Planner])) {
    if (limits.PlannerBudget > 0) staff->SetBudget(limits.PlannerBudget);
    staff->SetThreads(limits.PlannerThreads);
  }
  if (seat != nullptr) seat->Players(game);
  std::unique_ptr<CountingPlayer> counting[kPlayerKindCount];
  for (int k = 0; k < kPlayerKindCount; ++k) {
    if (game.Players[k] == nullptr) continue;
    counting[k] = std::make_unique<CountingPlayer>(game.Players[k], result);
    game.Players[k] = counting[k].get();
  }
  if (limits.Check) {
    game.AfterAction = [&result](Game& g) {
      if (!result.Violation.empty()) return;
      result.Violation = CheckInvariants(g.S);
      if (!result.Violation.empty()) g.S.StopRequested = kTrue;  // stop right here
    };
  }

  ResetGame(game);
  ArenaMap map = MapOfGame(shared, plan);
  if (plan.Turned) map = TurnedMap(map);
  result.MapName = map.Name;
  s.MapFile = map.File;
  s.Terrain = map.Terrain;
  for (int c = 0; c < kCells; ++c) s.Occupant[c] = map.Placement[c];
  SetUpBoard(game, map.Name);
  const std::array<std::array<int, kUnitTypeCount>, 2> initial = {LivingByType(s, kBlue),
                                                                  LivingByType(s, kRed)};
  s.PlayerChoice = {plan.Blue, plan.Red};
  s.WindowEnabled = true;
  if (progressTurn != nullptr) *progressTurn = 1;

  // Captures change the terrain and losses only ever grow, so the two together tell whether
  // anything happened in a turn.
  auto lastTerrain = s.Terrain;
  int lastLost = 0;
  int lastEventTurn = 0;
  // Run after every turn end, once the next side has played: the loop stops once RED has
  // played the last turn allowed, before BLUE starts another.
  auto afterTurn = [&](Game& g) {
    if (limits.Check && result.Violation.empty()) result.Violation = CheckInvariants(g.S, true);
    if (!result.Violation.empty()) return false;
    if (progressTurn != nullptr) *progressTurn = g.S.TurnNumber;
    if (g.S.CurrentSide != kRed) return true;
    const int lost = LostSoFar(g.S, initial, result);
    if (lost != lastLost || g.S.Terrain != lastTerrain) {
      lastLost = lost;
      lastTerrain = g.S.Terrain;
      lastEventTurn = g.S.TurnNumber;
    }
    if (g.S.TurnNumber >= limits.MaxTurns) {
      result.End = Ending::TurnCap;
      return false;
    }
    if (limits.StallTurns > 0 && g.S.TurnNumber - lastEventTurn >= limits.StallTurns) {
      result.End = Ending::Stalled;
      return false;
    }
    return true;
  };
  replay::TextRecorder recorder;
  if (replay != nullptr) recorder.Get().Start(game, ReplayHead(plan, map));
  if (seat != nullptr) seat->Ready(game);
  HandOverTurn(game);
  if (limits.Check) result.Violation = CheckInvariants(s, true);
  // The turn-end timer as a plain loop: each turn runs from a fresh call.
  if (result.Violation.empty()) RunTurnTimerLoop(game, 0, afterTurn);
  if (seat != nullptr) seat->Over(game);
  if (!result.Violation.empty()) {
    result.End = Ending::Broken;
  } else if (view.ResultsShown) {
    result.End = Ending::Won;
    result.Winner = view.LastResults.Winner;
  }
  if (replay != nullptr) {
    recorder.Get().Finish(game);
    *replay = recorder.Text();
  }
  result.Turns = s.TurnNumber;
  result.Hash = replay::StateHash(s, rng.State());
  for (int side = 0; side < 2; ++side) {
    SideResult& r = result.Sides[side];
    const auto living = LivingByType(s, side);
    for (int t = 0; t < kUnitTypeCount; ++t) r.Lost[t] = initial[side][t] + r.Built[t] - living[t];
    r.Cities = s.CityCount[side];
    r.Factories = s.FactoryCount[side];
  }
  result.Ms = MsSince(start);
  return result;
}

}  // namespace vorq::arena
