#pragma once

// The operations staff ("作戦参謀"): a computer player that plans by searching. Before it
// moves a unit it tries whole turns on copies of the game with the real rules, each followed
// by the enemy's whole answer, evolves the better plans (search) and plays the best one
// through the action interface, as a person's presses would.
//
// Its thinking is counted in simulations, not in time: with the same position and budget it
// plays the same turn on every machine and with any number of threads. Every simulation
// draws from a generator of its own, seeded from the position; the game's own generator is
// drawn only by the plan played on the board.

#include <memory>
#include <vector>

#include "core/game.h"
#include "players/planner/planner_view.h"
#include "players/planner/search.h"

namespace vorq {

// The three settings of "作戦参謀の思考": simulations per turn.
enum class PlannerThinking { Short = 0, Normal = 1, Long = 2 };
int PlannerBudget(PlannerThinking thinking);
// "短い", "普通", "長い".
const char* PlannerThinkingName(PlannerThinking thinking);

class PlannerPlayer : public ComputerPlayer {
 public:
  // budget 0: as the game's setting 作戦参謀の思考 says; threads 0: as many as the machine
  // has cores.
  explicit PlannerPlayer(int budget = 0, int threads = 0);
  ~PlannerPlayer() override;

  void PlayTurn(Game& game, int side) override;
  // Drops the simulators and the players in them, with what they remember of the game.
  void Forget() override;

  // Simulations per turn; 0 follows the game's setting.
  void SetBudget(int simulations) { m_budget = simulations < 0 ? 0 : simulations; }
  // The simulations of a turn in this game.
  int Budget(const GameState& s) const;
  int Threads() const { return m_threads; }
  // threads 0: as many as the machine has cores. The turns played do not depend on it.
  void SetThreads(int threads);
  // Whom the enemy's answers are tried as: Person (the default) means its own computer player,
  // or General ドラベル for a person; another kind is tried whoever plays the enemy (to measure
  // what a wrong guess costs).
  void SetEnemyModel(PlayerKind kind) { m_enemyModel = kind; }
  PlannerView& View() { return *m_view; }
  void SetView(std::unique_ptr<PlannerView> view) { m_view = std::move(view); }

  // What the last turn's search did.
  planner::SearchResult LastSearch;

 private:
  void Prepare(const Game& game);

  int m_budget;
  int m_threads;
  PlayerKind m_enemyModel = Person;
  std::unique_ptr<PlannerView> m_view;
  std::unique_ptr<planner::WorkerPool> m_pool;
  std::vector<std::unique_ptr<planner::Simulator>> m_sims;
  // The other computer players whose turns seed the search.
  std::vector<std::unique_ptr<ComputerPlayer>> m_advisers;
};

}  // namespace vorq
