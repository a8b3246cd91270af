#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/action_interface.h"
#include "actions/play_fixture.h"
#include "actions/turn_cycle.h"
#include "players/base/base_player.h"
#include "players/dravel/dravel_player.h"
#include "players/planner/evaluation.h"
#include "players/planner/planner_player.h"
#include "players/planner/search.h"
#include "players/planner/simulation.h"

namespace vorq {
namespace {

using testing::PlayGame;

// 半島での戦い with General ドラベル on both sides, played some turns in, and handed to the side
// to move before anybody moved: a position with armies in contact.
struct Peninsula : PlayGame {
  DravelPlayer general;

  explicit Peninsula(int turns, int32_t seed = 7) {
    rng.Seed(seed);
    game.Players[Dravel] = &general;
    ResetGame(game);
    s.MapFile = game.DataFile("Hantou.tvm").string();
    LoadMapFile(game, "半島での戦い");
    s.PlayerChoice = {Dravel, Dravel};
    s.WindowEnabled = true;
    HandOverTurn(game);
    if (turns > 1) RunTurnTimerLoop(game, 2 * turns - 2);
    s.PlayerChoice = {Person, Person};
    s.TurnEndTimerArmed = false;
    EndTurn(game);
    s.PlayerChoice = {Dravel, Dravel};
  }
};

// What the board holds, unit by unit, without the general's private notes.
std::vector<int> Board(const GameState& s) {
  std::vector<int> b;
  for (int side = 0; side < 2; ++side) {
    b.push_back(s.UnitCount[side]);
    b.push_back(s.Funds[side]);
    for (int i = 1; i <= s.UnitCount[side]; ++i) {
      const UnitRec& u = s.Units[side][i];
      b.insert(b.end(), {u.Cell, u.Type, u.Strength, u.Experience, u.Acted});
    }
  }
  b.insert(b.end(), s.Terrain.begin(), s.Terrain.end());
  return b;
}

// A turn written down from a player and played again as a plan ends on the very board the
// player leaves: the same moves, targets and builds in the same order, with the same draws.
TEST(PlannerSimulation, ARecordedTurnPlaysAgainAsThePlayerPlayedIt) {
  for (int turns : {3, 6, 9}) {
    Peninsula p(turns);
    const int side = p.s.CurrentSide;
    planner::Simulator sim(p.game);
    sim.Begin(p.s, side, Dravel);
    BasePlayer base;
    DravelPlayer general;
    for (ComputerPlayer* player : std::vector<ComputerPlayer*>{&base, &general}) {
      const planner::Plan plan = sim.Record(*player, 99);
      const std::vector<int> played = Board(sim.Sim().S);
      ASSERT_FALSE(plan.Orders.empty())
          << "turn " << turns << (player == &base ? " base" : " general");
      Game& again = sim.Restart(99);
      for (const planner::Order& o : plan.Orders) planner::PlayOrder(again, o);
      planner::PlayBuilds(again, plan.Builds);
      EXPECT_EQ(Board(again.S), played) << "turn " << turns;
      EXPECT_EQ(CheckInvariants(again.S), "");
    }
  }
}

// Planning draws only from the simulations' own generators: the game's generator is where it
// was, so the battles on the board are drawn as if nobody had thought about them.
TEST(PlannerSimulation, SearchingLeavesTheGamesGeneratorAlone) {
  Peninsula p(6);
  const GameState before = p.s;
  Random untouched = p.rng;
  std::vector<std::unique_ptr<planner::Simulator>> sims;
  sims.push_back(std::make_unique<planner::Simulator>(p.game));
  sims.push_back(std::make_unique<planner::Simulator>(p.game));
  for (auto& sim : sims) sim->Begin(p.s, p.s.CurrentSide, Dravel);
  DravelPlayer adviser;
  const std::vector<planner::Plan> recorded{sims[0]->Record(adviser, 5)};
  const planner::Choices choices = planner::ListChoices(sims[0]->Restart(5), recorded);
  planner::WorkerPool pool(2);
  planner::Search search(pool, sims);
  const auto result = search.Run({planner::Complete(recorded[0], choices)}, choices, 5, 40, {});
  EXPECT_EQ(result.Simulations, 40);
  EXPECT_GT(result.Generations, 1);
  for (int n = 0; n < 10; ++n) EXPECT_EQ(p.rng.NextBits(), untouched.NextBits());
  EXPECT_EQ(Board(p.s), Board(before));
}

// The turn chosen depends on the position and the budget only, not on the threads.
TEST(PlannerPlayer, TheSameBudgetPlaysTheSameTurnOnOneThreadOrThree) {
  std::vector<std::vector<int>> boards;
  for (int threads : {1, 3}) {
    Peninsula p(6);
    PlannerPlayer staff(30, threads);
    p.s.PlayerChoice[p.s.CurrentSide] = Planner;
    p.game.Players[Planner] = &staff;
    staff.PlayTurn(p.game, p.s.CurrentSide);
    EXPECT_EQ(staff.LastSearch.Simulations, 30);
    EXPECT_EQ(CheckInvariants(p.s), "");
    boards.push_back(Board(p.s));
  }
  EXPECT_EQ(boards[0], boards[1]);
}

// A view that presses the board's STOP while the staff lets events run.
class StoppingView : public testing::PlayView {
 public:
  GameState* State = nullptr;
  void ProcessEvents() override {
    if (State != nullptr) State->StopRequested = kTrue;
  }
};

TEST(PlannerPlayer, StopInItsWindowPlaysTheBestPlanSoFarAndTheBoardsStopPlaysNothing) {
  {
    Peninsula p(6);
    PlannerPlayer staff(400, 1);
    auto window = std::make_unique<HeadlessPlannerView>();
    window->Recording = true;
    window->PressStopAfter = 2;
    HeadlessPlannerView* w = window.get();
    staff.SetView(std::move(window));
    p.s.DisplayOn = true;
    p.s.BattleDisplay = false;
    p.s.PlayerChoice[p.s.CurrentSide] = Planner;
    staff.PlayTurn(p.game, p.s.CurrentSide);
    EXPECT_LT(staff.LastSearch.Simulations, 400);
    EXPECT_EQ(staff.LastSearch.Generations, 2);
    ASSERT_EQ(w->Log.size(), 4u);
    EXPECT_EQ(w->Log[0], "Begin " + std::to_string(p.s.CurrentSide) + " 400");
    EXPECT_EQ(w->Log.back(), "End");
    int acted = 0;
    for (int i = 1; i <= p.s.UnitCount[p.s.CurrentSide]; ++i)
      acted += p.s.Units[p.s.CurrentSide][i].Acted;
    EXPECT_GT(acted, 0);
  }
  {
    Peninsula p(6);
    StoppingView stopping;
    Game game(stopping, p.rng, p.game.Dirs);
    game.S = p.s;
    stopping.State = &game.S;
    PlannerPlayer staff(400, 1);
    const std::vector<int> before = Board(game.S);
    staff.PlayTurn(game, game.S.CurrentSide);
    EXPECT_EQ(Board(game.S), before);
  }
}

// Without a budget of its own the staff thinks as long as the game's setting says.
TEST(PlannerPlayer, TheSettingChoosesTheBudget) {
  for (int thinking : {0, 1}) {
    Peninsula p(4);
    p.s.PlannerThinking = thinking;
    PlannerPlayer staff(0, 2);
    staff.PlayTurn(p.game, p.s.CurrentSide);
    EXPECT_EQ(staff.LastSearch.Simulations,
              PlannerBudget(thinking == 0 ? PlannerThinking::Short : PlannerThinking::Normal));
  }
}

TEST(PlannerEvaluation, ExchangesOfFire) {
  PlayGame g;
  g.s.Terrain.fill(Plain);
  const struct {
    int attackerType, defenderType, distance;
    bool gains;
    const char* what;
  } cases[] = {
      {kArtillery, kTank, 3, true, "artillery shells a tank that cannot answer"},
      {kInfantry, kTank, 1, false, "infantry runs into a tank in the open"},
      {kTank, kInfantry, 1, true, "a tank rolls over infantry"},
  };
  for (const auto& c : cases) {
    UnitRec a{.Cell = 0, .Type = c.attackerType, .Strength = 10};
    UnitRec d{.Cell = 20 * c.distance, .Type = c.defenderType, .Strength = 10};
    EXPECT_EQ(planner::AttackValue(g.s, a, a.Cell, d, c.distance) > 0, c.gains) << c.what;
  }
  // Expected losses lie between the lowest and the highest draw and never pass the strength.
  const Strike k{.Attack = 100, .Experience = 0, .Strength = 10, .Cover = 0};
  const planner::ExpectedStrike full = planner::Expect(k, 10);
  EXPECT_GT(full.Loss, StrikeDamage(k, kLowestFactor));
  EXPECT_LT(full.Loss, StrikeDamage(k, kHighestFactor));
  EXPECT_GT(full.KillChance, 0.0);
  EXPECT_LE(planner::Expect(k, 2).Loss, 2.0);
  EXPECT_DOUBLE_EQ(planner::Expect(k, 2).KillChance, 1.0);
}

TEST(PlannerEvaluation, AWonWarOutweighsEverything) {
  Peninsula p(1);
  const int side = p.s.CurrentSide;
  const double now = planner::Standing(p.s, side);
  EXPECT_LT(std::abs(now), planner::kWarDecided / 10);
  p.s.CityCount[1 - side] = 0;
  EXPECT_EQ(planner::Standing(p.s, side), planner::kWarDecided);
  EXPECT_EQ(planner::Standing(p.s, 1 - side), -planner::kWarDecided);
}

TEST(PlannerView, ProgressLine) {
  EXPECT_EQ(PlannerProgressText(120, 600, 1520.4), "検討 120 / 600 手  最良 +1520");
  EXPECT_EQ(PlannerProgressText(0, 150, -33.0), "検討 0 / 150 手  最良 -33");
}

// Seeded games against the other players, both ways round, the board checked after every
// action and every turn end; the same seed plays the same game again.
TEST(PlannerGames, SeededGamesKeepTheBoardSoundAndRepeatThemselves) {
  for (int opponent : {BaseComputer, Dravel}) {
    std::vector<std::vector<int>> traces;
    for (int run = 0; run < 2; ++run) {
      PlayGame g;
      g.rng.Seed(4711);
      PlannerPlayer staff(12, run + 1);
      BasePlayer base;
      DravelPlayer general;
      g.game.Players[Planner] = &staff;
      g.game.Players[BaseComputer] = &base;
      g.game.Players[Dravel] = &general;
      ResetGame(g.game);
      g.s.MapFile = g.game.DataFile("Kasen.tvm").string();
      LoadMapFile(g.game, "河川の攻防");
      g.s.PlayerChoice = {Planner, opponent};
      g.s.WindowEnabled = true;
      std::string broken;
      std::vector<int> trace;
      g.game.AfterAction = [&](Game& game) {
        if (broken.empty()) broken = CheckInvariants(game.S);
        trace.push_back(static_cast<int>(planner::PositionHash(game.S)));
      };
      HandOverTurn(g.game);
      RunTurnTimerLoop(g.game, 0, [&broken](Game& game) {
        if (broken.empty()) broken = CheckInvariants(game.S, true);
        return broken.empty() && game.S.TurnNumber <= 10;
      });
      EXPECT_EQ(broken, "") << "against " << opponent;
      EXPECT_GT(trace.size(), 20u);
      traces.push_back(trace);
    }
    EXPECT_EQ(traces[0], traces[1]) << "against " << opponent;
  }
}

}  // namespace
}  // namespace vorq
